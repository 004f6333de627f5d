// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The integer conversion as its grammar reads, written apart from the
// program's own: a run of leading blanks, an optional sign, then decimal
// digits within the 32-bit range, or at most eight significant hexadecimal
// digits after $, x, X, 0x or 0X, read as a 32-bit pattern; nothing after.
struct IntOutcome {
    std::optional<std::int32_t> value; // empty when the text is rejected
    std::string message; // the rejection's message
};

IntOutcome ReferenceStrToInt(const std::string& text);
