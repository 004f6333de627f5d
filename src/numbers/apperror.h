// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

// An error raised inside an event handler. It ends the handler at once; the
// window reports its text in a message box and goes on with whatever state
// the handler left.
class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& text) : std::runtime_error(text) { }
};

inline constexpr const char* FloatingPointOverflow = "Floating point overflow";
