// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/commandline.h"
#include "app/release.h"
#include "app/tform1.h"

namespace {

// Without a display the toolkit would abort with a message about plugins;
// say plainly what is missing instead.
bool DisplayMissing()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform).substr(0, 3) != "xcb")
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x11 && *x11) && !(wayland && *wayland);
}

} // namespace

int main(int argc, char* argv[])
{
    // --version and --help answer on a terminal, with or without a display.
    if (const auto status = AnswerCommandLine(std::span<char* const>(argv, argc), stdout))
        return *status;
    if (DisplayMissing()) {
        std::fputs(
            "spantree: no display found (DISPLAY is not set); to run without a screen: xvfb-run ./run\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kSpantreeAppId));
    TForm1 window;
    window.show();
    return application.exec();
}
