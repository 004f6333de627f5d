// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "web/websession.h"

#include <algorithm>
#include <exception>
#include <string>

#include "numbers/errortext.h"
#include "numbers/numbersettings.h"

// Runs one session for the page and hands its results out as plain values. Drawing goes through
// checkedText_ and textBoxes_ to canvas_; both wrappers hold references to members declared before
// them, so the declaration order in the class must stay. Grid changes collect in gridChanges_
// until TakeGridChanges empties it, while Picture reads canvas_ on demand and leaves its converted
// pixels in shown_.
WebSession::WebSession(TextPainter& text, int pictureWidth, int pictureHeight, int gridColCount, int gridRowCount)
    : text_(text),
      canvas_(pictureWidth, pictureHeight, text),
      checkedText_(textBoxes_, text, pictureWidth, pictureHeight),
      session_(checkedText_, gridColCount, gridRowCount),
      pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight)
{
    // Registered before FormCreate, so that any grid change made there is recorded too.
    session_.Grid().OnChange([this](const GridRows::Change& change) { gridChanges_.push_back(change); });
    session_.FormCreate();
}

HandlerOutcome WebSession::Image1MouseDown(int x, int y)
{
    return session_.Image1MouseDown(x, y);
}

HandlerOutcome WebSession::Button1Click(
    const std::string& edit2Text, const std::string& edit3Text, const std::string& edit1Text)
{
    return session_.Button1Click(edit2Text, edit3Text, edit1Text);
}

HandlerOutcome WebSession::Button2Click()
{
    return session_.Button2Click();
}

HandlerOutcome WebSession::Button3Click()
{
    return session_.Button3Click();
}

void WebSession::FollowLanguage(const std::string& language)
{
    NumberSettings::Instance().DecimalSeparator = NumberSettings::SeparatorFor({}, {}, language);
}

void WebSession::SetSeparator(const std::string& separator)
{
    // Text that is not exactly one byte long, the empty string included, leaves the separator as
    // it was.
    if (separator.size() == 1)
        NumberSettings::Instance().DecimalSeparator = separator.front();
}

std::string WebSession::Separator() const
{
    return std::string(1, NumberSettings::Instance().DecimalSeparator);
}

std::vector<GridRows::Change> WebSession::TakeGridChanges()
{
    std::vector<GridRows::Change> changes;
    changes.swap(gridChanges_);
    return changes;
}

std::vector<int> WebSession::PickLog() const
{
    std::vector<int> log;
    const GraphStore& store = session_.Store();
    // Slot 0 is skipped, and the first pick whose From is 0 ends the log even when more slots
    // follow.
    for (std::size_t i = 1; i < store.Picks.size() && store.Picks[i].From != 0; ++i) {
        const TPick& pick = store.Picks[i];
        log.insert(log.end(), {pick.From, pick.To, pick.Round});
    }
    return log;
}

int WebSession::PixelAt(int x, int y) const
{
    if (!Drawn() || x < 0 || y < 0 || x >= pictureWidth_ || y >= pictureHeight_)
        return -1;
    // The mask drops the byte above the colour, so no pixel can be mistaken for the -1 above.
    return static_cast<int>(canvas_.PixelAt(x, y) & 0xFFFFFF);
}

ShownPicture WebSession::Picture(double ratio, std::uint32_t shown)
{
    std::string error;
    try {
        if (fine_.BringUpToDate(canvas_, ratio) == FinePicture::Update::Logical)
            return Shown(canvas_.Pixels(), pictureWidth_, pictureHeight_, fine_.Changed(), shown, {});
    } catch (const std::exception& failure) {
        error = WithFullStop(failure.what()); // shown with what was drawn before it
    }
    const PixelImage image = fine_.Image();
    return Shown(image.Pixels, image.Width, image.Height, fine_.Changed(), shown, error);
}

ShownPicture WebSession::Shown(
    const std::uint32_t* words, int width, int height, PixelBox changed, std::uint32_t shown, const std::string& error)
{
    // Every update is shown, so what it changed is what differs from the
    // shown picture; a picture of another size comes after another ratio,
    // whose update changed all of it.
    if (width != shownWidth_ || height != shownHeight_) {
        shown_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        shownWidth_ = width;
        shownHeight_ = height;
    }
    changed = changed.Within(width, height);
    // WebAssembly is little-endian: the word 0xAABBGGRR lies in memory as
    // the bytes R, G, B, A.
    for (int y = changed.Top; y < changed.Bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::transform(words + row + changed.Left, words + row + changed.Right, shown_.begin() + row + changed.Left,
            [](std::uint32_t word) {
                return 0xFF000000U | (word & 0xFFU) << 16 | (word & 0xFF00U) | (word >> 16 & 0xFFU);
            });
    }
    const bool caughtUp = shown == version_;
    if (!changed.Empty() && ++version_ == 0)
        version_ = 1;
    const PixelBox told = caughtUp ? changed : PixelBox{0, 0, width, height};
    return {reinterpret_cast<std::uintptr_t>(shown_.data()), width, height, version_, told.Left, told.Top, told.Width(),
        told.Height(), error};
}
