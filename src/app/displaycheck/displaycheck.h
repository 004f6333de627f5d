// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <span>
#include <string>

// What decides whether the toolkit can show a window: the variables and
// arguments it reads to pick and reach a display, and the command the user
// starts us with.
struct DisplayEnvironment {
    std::string platform; // QT_QPA_PLATFORM or -platform: platforms to try in order, ';'-separated
    bool platformArgument = false; // platform came from -platform
    std::string x11Display; // DISPLAY, or -display
    bool x11DisplayArgument = false; // x11Display came from -display
    std::string pluginPath; // QT_QPA_PLATFORM_PLUGIN_PATH or -platformpluginpath: a folder of platform plugins
    std::string waylandDisplay; // WAYLAND_DISPLAY: a socket name, or an absolute path
    std::string waylandSocket; // WAYLAND_SOCKET: a connection handed down by the parent
    std::string runtimeDir; // XDG_RUNTIME_DIR, where Wayland socket names live
    std::string sessionType; // XDG_SESSION_TYPE
    std::string startCommand = "spantree"; // for the advice to start it on a virtual screen
};

// The questions only trying can answer, asked lazily and only when needed.
struct DisplayProbes {
    std::function<bool(const std::string& display)> x11Answers;
    std::function<bool(const std::string& socketPath)> waylandAnswers;
    std::function<bool(const std::string& pluginPath)> waylandPluginInstalled;
};

// Reads the toolkit's own arguments that choose and reach a display, as it
// reads them, over what the variables said: -platform, -platformpluginpath
// and, for the X11 platform, -display (each also with two dashes). Like the
// toolkit, it reads them in its two passes, so a value is never taken for an
// option: in `-qwindowtitle -platform`, "-platform" is a title.
void ReadToolkitArguments(DisplayEnvironment& environment, std::span<char* const> arguments);

// Whether the window can be shown at all, decided before the toolkit starts:
// when no platform it would try can reach its display, the toolkit aborts
// with a message about plugins. Returns one line (with its newline) that says
// what is wrong and what to do, or an empty string when a display answers.
std::string MissingDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes);

// The same for this process: its environment and command line, its real
// connections, all tried at once and given up together after one time limit.
std::string MissingDisplay(std::span<char* const> arguments);
