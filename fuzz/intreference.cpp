// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "intreference.h"

namespace {

// Reads an integer from text and gives its 32-bit value or a rejection message quoting the text.
// ReferenceStrToInt strips blanks, sign and prefix in that order, and the prefix alone decides
// whether HexPattern or DecimalMagnitude reads all that is left. Both helpers return nothing on a
// foreign character; HexPattern also refuses a number that is too wide, while DecimalMagnitude
// saturates and leaves the range check to its caller.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> HexPattern(const std::string& digits)
{
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // Leading zeros are not counted: $0000000001 is read as 1, while the ninth significant
        // digit of $100000000 is refused before the pattern can lose its top bits.
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        pattern = pattern * 16 + static_cast<std::uint32_t>(digit);
    }
    return pattern;
}

// The magnitude, held only while it can still be in range: past 2^31 the
// exact figure no longer matters.
std::optional<std::int64_t> DecimalMagnitude(const std::string& digits)
{
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // 2^31 itself is kept because -2147483648 is valid; 2^31 + 1 is out of range under either
        // sign, and clamping there keeps further digits from overflowing 64 bits.
        if (magnitude > (std::int64_t{1} << 31))
            magnitude = (std::int64_t{1} << 31) + 1;
    }
    return magnitude;
}

IntOutcome Rejected(const std::string& text)
{
    return {std::nullopt, "'" + text + "' is not a valid integer value"};
}

} // namespace

IntOutcome ReferenceStrToInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::size_t prefix = 0;
    // When i equals text.size(), compare sees an empty tail and does not throw, so blank or
    // sign-only text gets through to the check for empty digits.
    if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0)
        prefix = 2;
    else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
        prefix = 1;
    const std::string digits = text.substr(i + prefix);
    if (digits.empty())
        return Rejected(text);

    if (prefix > 0) {
        const std::optional<std::uint32_t> pattern = HexPattern(digits);
        if (!pattern)
            return Rejected(text);
        // The sign negates the pattern in 32 bits: -$80000000 stays the lowest value.
        const std::uint32_t signedPattern = negative ? ~*pattern + 1 : *pattern;
        return {static_cast<std::int32_t>(signedPattern), {}};
    }

    const std::optional<std::int64_t> magnitude = DecimalMagnitude(digits);
    if (!magnitude)
        return Rejected(text);
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return Rejected(text);
    return {static_cast<std::int32_t>(value), {}};
}
