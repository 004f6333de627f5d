// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "display/narration.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "numbers/conversions.h"
#include "rounds/rounddriver.h"

namespace {

// Turns what an action left in the store, or the report it handed back, into Russian sentences.
// The Tell functions share no changing state: each picks its wording from its arguments and
// returns a new string, so it has to be called after the action it describes. The small helpers
// build the parts: numbers, lists, edge names and counted nouns. This shared ending starts in
// lower case and carries the full stop, so it can only close a sentence, after a comma or
// semicolon.
const std::string Unchanged = "рисунок не изменился.";

std::string Number(std::int32_t n)
{
    return std::to_string(n);
}

// "a", "a и b", "a, b и c".
std::string Listed(const std::vector<std::string>& items)
{
    // The separator goes in before its item, so one item gets none and an empty list gives empty
    // text.
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " и " : ", ";
        text += items[i];
    }
    return text;
}

std::string Edge(std::int32_t a, std::int32_t b)
{
    return Number(a) + "–" + Number(b);
}

// The round of the last pick in the log, or 0 when it is empty.
std::int32_t LastRound(const GraphStore& store)
{
    std::int32_t round = 0;
    // Picks are counted from 1 and end at the first zero From or at MaxPicks; the bound is tested
    // first, so a full log is not read past its last entry.
    for (int i = 1; i <= MaxPicks && store.Picks[i].From != 0; ++i)
        round = store.Picks[i].Round;
    return round;
}

} // namespace

std::string Counted(int count, const char* one, const char* few, const char* many)
{
    // The last digit picks the form unless the last two digits are in the teens: 21 takes one, 22
    // takes few, but 11 and 112 take many.
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* form = many;
    if (last == 1 && lastTwo != 11)
        form = one;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        form = few;
    return Number(count) + " " + form;
}

std::string TellVertex(const GraphStore& store, bool placed)
{
    if (!placed)
        return "Вершин уже " + Number(MaxVertices) + ", новая не поставлена; " + Unchanged;
    // Vertices are numbered from 1, so the count is also the index of the newest one; the store
    // must already hold it.
    const TPoint at = store.Vertices[store.VertexCount];
    return "Вершина " + Number(store.VertexCount) + " поставлена в точке " + Number(at.X) + ", " + Number(at.Y) + ".";
}

std::string TellEdge(const EdgeEntryReport& report)
{
    using Outcome = EdgeEntryReport::Outcome;
    switch (report.outcome) {
    case Outcome::FirstNotVertex:
        return "Вершины " + Number(report.first) + " нет, ребро не нарисовано; " + Unchanged;
    case Outcome::SecondNotVertex:
        return "Вершины " + Number(report.second) + " нет, ребро не нарисовано; " + Unchanged;
    case Outcome::SameVertex:
        return "Оба конца ребра в вершине " + Number(report.first) + ", ребро не нарисовано; " + Unchanged;
    case Outcome::Drawn:
        break;
    }
    const std::string edge = "Ребро " + Edge(report.first, report.second);
    // The previous weight is read only once an earlier drawing is known.
    if (!report.drawnBefore)
        return edge + " с весом " + FloatToStr(report.weight) + " нарисовано.";
    if (report.previous == report.weight)
        return edge + " с весом " + FloatToStr(report.weight) + " нарисовано снова, вес прежний.";
    return edge + " нарисовано снова: вес " + FloatToStr(report.weight) + " вместо " + FloatToStr(report.previous)
        + ".";
}

std::string TellRun(const GraphStore& store)
{
    const std::string total = "«Мин.вес» " + TotalWeightText(store) + ".";
    // Stands when no edge was picked; otherwise it is replaced whole. Joining n vertices takes n -
    // 1 edges, so 5 vertices with 3 picked edges also get the sentence about a disconnected graph.
    std::string told = "Алгоритм: ни одно ребро не выбрано, " + total;
    if (store.TreeEdges > 0)
        told = "Алгоритм: выбрано " + Counted(store.TreeEdges, "ребро", "ребра", "рёбер") + " за "
            + Counted(LastRound(store), "раунд", "раунда", "раундов") + ", " + total;
    // Also when nothing was picked: two vertices or more, none joined.
    if (store.TreeEdges < store.VertexCount - 1)
        told += " Граф несвязный: рёбра соединили не все вершины.";
    return told;
}

std::string TellStep(const StepReport& report)
{
    using Outcome = StepReport::Outcome;
    if (report.outcome == Outcome::NoPicks)
        return "Вывод: выбранных рёбер нет, " + Unchanged;
    if (report.outcome == Outcome::AllShown)
        return "Вывод: всё уже показано, " + Unchanged;

    std::string told = "Вывод, раунд " + Number(report.round) + ": ";
    if (report.outcome == Outcome::Strokes) {
        std::vector<std::string> strokes;
        strokes.reserve(report.picks.size());
        for (const TPick& pick : report.picks)
            strokes.push_back((strokes.empty() ? "от вершины " : "от ") + Number(pick.From) + " к " + Number(pick.To));
        told += (strokes.size() == 1 ? "короткий штрих " : "короткие штрихи ") + Listed(strokes) + ".";
    } else {
        // An edge picked from both ends is drawn twice but named once.
        std::set<std::pair<std::int32_t, std::int32_t>> named;
        std::vector<std::string> edges;
        for (const TPick& pick : report.picks)
            if (named.insert(std::minmax(pick.From, pick.To)).second)
                edges.push_back(Edge(pick.From, pick.To));
        told += (edges.size() == 1 ? "выбранное ребро " : "выбранные рёбра ") + Listed(edges) + " во всю длину.";
    }
    if (!report.stepLeft)
        told += " Показ закончен.";
    return told;
}

std::string TellError(Handler handler)
{
    // A failed display step has no wording of its own and falls through to the general sentence.
    switch (handler) {
    case Handler::PlaceVertex:
        return "Ошибка: вершина не поставлена, " + Unchanged;
    case Handler::EnterEdge:
        return "Ошибка: ребро не нарисовано, " + Unchanged;
    case Handler::RunRounds:
        return "Ошибка: алгоритм остановлен, «Мин.вес» не изменился.";
    case Handler::ShowNextStep:
        break;
    }
    return "Ошибка: " + Unchanged;
}
