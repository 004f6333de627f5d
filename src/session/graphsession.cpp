// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "session/graphsession.h"

#include <exception>

#include "display/stepdisplay.h"
#include "graph/edgeentry.h"
#include "graph/vertexplacement.h"
#include "numbers/errortext.h"
#include "rounds/rounddriver.h"

GraphSession::GraphSession(Canvas& canvas, int gridColCount, int gridRowCount)
    : canvas_(canvas), grid_(gridColCount, gridRowCount)
{
}

// The work fills in the outcome and returns the sentence that tells what it
// did; an error gives the error's text and the handler's own sentence.
template <typename Work>
HandlerOutcome GraphSession::Guarded(Handler handler, Work work)
{
    // Declared outside the try so that whatever the work had already filled in is still there when
    // the catch adds the error.
    HandlerOutcome outcome;
    try {
        outcome.told = work(outcome);
    } catch (const std::exception& error) {
        outcome.failed = true;
        outcome.error = WithFullStop(error.what());
        outcome.told = TellError(handler);
    }
    return outcome;
}

// Runs without Guarded, so an exception here reaches the caller. The leading :: is needed because
// the member's own name hides the free function.
void GraphSession::FormCreate()
{
    ::FormCreate(*store_);
}

HandlerOutcome GraphSession::Image1MouseDown(int x, int y)
{
    // The placement runs first, as an argument of TellVertex, so the sentence is built from the
    // store as the press left it.
    return Guarded(Handler::PlaceVertex,
        [&](HandlerOutcome&) { return TellVertex(*store_, PlaceVertex(*store_, canvas_, x, y)); });
}

HandlerOutcome GraphSession::Button1Click(
    const std::string& edit2Text, const std::string& edit3Text, const std::string& edit1Text)
{
    return Guarded(Handler::EnterEdge,
        [&](HandlerOutcome&) { return TellEdge(EnterEdge(*store_, canvas_, grid_, edit2Text, edit3Text, edit1Text)); });
}

HandlerOutcome GraphSession::Button2Click()
{
    return Guarded(Handler::RunRounds, [&](HandlerOutcome& outcome) {
        // If this raises, for example on overflow of the total, the lines below are skipped:
        // totalShown stays false and total empty, while the store keeps the picks made before the
        // error.
        RunRounds(*store_);
        outcome.total = TotalWeightText(*store_);
        outcome.totalShown = true;
        return TellRun(*store_);
    });
}

HandlerOutcome GraphSession::Button3Click()
{
    return Guarded(Handler::ShowNextStep, [&](HandlerOutcome&) { return TellStep(ShowNextStep(*store_, canvas_)); });
}
