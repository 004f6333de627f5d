// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

// The float conversion as its grammar reads, written apart from the
// program's own: blanks around, an optional sign, digits with an optional
// fraction after the separator (digits on at least one side of it), and an
// optional exponent of E or e, an optional sign and digits. The value is the
// decimal brought to the form 0.DDDe±N and handed to strtold in the C locale,
// so it is the extended number nearest to the text.
struct FloatOutcome {
    std::optional<long double> value; // empty when the text is rejected
    std::string message; // the rejection's message
};

FloatOutcome ReferenceStrToFloat(const std::string& text, char separator);

// Rounding the extended value to a double, done by the hardware's own
// conversion; an infinite result is the overflow error.
struct DoubleOutcome {
    std::optional<double> value;
    std::string message;
};

DoubleOutcome ReferenceRoundToDouble(long double value);
