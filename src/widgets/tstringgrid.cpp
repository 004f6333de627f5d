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

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows_.RowCount() - rows_.FixedRows();
    }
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
        endResetModel();
    }

private:
    const GridRows& rows_;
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
    rows_.OnChange([this] { Refresh(); });
    Refresh();
}

TStringGrid::~TStringGrid()
{
    rows_.OnChange({});
}

void TStringGrid::setColCount(int count)
{
    rows_ = GridRows(count, rows_.RowCount());
    rows_.OnChange([this] { Refresh(); });
    Refresh();
}

void TStringGrid::setDefaultColWidth(int width)
{
    colWidth_ = width;
    Refresh();
}

void TStringGrid::setDefaultRowHeight(int height)
{
    rowHeight_ = height;
    Refresh();
}

void TStringGrid::Refresh()
{
    model_->Reset();
    horizontalHeader()->setVisible(rows_.FixedRows() > 0);
    horizontalHeader()->setFixedHeight(rowHeight_);
    horizontalHeader()->setDefaultSectionSize(colWidth_);
    verticalHeader()->setFixedWidth(colWidth_);
    verticalHeader()->setDefaultSectionSize(rowHeight_);
}
