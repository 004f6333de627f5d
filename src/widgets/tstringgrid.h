// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QTableView>

#include "form/gridrows.h"

class GridRowsModel;

// A grid of text cells whose first row and first column are fixed: they stay
// in place when the cells scroll, are drawn in the button-face colour and
// carry no numbers. The user can select cells but not edit them.
class TStringGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    GridRows& Rows();
    const GridRows& Rows() const;
    // Shows rows that live elsewhere (the window's session keeps them), with
    // whatever sizes and cells they have, until they are taken away with
    // nullptr and the grid shows rows of its own again.
    void ShowRows(GridRows* rows);

    int ColCount() const { return Rows().ColCount(); }
    int RowCount() const { return Rows().RowCount(); }
    int DefaultColWidth() const { return colWidth_; }
    int DefaultRowHeight() const { return rowHeight_; }
    void setColCount(int count);
    void setRowCount(int count) { Rows().SetRowCount(count); }
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);

private:
    void ShowFixedRow();
    void ApplySizes();

    int colWidth_ = 64;
    int rowHeight_ = 24;
    // Owns the cells; a child of the grid, so it goes with it.
    GridRowsModel* model_ = nullptr;
};
