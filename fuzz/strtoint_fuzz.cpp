// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <cstdint>
#include <string>

#include "findings.h"
#include "intreference.h"
#include "numbers/apperror.h"
#include "numbers/conversions.h"

// StrToInt on any bytes gives the reference's value or its message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built from pointer and length, so NUL bytes stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const IntOutcome expected = ReferenceStrToInt(text);
    const std::string input = "StrToInt('" + Escaped(text) + "')";
    try {
        const std::int32_t actual = StrToInt(text);
        if (!expected.value)
            Finding(input + " gave " + std::to_string(actual) + ", expected \"" + Escaped(expected.message) + "\"");
        // Finding does not return, so expected holds a value by this point.
        if (actual != *expected.value)
            Finding(input + " gave " + std::to_string(actual) + ", expected " + std::to_string(*expected.value));
    } catch (const AppError& error) {
        if (expected.value)
            Finding(input + " raised \"" + Escaped(error.what()) + "\", expected " + std::to_string(*expected.value));
        // The expected message quotes the whole text, but what() stops at a NUL. For the text 1,
        // NUL, 2 both sides must therefore read '1 and nothing more, and the rest of the message
        // is not compared.
        if (error.what() != AsWhatCarries(expected.message))
            Finding(
                input + " raised \"" + Escaped(error.what()) + "\", expected \"" + Escaped(expected.message) + "\"");
    }
    return 0;
}
