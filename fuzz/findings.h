// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// How a fuzz target reports a finding: the input spelled out and what went
// wrong, then an abort, which libFuzzer saves as a crash with the input.

// The text with every byte outside printable ASCII written as \xNN.
std::string Escaped(std::string_view text);

// An error's message as what() can carry it: up to the first NUL byte.
std::string AsWhatCarries(const std::string& message);

[[noreturn]] void Finding(const std::string& what);
