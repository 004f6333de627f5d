// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "drawing/linerule.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Bresenham along the major axis, one pixel per step, stopping before the
// end. Step i moves i pixels along the major axis and
//   q(i) = ceil((i·minor − ⌊major / 2⌋) / major)
// along the minor one, where major and minor are the line's extents; so the
// steps inside a box are found from the box's edges, and walked from the
// first of them. Everything is worked out in 64 bits: extents reach 2³² − 1
// and their products stay below 2⁶⁴.
class Walk {
public:
    Walk(int x0, int y0, int x1, int y1)
    {
        const std::int64_t dx = std::abs(std::int64_t{x1} - x0);
        const std::int64_t dy = std::abs(std::int64_t{y1} - y0);
        xMajor_ = dx >= dy;
        major_ = static_cast<std::uint64_t>(xMajor_ ? dx : dy);
        minor_ = static_cast<std::uint64_t>(xMajor_ ? dy : dx);
        majorStart_ = xMajor_ ? x0 : y0;
        minorStart_ = xMajor_ ? y0 : x0;
        majorSign_ = (xMajor_ ? x0 < x1 : y0 < y1) ? 1 : -1;
        minorSign_ = (xMajor_ ? y0 < y1 : x0 < x1) ? 1 : -1;
        // q(i) = ⌊(i·minor + offset) / major⌋, with offset ≥ 0.
        offset_ = major_ == 0 ? 0 : major_ - 1 - major_ / 2;
    }

    // The pixels of the steps whose pixels lie in [left, right) × [top, bottom).
    std::vector<LinePixel> Inside(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
    {
        std::vector<LinePixel> pixels;
        const auto [majorFrom, majorTo] = StepsWithin(majorStart_, majorSign_, xMajor_ ? left : top,
            xMajor_ ? right : bottom, [](std::uint64_t move) { return move; });
        const auto [minorFrom, minorTo] = StepsWithin(minorStart_, minorSign_, xMajor_ ? top : left,
            xMajor_ ? bottom : right, [this](std::uint64_t move) { return FirstStepMoving(move); });
        const std::uint64_t from = std::max(majorFrom, minorFrom);
        const std::uint64_t to = std::min(majorTo, minorTo);
        if (from >= to)
            return pixels;
        pixels.reserve(to - from);
        // From the first step on, incrementally: moved = q(step), and rest
        // is what the division leaves, which each step adds minor to.
        std::uint64_t moved = MinorMoveAt(from);
        std::uint64_t rest = from * minor_ + offset_ - moved * major_;
        for (std::uint64_t step = from; step < to; ++step) {
            const std::int64_t along = majorStart_ + majorSign_ * static_cast<std::int64_t>(step);
            const std::int64_t across = minorStart_ + minorSign_ * static_cast<std::int64_t>(moved);
            pixels.push_back(xMajor_ ? LinePixel{static_cast<int>(along), static_cast<int>(across)}
                                     : LinePixel{static_cast<int>(across), static_cast<int>(along)});
            rest += minor_;
            if (rest >= major_) {
                rest -= major_;
                ++moved;
            }
        }
        return pixels;
    }

private:
    std::uint64_t MinorMoveAt(std::uint64_t step) const { return (step * minor_ + offset_) / major_; }

    // The first step whose minor move is at least move; major_ when none is.
    std::uint64_t FirstStepMoving(std::uint64_t move) const
    {
        if (move == 0)
            return 0;
        if (move > minor_)
            return major_;
        // i·minor + offset ≥ move·major, solved for the least i.
        const std::uint64_t needed = move * major_ - offset_;
        return std::min(major_, (needed + minor_ - 1) / minor_);
    }

    // The steps [from, to) whose coordinate start + sign·move(step) lies in
    // [low, high), where firstStep(m) is the first step to move m pixels.
    template <typename FirstStep>
    std::pair<std::uint64_t, std::uint64_t> StepsWithin(
        std::int64_t start, int sign, std::int64_t low, std::int64_t high, FirstStep firstStep) const
    {
        // The moves that land inside, as a half-open range of moves.
        std::int64_t moveFrom = sign > 0 ? low - start : start - high + 1;
        std::int64_t moveTo = sign > 0 ? high - start : start - low + 1;
        moveFrom = std::max<std::int64_t>(moveFrom, 0);
        if (moveTo <= moveFrom)
            return {0, 0};
        const auto clamp = [this](std::int64_t move) { return std::min(static_cast<std::uint64_t>(move), major_ + 1); };
        return {firstStep(clamp(moveFrom)), std::min(major_, firstStep(clamp(moveTo)))};
    }

    bool xMajor_ = true;
    std::uint64_t major_ = 0;
    std::uint64_t minor_ = 0;
    std::uint64_t offset_ = 0;
    std::int64_t majorStart_ = 0;
    std::int64_t minorStart_ = 0;
    int majorSign_ = 1;
    int minorSign_ = 1;
};

} // namespace

std::vector<LinePixel> LinePixels(int x0, int y0, int x1, int y1)
{
    return Walk(x0, y0, x1, y1)
        .Inside(
            std::min(x0, x1), std::min(y0, y1), std::int64_t{std::max(x0, x1)} + 1, std::int64_t{std::max(y0, y1)} + 1);
}

std::vector<LinePixel> LinePixels(int x0, int y0, int x1, int y1, int width, int height)
{
    return Walk(x0, y0, x1, y1).Inside(0, 0, width, height);
}
