// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/db_grid.h"

#include "controls/data_source.h"
#include "controls/grid_cells.h"
#include "controls/kept_scroll_bar.h"
#include "store/data_set.h"

#include <QEvent>
#include <QHeaderView>

namespace hk {

// Shows a data set's rows as a list and keeps the selected row and the data set's current row the
// same in both directions. A move in the data set reaches selectCurrentRow through the model's
// currentRowChanged, and a row chosen in the view reaches moveDataSetTo through the selection
// model. following_ is set during the first so that it does not start the second. Row height,
// indicator width and selection colours are worked out again in changeEvent when the font or
// palette changes.
DbGrid::DbGrid(const QString& name, DataSource& source, QVector<GridColumn> columns, QWidget* parent)
    : QTableView(parent), source_(source),
      model_(new DataSetModel(source.dataSet(), std::move(columns), this)) {
    setObjectName(name);
    KeptScrollBar::keepPicturesOf(*this);
    setModel(model_);
    setItemDelegate(new GridCells(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The column widths were made for Tahoma; the Japanese faces that stand in
    // for it are wider, and a date must not lose its day to an ellipsis.
    QFont cells = font();
    cells.setStretch(QFont::SemiCondensed);
    setFont(cells);
    horizontalHeader()->setFont(cells); // the titles too: "前地点から" in 80 pixels

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Comes after setModel, since the header has no sections to resize until the model gives it
    // columns.
    applyColumnWidths();
    keepSelectionWhenInactive();
    sizeIndicatorAndRows();

    connect(model_, &DataSetModel::currentRowChanged, this, &DbGrid::selectCurrentRow);
    // This selection model was made by setModel above; another setModel call would bring a new one
    // without this connection.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DbGrid::moveDataSetTo);
    // The model sent its first currentRowChanged from its own constructor, before anything was
    // connected, so the starting row is selected here.
    selectCurrentRow();
}

void DbGrid::setColumnsResizable(bool resizable) {
    horizontalHeader()->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void DbGrid::setTitlesCentred(bool centred) {
    horizontalHeader()->setDefaultAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

void DbGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepSelectionWhenInactive();
    else if (event->type() == QEvent::FontChange)
        sizeIndicatorAndRows();
}

QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const bool toFirstOrLast = (action == MoveHome || action == MoveEnd) && (modifiers & Qt::ControlModifier);
    if (!toFirstOrLast || model_->rowCount() == 0)
        return QTableView::moveCursor(action, modifiers);
    // The table's own move also goes to the first or last column, which scrolls the
    // list sideways (to the memo); a whole row is selected, so a column in view serves.
    int column = currentIndex().column();
    // The column's left edge decides: in a viewport 300 pixels wide, a column starting at 250
    // counts as in view, one starting at -10 or 300 does not.
    const bool inView = column >= 0 && columnViewportPosition(column) >= 0 &&
                        columnViewportPosition(column) < viewport()->width();
    // columnAt gives -1 when no column lies at the left edge, which max turns into column 0.
    if (!inView)
        column = std::max(0, columnAt(0));
    return model_->index(action == MoveHome ? 0 : model_->rowCount() - 1, column);
}

void DbGrid::applyColumnWidths() {
    const QVector<GridColumn>& columns = model_->columns();
    for (int column = 0; column < columns.size(); ++column)
        setColumnWidth(column, columns[column].width);
}

void DbGrid::keepSelectionWhenInactive() {
    QPalette colours = palette();
    const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText = colours.color(QPalette::Active, QPalette::HighlightedText);
    // setPalette raises another PaletteChange, which leads back here through changeEvent; the
    // second pass finds the colours equal and stops.
    if (colours.color(QPalette::Inactive, QPalette::Highlight) == highlight &&
        colours.color(QPalette::Inactive, QPalette::HighlightedText) == highlightedText)
        return;
    colours.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, highlightedText);
    setPalette(colours);
}

void DbGrid::sizeIndicatorAndRows() {
    const QFontMetrics metrics = fontMetrics();
    verticalHeader()->setMinimumSectionSize(0);
    // A font 15 pixels high gives rows of 19 pixels.
    verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    verticalHeader()->setFixedWidth(
        metrics.horizontalAdvance(QString::fromUtf8(DataSetModel::kCurrentRowMark)) + 10);
}

void DbGrid::selectCurrentRow() {
    following_ = true;
    const int row = model_->currentRow();
    // Without a current row, as with a closed data set, both the selection and the current index
    // are dropped.
    if (row < 0) {
        selectionModel()->clear();
    } else {
        // Stays in the column the view was on, so following a move does not scroll sideways to the
        // first column. After a model reset the current index is invalid and column 0 is taken.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex target = model_->index(row, column);
        // The view scrolls a new current index into view, at once or when it is next shown.
        selectionModel()->setCurrentIndex(target,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    following_ = false;
}

void DbGrid::moveDataSetTo(const QModelIndex& current) {
    if (following_ || !current.isValid())
        return;
    DataSet& data = model_->dataSet();
    // A currentChanged sent by this move comes back through the model to selectCurrentRow, which
    // finds the row already current.
    if (data.isActive() && current.row() != data.currentRow())
        data.moveTo(current.row());
}

} // namespace hk
