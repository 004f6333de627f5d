// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/tstringgrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>

// Shows the cells of a GridRows below and right of its fixed row and column;
// the fixed ones are the view's headers, so they do not scroll.
class GridRowsModel : public QAbstractTableModel {
public:
    explicit GridRowsModel(const GridRows& rows, QObject* parent) : QAbstractTableModel(parent), rows_(rows) { }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows_.ColCount() - rows_.FixedCols();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const int col = index.column() + rows_.FixedCols();
        const int row = index.row() + rows_.FixedRows();
        return QString::fromStdString(rows_.Cell(col, row));
    }
    QVariant headerData(int, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void Reset()
    {
        beginResetModel();
        shownRows_ = ShownRows();
        fixedRows_ = rows_.FixedRows();
        endResetModel();
    }

    // Tells the view only what a change touched, so that its scroll position
    // and the user's selection stay: a written cell is redrawn, rows are added
    // or taken at the end. Only a drop of FixedRows moves every cell.
    void Follow(const GridRows::Change& change)
    {
        if (change.kind == GridRows::Change::Kind::Cell) {
            const QModelIndex cell = index(change.row - fixedRows_, change.col - rows_.FixedCols());
            if (cell.isValid())
                emit dataChanged(cell, cell, {Qt::DisplayRole});
            return;
        }
        if (rows_.FixedRows() != fixedRows_) {
            Reset();
            return;
        }
        const int shown = ShownRows();
        if (shown > shownRows_) {
            beginInsertRows({}, shownRows_, shown - 1);
            shownRows_ = shown;
            endInsertRows();
        } else if (shown < shownRows_) {
            beginRemoveRows({}, shown, shownRows_ - 1);
            shownRows_ = shown;
            endRemoveRows();
        }
    }

private:
    int ShownRows() const { return rows_.RowCount() - rows_.FixedRows(); }

    const GridRows& rows_;
    // What the view was last told, so that a change can be told as a difference.
    int shownRows_ = rows_.RowCount() - rows_.FixedRows();
    int fixedRows_ = rows_.FixedRows();
};

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new GridRowsModel(rows_, this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    rows_.OnChange([this](const GridRows::Change& change) { Follow(change); });
    ApplySizes();
}

TStringGrid::~TStringGrid()
{
    rows_.OnChange({});
}

void TStringGrid::setColCount(int count)
{
    rows_ = GridRows(count, rows_.RowCount());
    rows_.OnChange([this](const GridRows::Change& change) { Follow(change); });
    model_->Reset();
    ShowFixedRow();
}

void TStringGrid::setDefaultColWidth(int width)
{
    colWidth_ = width;
    ApplySizes();
}

void TStringGrid::setDefaultRowHeight(int height)
{
    rowHeight_ = height;
    ApplySizes();
}

void TStringGrid::Follow(const GridRows::Change& change)
{
    model_->Follow(change);
    ShowFixedRow();
}

// The fixed row is the column header: gone once FixedRows drops to 0.
void TStringGrid::ShowFixedRow()
{
    const bool shown = rows_.FixedRows() > 0;
    if (horizontalHeader()->isHidden() == shown)
        horizontalHeader()->setVisible(shown);
}

void TStringGrid::ApplySizes()
{
    horizontalHeader()->setFixedHeight(rowHeight_);
    horizontalHeader()->setDefaultSectionSize(colWidth_);
    verticalHeader()->setFixedWidth(colWidth_);
    verticalHeader()->setDefaultSectionSize(rowHeight_);
}
