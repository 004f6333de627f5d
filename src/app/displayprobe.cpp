// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/displayprobe.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A binary beside a CMakeCache.txt was built in a build folder, not installed.
bool InBuildFolder()
{
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return !error && std::filesystem::exists(binary.parent_path() / "CMakeCache.txt", error);
}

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

} // namespace

DisplayEnvironment ProcessDisplayEnvironment()
{
    return DisplayEnvironment{.platform = Variable("QT_QPA_PLATFORM"),
        .x11Display = Variable("DISPLAY"),
        .waylandDisplay = Variable("WAYLAND_DISPLAY"),
        .waylandSocket = Variable("WAYLAND_SOCKET"),
        .runtimeDir = Variable("XDG_RUNTIME_DIR"),
        .sessionType = Variable("XDG_SESSION_TYPE"),
        .startCommand = InBuildFolder() ? "./run" : "spantree"};
}

bool X11DisplayAnswers(const std::string& display)
{
    // libxcb reads every form of DISPLAY (host:N.S, unix:N, :N, abstract
    // sockets) and the user's authorisation, just as the X11 plugin will.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool WaylandSocketAnswers(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return answers;
}

bool WaylandPluginInstalled()
{
    for (const QString& folder : PlatformPluginFolders()) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}
