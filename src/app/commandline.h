// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <optional>
#include <span>

// The two options every desktop program answers on a terminal: --version and
// --help (-h) print to `out` and give the exit status, before any window or
// display is needed. Any other argument is left to the toolkit.
std::optional<int> AnswerCommandLine(std::span<char* const> arguments, std::FILE* out);
