// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// Whether the window can be shown at all, asked before the toolkit starts:
// without a display, or with only a Wayland one and no Wayland plugin for the
// toolkit, it would abort with a message about plugins. Returns one line that
// says plainly what is missing, or an empty string when nothing is.
std::string MissingDisplay();
