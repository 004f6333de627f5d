// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/tstringgrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>

// Shows the cells of a GridRows below and right of its fixed row and
// column; the fixed ones are the view's headers, so they do not scroll. The
// rows are its own until it is given others to show, and it follows every
// change to them.
class GridRowsModel : public QAbstractTableModel {
public:
    explicit GridRowsModel(QObject* parent) : QAbstractTableModel(parent) { Listen(); }

    GridRows& Rows() { return *rows_; }
    const GridRows& Rows() const { return *rows_; }

    // A new column count starts the grid afresh: every cell is cleared and
    // the first row is fixed again.
    void SetColCount(int count)
    {
        beginResetModel();
        *rows_ = GridRows(count, rows_->RowCount());
        Listen();
        Reset();
    }

    // Rows that live elsewhere, or with nullptr its own again.
    void Show(GridRows* rows)
    {
        beginResetModel();
        rows_ = rows ? rows : &ownRows_;
        Listen();
        Reset();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows_->ColCount() - rows_->FixedCols();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const int col = index.column() + rows_->FixedCols();
        const int row = index.row() + fixedRows_;
        return QString::fromStdString(rows_->Cell(col, row));
    }
    QVariant headerData(int, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    void Listen()
    {
        rows_->OnChange([this](const GridRows::Change& change) { Follow(change); });
    }

    // Inside a reset: what the view is told from now on.
    void Reset()
    {
        shownRows_ = ShownRows();
        fixedRows_ = rows_->FixedRows();
        endResetModel();
    }

    // Tells the view only what a change touched, so that its scroll position
    // and the user's selection stay: a written cell is redrawn, rows are added
    // or taken at the end. Only a drop of FixedRows moves every cell; the
    // window never makes one (an entry always leaves a row below the fixed
    // one), but RowCount set to 1 does.
    void Follow(const GridRows::Change& change)
    {
        if (change.kind == GridRows::Change::Kind::Cell) {
            const QModelIndex cell = index(change.row - fixedRows_, change.col - rows_->FixedCols());
            if (cell.isValid())
                emit dataChanged(cell, cell, {Qt::DisplayRole});
            return;
        }
        if (rows_->FixedRows() != fixedRows_) {
            beginResetModel();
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

    int ShownRows() const { return rows_->RowCount() - rows_->FixedRows(); }

    GridRows ownRows_{4, 4};
    GridRows* rows_ = &ownRows_;
    // What the view was last told, so that a change can be told as a difference.
    int shownRows_ = ShownRows();
    int fixedRows_ = rows_->FixedRows();
};

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new GridRowsModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // FixedRows changes only with a reset.
    connect(model_, &QAbstractItemModel::modelReset, this, &TStringGrid::ShowFixedRow);
    ApplySizes();
}

GridRows& TStringGrid::Rows()
{
    return model_->Rows();
}

const GridRows& TStringGrid::Rows() const
{
    return model_->Rows();
}

void TStringGrid::ShowRows(GridRows* rows)
{
    model_->Show(rows);
}

void TStringGrid::setColCount(int count)
{
    model_->SetColCount(count);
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

// The fixed row is the column header: gone once FixedRows drops to 0.
void TStringGrid::ShowFixedRow()
{
    const bool shown = Rows().FixedRows() > 0;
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
