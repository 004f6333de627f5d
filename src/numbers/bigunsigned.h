// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <compare>
#include <cstdint>
#include <vector>

// A non-negative whole number of any size, in 32-bit limbs, least significant
// first and without leading zero limbs. It does just what exact rounding of
// decimal texts and sums needs, with plain integer arithmetic only.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    bool IsZero() const { return limbs_.empty(); }
    // The number of bits up to the highest set one; 0 for zero.
    int BitLength() const;
    bool Bit(int index) const;
    // True when a bit below index is set.
    bool AnyBitBelow(int index) const;
    // The bits from index up, as many as fit 64 bits.
    std::uint64_t BitsFrom(int index) const;

    // this = this * factor + addend
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void MultiplyByPowerOfFive(std::int64_t power);
    void ShiftLeft(int bits);
    void ShiftRight(int bits);
    void Add(const BigUnsigned& other);
    // this = this - other; other must not be larger.
    void Subtract(const BigUnsigned& other);

    std::strong_ordering operator<=>(const BigUnsigned& other) const;
    bool operator==(const BigUnsigned& other) const = default;

private:
    void Trim();

    std::vector<std::uint32_t> limbs_;
};
