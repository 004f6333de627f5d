// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "display/narration.h"
#include "drawing/canvas.h"
#include "form/gridrows.h"
#include "graph/graphstore.h"

// What a handler leaves for a front-end to show: whether the handler ended in
// an error and the error box's text (which may be empty, as an error's own
// message may be), for "Алгоритм" the new text of "Мин.вес", and the sentence
// that tells what the drawing now shows.
struct HandlerOutcome {
    bool failed = false;
    std::string error;
    bool totalShown = false;
    std::string total;
    std::string told;
};

// The window's state and its handlers, the same for every front-end: the
// graph store and the grid's rows, drawn on the canvas the front-end gives.
// Each handler runs its procedure and returns what to show. An error ends
// the handler where it is raised, and what it changed stays changed.
class GraphSession {
public:
    // The grid's first column and row counts, as the form gives them.
    GraphSession(Canvas& canvas, int gridColCount, int gridRowCount);

    void FormCreate();
    // A press on the drawing area at (x, y).
    HandlerOutcome Image1MouseDown(int x, int y);
    // "Ввод" with the texts of "1ая вершина", "2ая вершина" and "Значение".
    HandlerOutcome Button1Click(
        const std::string& edit2Text, const std::string& edit3Text, const std::string& edit1Text);
    // "Алгоритм".
    HandlerOutcome Button2Click();
    // "Вывод".
    HandlerOutcome Button3Click();

    const GraphStore& Store() const { return *store_; }
    GridRows& Grid() { return grid_; }
    const GridRows& Grid() const { return grid_; }

private:
    template <typename Work>
    HandlerOutcome Guarded(Handler handler, Work work);

    Canvas& canvas_;
    // On the heap: the store is large, and a session may live on the stack.
    std::unique_ptr<GraphStore> store_ = std::make_unique<GraphStore>();
    GridRows grid_;
};
