// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "numbers/bigunsigned.h"

#include <algorithm>
#include <bit>

namespace {

// Does arithmetic on non-negative integers of any size, held as 32-bit limbs, least significant
// first, with zero as an empty list. Operations change the number in place and leave no zero limb
// on top; the bit length and the comparison depend on that, since both judge size by the limb
// count. Carries pass from limb to limb through 64-bit intermediates.
constexpr int LimbBits = 32;

} // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= LimbBits;
    }
}

int BigUnsigned::BitLength() const
{
    if (limbs_.empty())
        return 0;
    return static_cast<int>(limbs_.size() - 1) * LimbBits + static_cast<int>(std::bit_width(limbs_.back()));
}

bool BigUnsigned::Bit(int index) const
{
    const auto limb = static_cast<std::size_t>(index / LimbBits);
    return index >= 0 && limb < limbs_.size() && ((limbs_[limb] >> (index % LimbBits)) & 1u) != 0;
}

bool BigUnsigned::AnyBitBelow(int index) const
{
    if (index <= 0)
        return false;
    // For index 40, limb 0 is checked whole and then the low 8 bits of limb 1; an index past the
    // top checks just the limbs there are.
    const auto whole = std::min(static_cast<std::size_t>(index / LimbBits), limbs_.size());
    for (std::size_t i = 0; i < whole; ++i)
        if (limbs_[i] != 0)
            return true;
    const int rest = index % LimbBits;
    return whole < limbs_.size() && rest != 0 && (limbs_[whole] & ((1u << rest) - 1)) != 0;
}

std::uint64_t BigUnsigned::BitsFrom(int index) const
{
    const auto first = static_cast<std::size_t>(index / LimbBits);
    const int offset = index % LimbBits;
    auto limb = [this](std::size_t i) -> std::uint64_t { return i < limbs_.size() ? limbs_[i] : 0u; };
    // Limbs past the top read as zero. The index must not be negative, as it gives the shift
    // counts.
    const std::uint64_t low = limb(first) | (limb(first + 1) << LimbBits);
    // With offset 0 the shift below would be by 64, which is undefined. With offset 4, two limbs
    // give 60 bits and the third fills the top 4.
    if (offset == 0)
        return low;
    return (low >> offset) | (limb(first + 2) << (2 * LimbBits - offset));
}

void BigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: the largest limb times the largest factor plus the largest carry is
        // still below 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> LimbBits;
    }
    // On zero the loop does nothing, so the addend becomes the first limb.
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void BigUnsigned::MultiplyByPowerOfFive(std::int64_t power)
{
    // 5^13 is the largest power of five within 32 bits.
    constexpr std::uint32_t fiveTo13 = 1220703125;
    // A power of 30 takes two steps of 13 and leaves 4, so the last factor is 625.
    for (; power >= 13; power -= 13)
        MultiplyAdd(fiveTo13, 0);
    std::uint32_t rest = 1;
    for (; power > 0; --power)
        rest *= 5;
    MultiplyAdd(rest, 0);
}

void BigUnsigned::ShiftLeft(int bits)
{
    if (limbs_.empty() || bits <= 0)
        return;
    const int whole = bits / LimbBits;
    const int part = bits % LimbBits;
    // A whole-limb shift skips this, since shifting a limb by 32 is undefined.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (LimbBits - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0u);
}

void BigUnsigned::ShiftRight(int bits)
{
    if (bits <= 0)
        return;
    const auto whole = static_cast<std::size_t>(bits / LimbBits);
    if (whole >= limbs_.size()) {
        limbs_.clear();
        return;
    }
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    const int part = bits % LimbBits;
    if (part != 0) {
        const std::size_t last = limbs_.size() - 1;
        // Going upwards, each limb takes its high bits from a neighbour not yet shifted.
        for (std::size_t i = 0; i < last; ++i)
            limbs_[i] = (limbs_[i] >> part) | (limbs_[i + 1] << (LimbBits - part));
        limbs_[last] >>= part;
    }
    Trim();
}

void BigUnsigned::Add(const BigUnsigned& other)
{
    if (limbs_.size() < other.limbs_.size())
        limbs_.resize(other.limbs_.size(), 0u);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t sum = std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0u) + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> LimbBits;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigUnsigned::Subtract(const BigUnsigned& other)
{
    // Other must not be the larger number: a longer one would index past the limbs, and a final
    // borrow would be lost.
    std::int64_t borrow = 0;
    std::size_t i = 0;
    for (; i < other.limbs_.size(); ++i) {
        const std::int64_t difference = std::int64_t{limbs_[i]} - other.limbs_[i] - borrow;
        // The cast wraps modulo 2^32: 0 - 1 stores 0xFFFFFFFF and borrows 1.
        limbs_[i] = static_cast<std::uint32_t>(difference);
        borrow = difference < 0 ? 1 : 0;
    }
    for (; borrow != 0 && i < limbs_.size(); ++i) {
        borrow = limbs_[i] == 0 ? 1 : 0;
        --limbs_[i];
    }
    Trim();
}

std::strong_ordering BigUnsigned::operator<=>(const BigUnsigned& other) const
{
    if (limbs_.size() != other.limbs_.size())
        return limbs_.size() <=> other.limbs_.size();
    for (std::size_t i = limbs_.size(); i-- > 0;)
        if (limbs_[i] != other.limbs_[i])
            return limbs_[i] <=> other.limbs_[i];
    return std::strong_ordering::equal;
}

void BigUnsigned::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}
