// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// closewindow WINDOW-ID: asks a window to close the way a window manager's
// close button does, with a WM_DELETE_WINDOW message. The end-to-end test runs
// with and without a window manager, and xdotool's windowclose destroys the
// window instead, which leaves the program running without it.
#include <X11/Xlib.h>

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

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
