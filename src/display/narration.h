// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

#include "graph/edgeentry.h"
#include "graph/graphstore.h"

// One sentence in Russian after each handler, saying what the drawing now
// shows, or plainly that nothing changed. Both front-ends show it as it is:
// the page in its status line, the desktop as the drawing area's description
// for screen readers. Numbers are written as the drawing and "Мин.вес" write
// them.

// What the store counted before a handler ran, to tell what it added.
struct StoreMarks {
    std::int32_t vertexCount = 0;
    std::int32_t currentRound = 0;
    std::uint8_t lineCursor = 0;
};
StoreMarks MarksOf(const GraphStore& store);

// After a press on the drawing area.
std::string TellVertex(const GraphStore& store, const StoreMarks& before);
// After a press of "Ввод" that raised nothing.
std::string TellEdge(const EdgeEntryReport& report);
// After a press of "Алгоритм" that raised nothing.
std::string TellRun(const GraphStore& store);
// After a press of "Вывод".
std::string TellStep(const GraphStore& store, const StoreMarks& before);

// After a handler that ended in an error: none of them has drawn anything
// by then, and the error box says what went wrong.
enum class Handler { PlaceVertex, EnterEdge, RunRounds, ShowNextStep };
std::string TellError(Handler handler);
