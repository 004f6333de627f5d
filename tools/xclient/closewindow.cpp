// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// closewindow WINDOW-ID: asks a window to close the way a window manager's
// close button does, with a WM_DELETE_WINDOW message. The end-to-end test runs
// with and without a window manager, and xdotool's windowclose destroys the
// window instead, which leaves the program running without it.
#include "windowprotocol.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: closewindow WINDOW-ID\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    Display* display = XOpenDisplay(nullptr);
    if (*end != '\0' || window == 0 || !display) {
        std::fputs("closewindow: no display, or not a window id\n", stderr);
        return 2;
    }

    const bool sent = SendWindowProtocol(display, window, "WM_DELETE_WINDOW");
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
