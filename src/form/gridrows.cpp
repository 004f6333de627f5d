// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "form/gridrows.h"

#include <algorithm>

// Holds the grid's texts in a map and tells the one listener of a change only after the state is
// updated, so a listener reading back sees the new values.
void GridRows::SetRowCount(int count)
{
    count = std::max(count, 1);
    if (count == rowCount_)
        return;
    if (count <= fixedRows_)
        fixedRows_ = count - 1;
    rowCount_ = count;
    Changed({Change::Kind::RowCount});
}

std::string GridRows::Cell(int col, int row) const
{
    const auto found = cells_.find({col, row});
    return found == cells_.end() ? std::string() : found->second;
}

void GridRows::SetCell(int col, int row, const std::string& text)
{
    // Storing the same text again still notifies, unlike an unchanged row count.
    cells_[{col, row}] = text;
    Changed({Change::Kind::Cell, col, row});
}

void GridRows::Changed(const Change& change) const
{
    if (onChange_)
        onChange_(change);
}
