// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/displaycheck.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

namespace {

// The folders the toolkit loads platform plugins from, in its own order.
QStringList PlatformPluginFolders()
{
    QStringList folders;
    if (const QString direct = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !direct.isEmpty())
        folders << direct;
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

bool WaylandPluginFound(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

} // namespace

std::string MissingDisplay()
{
    // Other platforms (offscreen, vnc, ...) need no display of ours.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool wantsWayland = platform.startsWith(QStringLiteral("wayland"));
    if (!platform.isEmpty() && !platform.startsWith(QStringLiteral("xcb")) && !wantsWayland)
        return {};
    const bool x11 = !qEnvironmentVariable("DISPLAY").isEmpty();
    const bool wayland = !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
    if (!x11 && !wayland)
        return "spantree: no display found (DISPLAY is not set); to run without a screen: xvfb-run ./run\n";
    // With an X display the toolkit falls back to it; without one, Wayland is all there is.
    if (!x11 && (platform.isEmpty() || wantsWayland) && !WaylandPluginFound(PlatformPluginFolders()))
        return "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed "
               "(and DISPLAY is not set); install qt6-wayland\n";
    return {};
}
