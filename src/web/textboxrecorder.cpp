// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "web/textboxrecorder.h"

#include <algorithm>
#include <cstdint>

#include "drawing/saturate.h"

bool TextBoxRecorder::Contains(int x, int y) const
{
    return std::any_of(boxes_.begin(), boxes_.end(),
        [&](const Box& box) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; });
}

void TextBoxRecorder::TextOut(int x, int y, const std::string& text)
{
    const TextSize size = text_.Measure(text);
    const Box box{x, y, Saturated(std::int64_t{x} + size.Width), Saturated(std::int64_t{y} + size.Height)};
    // A box drawn again adds nothing to Contains: the record stays bounded by
    // the distinct boxes, however often they are drawn.
    if (std::find(boxes_.begin(), boxes_.end(), box) == boxes_.end())
        boxes_.push_back(box);
    target_.TextOut(x, y, text);
}
