// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

// The cells and row rules of the edge listing grid, apart from the widget that
// shows them. Cells are stored whether or not their row is shown.
class GridRows {
public:
    // What a change touched, so a view can redraw just that: one cell, or
    // the row count (FixedRows may have dropped with it).
    struct Change {
        enum class Kind : std::uint8_t { Cell, RowCount };
        Kind kind = Kind::Cell;
        int col = 0;
        int row = 0;
    };

    GridRows(int colCount, int rowCount) : colCount_(colCount), rowCount_(rowCount) { }

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    // A count below 1 becomes 1; a count not above FixedRows lowers FixedRows
    // to one less than it, and FixedRows is not raised again later.
    void SetRowCount(int count);

    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // Called after every change, so a view can follow.
    void OnChange(std::function<void(const Change&)> listener) { onChange_ = std::move(listener); }

private:
    void Changed(const Change& change) const;

    int colCount_;
    int rowCount_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::map<std::pair<int, int>, std::string> cells_;
    std::function<void(const Change&)> onChange_;
};
