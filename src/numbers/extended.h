// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A number of the 80-bit extended format, the precision weights are read in
// and totals are summed in: a sign and Significand() × 2^Exponent(), with a
// 64-bit significand. It is worked out with integers alone, so that every
// platform gives the same bits, whatever its own long double is.
//
// A normal number has the significand's top bit set; a denormal has the
// smallest exponent and a smaller significand; zero has both 0, and a sign.
class Extended {
public:
    static constexpr int SignificandBits = 64;
    // The exponents of the smallest denormal, 2^-16445, and of the largest
    // number, (2^64 - 1) × 2^16320.
    static constexpr int MinExponent = -16445;
    static constexpr int MaxExponent = 16320;

    Extended() = default;

    // digits × 10^exponent, rounded to the nearest extended number, ties to
    // even: digits are decimal digits, as many as the text has. Empty when the
    // value rounds beyond the largest extended number; one too small becomes a
    // denormal or a zero of its sign.
    static std::optional<Extended> FromDecimal(bool negative, std::string_view digits, std::int64_t exponent);

    // The exact sum of two finite doubles, rounded to the nearest extended
    // number, ties to even. An exact zero is negative only if both are.
    static Extended Sum(double a, double b);

    // Rounded to the nearest double, ties to even, denormals included. Empty
    // from halfway between the largest double and 2^1024 up, where the
    // rounding would give an infinity.
    std::optional<double> ToDouble() const;

    bool IsNegative() const { return negative_; }
    std::uint64_t Significand() const { return significand_; }
    int Exponent() const { return exponent_; }

    bool operator==(const Extended& other) const = default;

private:
    Extended(bool negative, std::uint64_t significand, int exponent)
        : negative_(negative), significand_(significand), exponent_(exponent)
    {
    }

    static Extended FromDouble(double value);

    bool negative_ = false;
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};
