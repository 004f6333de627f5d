// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

#include "display/stepdisplay.h"
#include "graph/edgeentry.h"
#include "graph/graphstore.h"

// One sentence in Russian after each handler, saying what the drawing now
// shows, or plainly that nothing changed. Both front-ends show it as it is:
// the page in its status line, the desktop as the drawing area's description
// for screen readers. Each is made from what the procedure says it did.
// Numbers are written as the drawing and "Мин.вес" write them.

// After a press on the drawing area; placed: whether it placed a vertex.
std::string TellVertex(const GraphStore& store, bool placed);
// After a press of "Ввод" that raised nothing.
std::string TellEdge(const EdgeEntryReport& report);
// After a press of "Алгоритм" that raised nothing.
std::string TellRun(const GraphStore& store);
// After a press of "Вывод".
std::string TellStep(const StepReport& report);

// After a handler that ended in an error: none of them has drawn anything
// by then, and the error box says what went wrong.
enum class Handler : std::uint8_t { PlaceVertex, EnterEdge, RunRounds, ShowNextStep };
std::string TellError(Handler handler);

// A count and the Russian form of its noun: 1 ребро, 2 ребра, 5 рёбер,
// 11 рёбер, 21 ребро.
std::string Counted(int count, const char* one, const char* few, const char* many);
