// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "app/displaycheck.h"

// The display check's inputs as this process finds them.

// The variables of this process's environment; the start command is ./run
// when the binary lies in a build folder of the source tree.
DisplayEnvironment ProcessDisplayEnvironment();

// Whether an X connection opens to DISPLAY, authorisation included, as the
// toolkit's X11 plugin would open it.
bool X11DisplayAnswers(const std::string& display);

// Whether the Unix socket at the path accepts a connection.
bool WaylandSocketAnswers(const std::string& socketPath);

// Whether the toolkit's Wayland platform plugin is in a folder it loads from.
bool WaylandPluginInstalled();
