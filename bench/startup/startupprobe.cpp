// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// startupprobe TITLE PROGRAM [ARG...]: starts PROGRAM and prints the time until
// its window titled TITLE is shown, painted and idle, the processor time its
// threads used up to then, and its peak resident memory, as "WALL-MS CPU-MS
// KIB". Then it closes the window the way a window manager's close button
// does and expects exit code 0.
//
// Idle: the program has answered a _NET_WM_PING sent after its window showed
// its first painted pixel, so its event loop has come round after start-up.
// The measured program needs no hook of its own for this.
#include "windowprotocol.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto TimeLimit = std::chrono::seconds(30);

// A window may vanish between an event and a query about it; such a query
// just finds nothing.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline)
{
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

bool TitleIs(Display* display, Window window, std::string_view title)
{
    XTextProperty name{};
    if (XGetTextProperty(display, window, &name, XA_WM_NAME) == 0 || name.value == nullptr)
        return false;
    const bool same = std::string_view(reinterpret_cast<const char*>(name.value), name.nitems) == title;
    XFree(name.value);
    return same;
}

// Until the program draws its window, the window shows the black root behind it.
bool Painted(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, 5, 5, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const bool painted = XGetPixel(image, 0, 0) != 0;
    XDestroyImage(image);
    return painted;
}

// The processor time of all the program's threads so far. Unlike the wall
// time it hardly moves with other load on the machine.
double ProcessorMilliseconds(pid_t child)
{
    double nanoseconds = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(child) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

int Fail(pid_t child, const char* why)
{
    std::fprintf(stderr, "startupprobe: %s\n", why);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: startupprobe TITLE PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const std::string_view title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("startupprobe: no display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    // Maps of top-level windows, and the answers to pings, which Qt sends to
    // the root for StructureNotify listeners.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask | StructureNotifyMask);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XSync(display, False);

    const auto start = Clock::now();
    const auto deadline = start + TimeLimit;
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    XEvent event{};
    Window window = 0;
    while (window == 0) {
        if (!NextEvent(display, event, deadline))
            return Fail(child, "the window never showed");
        if (event.type == MapNotify && TitleIs(display, event.xmap.window, title))
            window = event.xmap.window;
    }
    while (!Painted(display, window)) {
        if (Clock::now() > deadline)
            return Fail(child, "the window was never painted");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    SendWindowProtocol(display, window, "_NET_WM_PING");
    for (;;) {
        if (!NextEvent(display, event, deadline))
            return Fail(child, "the program did not answer the ping");
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == ping
            && static_cast<Window>(event.xclient.data.l[2]) == window)
            break;
    }
    const std::chrono::duration<double, std::milli> shown = Clock::now() - start;
    const double processor = ProcessorMilliseconds(child);

    SendWindowProtocol(display, window, "WM_DELETE_WINDOW");
    XCloseDisplay(display);
    int status = 0;
    rusage usage{};
    for (pid_t ended = 0; ended == 0;) {
        ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == 0 && Clock::now() > deadline)
            return Fail(child, "the program did not end when its window was closed");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fputs("startupprobe: the program did not end with exit code 0\n", stderr);
        return 1;
    }
    // ru_maxrss: the peak resident set in KiB, as /usr/bin/time -v reports it.
    std::printf("%.1f %.1f %ld\n", shown.count(), processor, usage.ru_maxrss);
    return 0;
}
