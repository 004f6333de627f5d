// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "web/websession.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "display/stepdisplay.h"
#include "graph/edgeentry.h"
#include "graph/vertexplacement.h"
#include "rounds/rounddriver.h"
#include "rules/errortext.h"
#include "rules/numbersettings.h"

WebSession::WebSession(TextPainter& text, int pictureWidth, int pictureHeight, int gridColCount, int gridRowCount)
    : grid_(gridColCount, gridRowCount),
      text_(text),
      canvas_(pictureWidth, pictureHeight, text),
      pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight)
{
    grid_.OnChange([this](const GridRows::Change& change) { gridChanges_.push_back(change); });
    FormCreate(store_);
}

// The desktop window's way with a handler's error: the handler ends there,
// what it changed stays changed, and the error's text is reported. The work
// returns the sentence that tells what it did; an error tells the handler's
// own sentence.
HandlerOutcome WebSession::Guarded(Handler handler, auto work)
{
    HandlerOutcome outcome;
    try {
        outcome.told = work(outcome);
    } catch (const std::exception& error) {
        outcome.error = WithFullStop(error.what());
        outcome.told = TellError(handler);
    }
    return outcome;
}

HandlerOutcome WebSession::Image1MouseDown(int x, int y)
{
    const StoreMarks before = MarksOf(store_);
    return Guarded(Handler::PlaceVertex, [&](HandlerOutcome&) {
        TryText(NextVertexNumberText(store_));
        PlaceVertex(store_, textBoxes_, x, y);
        return TellVertex(store_, before);
    });
}

HandlerOutcome WebSession::Button1Click(
    const std::string& edit2Text, const std::string& edit3Text, const std::string& edit1Text)
{
    return Guarded(Handler::EnterEdge, [&](HandlerOutcome&) {
        return TellEdge(EnterEdge(store_, textBoxes_, grid_, edit2Text, edit3Text, edit1Text));
    });
}

HandlerOutcome WebSession::Button2Click()
{
    return Guarded(Handler::RunRounds, [&](HandlerOutcome& outcome) {
        RunRounds(store_);
        outcome.total = TotalWeightText(store_);
        outcome.totalShown = true;
        return TellRun(store_);
    });
}

HandlerOutcome WebSession::Button3Click()
{
    const StoreMarks before = MarksOf(store_);
    return Guarded(Handler::ShowNextStep, [&](HandlerOutcome&) {
        ShowNextStep(store_, textBoxes_);
        return TellStep(store_, before);
    });
}

// The browser's text drawing may fail where the desktop's cannot. The text
// a press writes is measured and painted into a scratch picture first, so
// that a failure ends the press before anything is counted or drawn.
void WebSession::TryText(const std::string& text)
{
    if (text.empty())
        return;
    const TextSize size = text_.Measure(text);
    const int width = std::max(1, std::min(size.Width, pictureWidth_));
    const int height = std::max(1, std::min(size.Height, pictureHeight_));
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clWhite);
    PixelImage image{scratch.data(), width, height, width, 1.0};
    text_.Paint(image, 0, 0, text);
}

void WebSession::FollowLanguage(const std::string& language)
{
    NumberSettings::Instance().DecimalSeparator = NumberSettings::SeparatorFor({}, {}, language);
}

void WebSession::SetSeparator(const std::string& separator)
{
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
    for (std::size_t i = 1; i < store_.Picks.size() && store_.Picks[i].From != 0; ++i) {
        const TPick& pick = store_.Picks[i];
        log.insert(log.end(), {pick.From, pick.To, pick.Round});
    }
    return log;
}

int WebSession::PixelAt(int x, int y) const
{
    if (!Drawn() || x < 0 || y < 0 || x >= pictureWidth_ || y >= pictureHeight_)
        return -1;
    return static_cast<int>(canvas_.PixelAt(x, y) & 0xFFFFFF);
}

ShownPicture WebSession::Picture(double ratio)
{
    if (ratio != fineRatio_) {
        fineRatio_ = ratio;
        fineWidth_ = static_cast<int>(std::ceil(pictureWidth_ * ratio));
        fineHeight_ = static_cast<int>(std::ceil(pictureHeight_ * ratio));
        fine_.assign(static_cast<std::size_t>(fineWidth_) * static_cast<std::size_t>(fineHeight_), clWhite);
        shown_.assign(fine_.size() * 4, 0xFF);
        fineDrawn_ = 0;
    }
    PixelImage image{fine_.data(), fineWidth_, fineHeight_, fineWidth_, ratio};
    std::string error;
    try {
        canvas_.DrawFinely(image, fineDrawn_);
        fineDrawn_ = canvas_.OperationCount();
    } catch (const std::exception& failure) {
        // What was drawn is shown and the error reported; the next picture
        // is drawn afresh, so nothing stays missing once the painter works.
        error = WithFullStop(failure.what());
        fineRatio_ = 0.0;
    }
    for (std::size_t i = 0; i < fine_.size(); ++i) {
        const std::uint32_t word = fine_[i];
        shown_[i * 4] = static_cast<std::uint8_t>(word >> 16);
        shown_[i * 4 + 1] = static_cast<std::uint8_t>(word >> 8);
        shown_[i * 4 + 2] = static_cast<std::uint8_t>(word);
    }
    return {reinterpret_cast<std::uintptr_t>(shown_.data()), fineWidth_, fineHeight_, error};
}
