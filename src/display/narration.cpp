// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "display/narration.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "display/stepdisplay.h"
#include "rounds/rounddriver.h"
#include "rules/canvas.h"
#include "rules/conversions.h"

namespace {

const std::string Unchanged = "рисунок не изменился.";

std::string Number(std::int32_t n)
{
    return std::to_string(n);
}

// The Russian form of a noun after a count: 1 ребро, 2 ребра, 5 рёбер.
std::string Counted(int count, const char* one, const char* few, const char* many)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* form = many;
    if (last == 1 && lastTwo != 11)
        form = one;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        form = few;
    return Number(count) + " " + form;
}

// "a", "a и b", "a, b и c".
std::string Listed(const std::vector<std::string>& items)
{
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

// Whether another press of "Вывод" would draw: tried on a copy, by the
// display's own rule. The copy lives on the heap, as the store is large.
bool StepLeft(const GraphStore& store)
{
    const auto next = std::make_unique<GraphStore>(store);
    BlankCanvas nothing;
    ShowNextStep(*next, nothing);
    return next->LineCursor != store.LineCursor || next->CurrentRound != store.CurrentRound;
}

// The round of the last pick in the log, or 0 when it is empty.
std::int32_t LastRound(const GraphStore& store)
{
    std::int32_t round = 0;
    for (int i = 1; i <= MaxPicks && store.Picks[i].From != 0; ++i)
        round = store.Picks[i].Round;
    return round;
}

} // namespace

StoreMarks MarksOf(const GraphStore& store)
{
    return {store.VertexCount, store.CurrentRound, store.LineCursor};
}

std::string TellVertex(const GraphStore& store, const StoreMarks& before)
{
    if (store.VertexCount == before.vertexCount)
        return "Вершин уже " + Number(MaxVertices) + ", новая не поставлена; " + Unchanged;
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
    if (report.previous == 0.0)
        return edge + " с весом " + FloatToStr(report.weight) + " нарисовано.";
    if (report.previous == report.weight)
        return edge + " с весом " + FloatToStr(report.weight) + " нарисовано снова, вес прежний.";
    return edge + " нарисовано снова: вес " + FloatToStr(report.weight) + " вместо " + FloatToStr(report.previous)
        + ".";
}

std::string TellRun(const GraphStore& store)
{
    const std::string total = "«Мин.вес» " + TotalWeightText(store) + ".";
    if (store.TreeEdges == 0)
        return "Алгоритм: ни одно ребро не выбрано, " + total;
    std::string told = "Алгоритм: выбрано " + Counted(store.TreeEdges, "ребро", "ребра", "рёбер") + " за "
        + Counted(LastRound(store), "раунд", "раунда", "раундов") + ", " + total;
    if (store.TreeEdges < store.VertexCount - 1)
        told += " Граф несвязный: рёбра соединили не все вершины.";
    return told;
}

std::string TellStep(const GraphStore& store, const StoreMarks& before)
{
    const bool started = before.lineCursor != 0;
    if (!started && store.LineCursor == 0)
        return "Вывод: выбранных рёбер нет, " + Unchanged;
    if (started && store.LineCursor == before.lineCursor && store.CurrentRound == before.currentRound)
        return "Вывод: всё уже показано, " + Unchanged;

    std::string told;
    if (started && store.LineCursor != before.lineCursor) {
        // The picked edges at full length; an edge picked from both ends is
        // drawn twice but named once.
        std::set<std::pair<std::int32_t, std::int32_t>> named;
        std::vector<std::string> edges;
        for (int i = before.lineCursor; i < store.LineCursor; ++i) {
            const TPick& pick = store.Picks[i];
            if (named.insert(std::minmax(pick.From, pick.To)).second)
                edges.push_back(Edge(pick.From, pick.To));
        }
        told = "Вывод, раунд " + Number(store.Picks[before.lineCursor].Round) + ": "
            + (edges.size() == 1 ? "выбранное ребро " : "выбранные рёбра ") + Listed(edges) + " во всю длину.";
    } else {
        const std::int32_t first = started ? before.currentRound : 1;
        std::vector<std::string> strokes;
        for (std::int32_t i = first; i < store.CurrentRound; ++i) {
            const std::string from = i == first ? "от вершины " : "от ";
            strokes.push_back(from + Number(store.Picks[i].From) + " к " + Number(store.Picks[i].To));
        }
        told = "Вывод, раунд " + Number(store.Picks[first].Round) + ": "
            + (strokes.size() == 1 ? "короткий штрих " : "короткие штрихи ") + Listed(strokes) + ".";
    }
    if (!StepLeft(store))
        told += " Показ закончен.";
    return told;
}

std::string TellError(Handler handler)
{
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
