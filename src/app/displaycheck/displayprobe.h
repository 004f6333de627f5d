// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <set>
#include <string>

#include "app/displaycheck/displaycheck.h"

// The display check's inputs as this process finds them.

// How long the probes, asked all at once, wait for the displays to answer
// before they count those that have not as not answering. A live server
// answers within milliseconds; the rest of the 3 s within which the one line
// comes is left to starting the process, which takes most of a second on a
// busy machine.
inline constexpr std::chrono::milliseconds kProbeTimeLimit{1500};

// The displays that answered, of those asked.
struct DisplayAnswers {
    std::set<std::string> x11Displays;
    std::set<std::string> waylandSockets;
};

// Asks every X display and Wayland socket at once, all within the one time
// limit, so that several silent ones keep this process no longer than one.
DisplayAnswers AskDisplays(const std::set<std::string>& x11Displays, const std::set<std::string>& waylandSockets);

// The variables of this process's environment; the start command is ./run
// when the binary lies in a build folder of the source tree.
DisplayEnvironment ProcessDisplayEnvironment();

// Whether an X connection opens to the display, authorisation included, as
// the toolkit's X11 plugin would open it, within the time limit. It is tried
// in a child process that dies with this one; without a child to try it in,
// the answer is no.
bool X11DisplayAnswers(const std::string& display);

// Whether a Wayland compositor on the Unix socket at the path accepts a
// connection and answers its first request, within the time limit.
bool WaylandSocketAnswers(const std::string& socketPath);

// Whether the toolkit's Wayland platform plugin is in a folder it loads from,
// the plugin path (QT_QPA_PLATFORM_PLUGIN_PATH or -platformpluginpath) first.
bool WaylandPluginInstalled(const std::string& pluginPath);
