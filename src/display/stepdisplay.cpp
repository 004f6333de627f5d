// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "display/stepdisplay.h"

#include <cstdint>

namespace {

// An entry the display may draw: inside the log, before its end, and naming
// two placed vertices.
bool Drawable(const GraphStore& store, int index)
{
    if (index < 1 || index > MaxPicks)
        return false;
    const TPick& pick = store.Picks[index];
    const auto placed = [&](std::int32_t vertex) { return vertex >= 1 && vertex <= store.VertexCount; };
    return placed(pick.From) && placed(pick.To);
}

bool InShownRound(const GraphStore& store, int index)
{
    return Drawable(store, index) && store.Picks[index].Round == static_cast<std::int32_t>(store.ShownRound);
}

std::uint8_t RoundAt(const GraphStore& store, int index)
{
    return Drawable(store, index) ? static_cast<std::uint8_t>(store.Picks[index].Round) : 0;
}

void RedSegment(Canvas& canvas, TPoint from, TPoint to)
{
    canvas.SetPenColor(clRed);
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
}

enum class Step : std::uint8_t { None, Strokes, Lines };

// The step a press draws once the display has started: the strokes of the
// shown round while the stroke cursor stands in it, then its lines.
Step NextStep(const GraphStore& store)
{
    if (InShownRound(store, store.CurrentRound))
        return Step::Strokes;
    if (InShownRound(store, store.LineCursor))
        return Step::Lines;
    return Step::None;
}

} // namespace

StepReport ShowNextStep(GraphStore& store, Canvas& canvas)
{
    StepReport report;
    if (store.LineCursor == 0) {
        if (!Drawable(store, 1))
            return report;
        store.CurrentRound = 1;
        store.LineCursor = 1;
        store.ShownRound = RoundAt(store, 1);
    }

    switch (NextStep(store)) {
    case Step::None:
        report.outcome = StepReport::Outcome::AllShown;
        return report;
    case Step::Strokes:
        report.outcome = StepReport::Outcome::Strokes;
        report.round = store.Picks[store.CurrentRound].Round;
        // A quarter of the way, the division truncating toward zero.
        for (; InShownRound(store, store.CurrentRound); ++store.CurrentRound) {
            const TPick& pick = store.Picks[store.CurrentRound];
            const TPoint from = store.Vertices[pick.From];
            const TPoint to = store.Vertices[pick.To];
            // Worked out in 64 bits, the stroke's end lying between the vertices.
            const auto quarter = [](std::int32_t a, std::int32_t b) {
                return static_cast<std::int32_t>(a - (std::int64_t{a} - b) / 4);
            };
            RedSegment(canvas, from, {quarter(from.X, to.X), quarter(from.Y, to.Y)});
            report.picks.push_back(pick);
        }
        break;
    case Step::Lines:
        report.outcome = StepReport::Outcome::Lines;
        report.round = store.Picks[store.LineCursor].Round;
        for (; InShownRound(store, store.LineCursor); ++store.LineCursor) {
            const TPick& pick = store.Picks[store.LineCursor];
            RedSegment(canvas, store.Vertices[pick.From], store.Vertices[pick.To]);
            report.picks.push_back(pick);
        }
        store.ShownRound = RoundAt(store, store.CurrentRound);
        break;
    }
    report.stepLeft = NextStep(store) != Step::None;
    return report;
}
