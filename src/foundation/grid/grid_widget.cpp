/*
 * Gives windows a table whose row 0 and column 0 are the header cells, while the Qt view and model
 * indexes beneath count data cells from 0; the calls here translate between the two. Texts,
 * formats and colours are kept by the model. Column widths and hidden flags are remembered here as
 * well, so that they can be applied again when the number of columns changes. Header bars, corner
 * button and data cells share one cell painter. Frozen columns are a second view on the same model
 * and selection, laid over the first, and syncFrozenView brings it back into line with the main
 * view.
 */
#include "foundation/grid/grid_widget.h"

#include "foundation/grid/grid_tip_widget.h"
#include "foundation/grid/grid_view_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tn {

Grid::Grid(QWidget* parent) : QWidget(parent)
{
    m_model = new GridModel(this);
    m_view = new GridView(this);
    // Both header bars draw through this one function; they pass row 0 for a column header and
    // column 0 for a row header.
    auto paint = [this](QPainter& painter, const QRect& rect, int col, int row) {
        paintHeaderCell(painter, rect, col, row);
    };
    m_view->setHorizontalHeader(new GridHeader(Qt::Horizontal, paint, m_view));
    m_view->setVerticalHeader(new GridHeader(Qt::Vertical, paint, m_view));
    m_view->setModel(m_model);
    // A tip from the model comes first. If it gives one that is empty, cutText is not asked and
    // GridTip shows nothing, so an empty tip silences the cell.
    m_tip = new GridTip(m_view, [this](int col, int row) {
        std::optional<QString> tip = m_model->tipFor(col, row);
        return tip ? tip : cutText(col, row);
    });
    // The delegate keeps the address of m_painter, not a copy, so a painter set later reaches it
    // without a new delegate.
    m_view->setItemDelegate(new GridDelegate(this, &m_painter));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // GridDelegate's own quick text drawing works only without word wrap and without eliding; with
    // either it hands the cell back to the style.
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideNone);
    // A minimum of 0 lets columns and rows become as narrow as a window asks; the style's own
    // minimum would widen them.
    m_view->horizontalHeader()->setMinimumSectionSize(0);
    m_view->verticalHeader()->setMinimumSectionSize(0);
    m_view->verticalHeader()->setFixedWidth(30);
    // The row-header column exists before any setMaxCols.
    m_widths.assign(1, -1);
    m_hidden.assign(1, 0);
    m_model->setBaseFont(font());
    // The table view offers no accessor for its corner button, so it is found by type. eventFilter
    // then paints it as cell (0, 0).
    if (auto* corner = m_view->findChild<QAbstractButton*>())
        corner->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    connect(m_view, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.column() + 1, index.row() + 1); });
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { emit cellDoubleClicked(index.column() + 1, index.row() + 1); });
    // A click on a header bar reports 0 for the other coordinate: section 2 of the column headers
    // is cell (3, 0).
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit cellClicked(section + 1, 0); });
    connect(m_view->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit cellClicked(0, section + 1); });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit cellDoubleClicked(section + 1, 0); });
    connect(m_view->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit cellDoubleClicked(0, section + 1); });
    setColours(GridColours{});
}

Grid::~Grid() = default;

int Grid::maxRows() const { return m_model->maxRows(); }
void Grid::setMaxRows(int rows) { m_model->setMaxRows(rows); }
void Grid::replaceRows(GridTexts&& cells) { m_model->replaceRows(std::move(cells)); }
void Grid::replaceRows(int rows, std::unique_ptr<const GridCellSource> source)
{
    // Asked before the replacement, which can change both counts. More rows in the view than
    // maxRows counts means that old rows are still on show although the grid no longer counts
    // them.
    const bool stillShown = m_model->rowCount() > m_model->maxRows();
    m_model->replaceRows(rows, std::move(source));
    if (stillShown) {
        // As after the old rows' removal: the new rows come unselected, from the first one.
        m_view->clearSelection();
        m_view->scrollToTop();
    }
}
GridTexts Grid::exchangeRows(GridTexts&& cells) { return m_model->exchangeRows(std::move(cells)); }
GridTexts Grid::takeRows() { return m_model->takeRows(); }
GridTexts Grid::takeRowTexts() { return m_model->takeRowTexts(); }
std::unique_ptr<const GridCellSource> Grid::takeSource() { return m_model->takeSource(); }
std::unique_ptr<const GridCellSource> Grid::takeSourceKeepingRowsShown()
{
    return m_model->takeSourceKeepingRowsShown();
}
int Grid::maxCols() const { return m_model->maxCols(); }

// Both lists get one entry more than there are data columns, for column 0: 5 columns give 6
// entries, and a negative count is taken as 0 and gives 1. New entries start with no width set
// (-1) and shown; entries cut off are forgotten, so a column added again later starts afresh.
void Grid::setMaxCols(int cols)
{
    m_model->setMaxCols(cols);
    m_widths.resize(size_t(std::max(0, cols) + 1), -1);
    m_hidden.resize(size_t(std::max(0, cols) + 1), 0);
    applyColumnGeometry();
}

// Hands the remembered widths and hidden flags to the header bars again. A width of -1 is skipped,
// which leaves the bar's present size alone.
void Grid::applyColumnGeometry()
{
    for (int col = 0; hasColumn(col); ++col) {
        if (m_widths[size_t(col)] >= 0)
            setColWidth(col, m_widths[size_t(col)]);
        setColHidden(col, m_hidden[size_t(col)]);
    }
}

QString Grid::text(int col, int row) const { return m_model->text(col, row); }
QStringView Grid::textView(int col, int row) const { return m_model->textView(col, row); }
void Grid::setText(int col, int row, const QString& text) { m_model->setText(col, row, text); }

std::optional<int> Grid::checkValue(int col, int row) const
{
    return checkValueOf(m_model->text(col, row));
}

std::vector<int> Grid::rowsCheckedIn(int col) const
{
    return m_model->rowsCheckedIn(col);
}

// The value is kept as the cell's text, which is what checkValue reads back. A value such as 2
// gets a string made for it.
void Grid::setCheckValue(int col, int row, int value)
{
    // The two usual values share one text: a list of many ticked rows keeps no string per tick.
    static const QString texts[] = {QStringLiteral("0"), QStringLiteral("1")};
    setText(col, row, value == 0 || value == 1 ? texts[value] : QString::number(value));
}

GridBlock Grid::block(int col1, int row1, int col2, int row2) const { return m_model->block(col1, row1, col2, row2); }
void Grid::setBlock(int col, int row, const GridBlock& block) { m_model->setBlock(col, row, block); }
void Grid::setBlock(int col, int row, GridBlock&& block) { m_model->setBlock(col, row, std::move(block)); }
void Grid::setRowTexts(int first, int count, const GridModel::RowTexts& rowTexts)
{
    m_model->setRowTexts(first, count, rowTexts);
}
void Grid::editRowTexts(int first, int count, const GridModel::RowTextsEdit& edit)
{
    m_model->editRowTexts(first, count, edit);
}

// Puts the cells on the clipboard as lines of fields with tabs between them. The line break stands
// between lines and not after the last: the rows a, b and c, d become a TAB b CR LF c TAB d.
void Grid::copyToClipboard(int col1, int row1, int col2, int row2) const
{
    const GridBlock cells = block(col1, row1, col2, row2);
    QStringList lines;
    for (int r = 0; r < cells.rows; ++r) {
        QStringList fields;
        for (int c = 0; c < cells.cols; ++c)
            fields << cells.at(c, r);
        lines << fields.join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

GridCellType Grid::cellType(int col, int row) const { return m_model->cellType(col, row); }

void Grid::setCellType(int col, int row, GridCellType type)
{
    m_model->setCellType(col, row, type);
    // Header cells are drawn by the two bars and have no index in the view, so the bars are
    // repainted here; data cells are left to the model.
    if (row == 0 || col == 0) {
        m_view->horizontalHeader()->viewport()->update();
        m_view->verticalHeader()->viewport()->update();
    }
}

void Grid::setAlignment(int col, Qt::Alignment alignment) { m_model->setAlignment(col, alignment); }
Qt::Alignment Grid::alignment(int col) const { return m_model->alignment(col); }
void Grid::setNumberFormat(int col, int decimals, bool thousands) { m_model->setNumberFormat(col, decimals, thousands); }
void Grid::setComboItems(int col, const QStringList& items) { m_model->setComboItems(col, items); }
QColor Grid::textColour(int col, int row) const { return m_model->textColour(col, row); }
void Grid::setTextColour(int col, int row, const QColor& colour) { m_model->setTextColour(col, row, colour); }
QColor Grid::backColour(int col, int row) const { return m_model->backColour(col, row); }
void Grid::setBackColour(int col, int row, const QColor& colour) { m_model->setBackColour(col, row, colour); }
void Grid::setFontSize(int col, int row, int pointSize) { m_model->setFontSize(col, row, pointSize); }
int Grid::fontSize(int col, int row) const { return m_model->fontSize(col, row); }

// An invalid colour leaves the palette's present one in place, even one set by an earlier call.
// The grey area goes in as Base, which GridHeader also reads to fill the space past the last
// column.
void Grid::setColours(const GridColours& colours)
{
    m_model->setColours(colours);
    QPalette palette = m_view->palette();
    // The disabled group is left out, so a disabled grid keeps the usual disabled colours, which
    // GridDelegate relies on for its texts.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        if (colours.selectionBack.isValid())
            palette.setColor(group, QPalette::Highlight, colours.selectionBack);
        if (colours.selectionFore.isValid())
            palette.setColor(group, QPalette::HighlightedText, colours.selectionFore);
        if (colours.greyArea.isValid())
            palette.setColor(group, QPalette::Base, colours.greyArea);
        if (colours.gridLines.isValid())
            palette.setColor(group, QPalette::Mid, colours.gridLines);
    }
    m_view->setPalette(palette);
    m_view->horizontalHeader()->viewport()->update();
    m_view->verticalHeader()->viewport()->update();
}

GridColours Grid::colours() const { return m_model->colours(); }

// The sizes of the lists are tested as well as the model's count because setMaxCols changes the
// model first; a call made from one of the model's signals could otherwise index past a list that
// has not grown yet.
bool Grid::hasColumn(int col) const
{
    return col >= 0 && col <= maxCols() && size_t(col) < m_widths.size() && size_t(col) < m_hidden.size();
}

void Grid::setColWidth(int col, int pixels)
{
    if (!hasColumn(col))
        return;
    // Remembered before it is applied, for applyColumnGeometry to use after the next setMaxCols.
    m_widths[size_t(col)] = pixels;
    if (col == 0)
        m_view->verticalHeader()->setFixedWidth(pixels);
    else
        m_view->horizontalHeader()->resizeSection(col - 1, pixels);
    syncFrozenView();
}

// Read from the bars and not from m_widths, which holds -1 for a column that was never given a
// width. A hidden data column gives 0, as its section has no size while hidden.
int Grid::colWidth(int col) const
{
    if (!hasColumn(col))
        return 0;
    if (col == 0)
        return m_view->verticalHeader()->width();
    return m_view->horizontalHeader()->sectionSize(col - 1);
}

void Grid::setColHidden(int col, bool hidden)
{
    if (!hasColumn(col))
        return;
    // A column that stays as it is changes nothing: the frozen view is not laid out again.
    const bool shownAsAsked = col == 0 ? m_view->verticalHeader()->isHidden() == hidden
                                       : m_view->isColumnHidden(col - 1) == hidden;
    // The remembered flag and the view must both agree before the call is skipped; if only the
    // flag matches, the view is set again.
    if (bool(m_hidden[size_t(col)]) == hidden && shownAsAsked)
        return;
    m_hidden[size_t(col)] = hidden;
    if (col == 0)
        m_view->verticalHeader()->setVisible(!hidden);
    else
        m_view->setColumnHidden(col - 1, hidden);
    syncFrozenView();
}

// The second view is built on the first positive count and kept from then on: later calls only
// change how many columns it shows, and 0 or less hides it.
void Grid::setFrozenCols(int count)
{
    m_frozenCols = std::max(0, count);
    if (m_frozenCols > 0 && !m_frozen) {
        // A second view over the same model and selection, laid over the leading columns of the
        // main one and scrolled up and down with it, never sideways.
        m_frozen = new GridView(m_view);
        m_frozen->setObjectName(QStringLiteral("frozenColumns"));
        m_view->setCoveredBy(m_frozen);
        auto paint = [this](QPainter& painter, const QRect& rect, int col, int row) {
            paintHeaderCell(painter, rect, col, row);
        };
        m_frozen->setHorizontalHeader(new GridHeader(Qt::Horizontal, paint, m_frozen));
        m_frozen->setModel(m_model);
        // Must come after setModel, which gives the view a selection model of its own. Sharing the
        // main view's makes a row chosen in either view show as chosen in both.
        m_frozen->setSelectionModel(m_view->selectionModel());
        m_frozen->setItemDelegate(new GridDelegate(this, &m_painter));
        m_frozen->verticalHeader()->hide();
        m_frozen->verticalHeader()->setMinimumSectionSize(0);
        m_frozen->horizontalHeader()->setMinimumSectionSize(0);
        // Keyboard focus stays with the main view, whose current cell is also this view's.
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setFrameShape(QFrame::NoFrame);
        m_frozen->setWordWrap(false);
        m_frozen->setTextElideMode(Qt::ElideNone);
        // The two scroll bars drive each other, so a wheel turn over the frozen columns moves the
        // main view too. This comes to rest because a slider signals only when its value really
        // changes.
        connect(m_view->verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, m_view->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(m_view->verticalHeader(), &QHeaderView::sectionResized, m_frozen,
                [this](int logical, int, int size) { m_frozen->setRowHeight(logical, size); });
        connect(m_frozen, &QTableView::clicked, this,
                [this](const QModelIndex& index) { emit cellClicked(index.column() + 1, index.row() + 1); });
        connect(m_frozen, &QTableView::doubleClicked, this,
                [this](const QModelIndex& index) { emit cellDoubleClicked(index.column() + 1, index.row() + 1); });
        connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int section) { emit cellClicked(section + 1, 0); });
        connect(m_frozen->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int section) { emit cellDoubleClicked(section + 1, 0); });
        // New columns would appear in the frozen view as shown, so it is synced to hide those past
        // the frozen count. These connections are made after setModel, so the views have taken the
        // change in by the time the sync runs.
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncFrozenView(); });
        connect(m_model, &QAbstractItemModel::columnsInserted, this, [this] { syncFrozenView(); });
        m_view->viewport()->installEventFilter(this);
        // sectionResized tells only of later changes, so the heights the rows already have are
        // copied once.
        for (int r = 0; r < m_view->verticalHeader()->count(); ++r)
            m_frozen->setRowHeight(r, m_view->verticalHeader()->sectionSize(r));
    }
    syncFrozenView();
}

// Copies the main view's settings, column widths and scroll position to the frozen view and places
// it over the leading columns. It does nothing until setFrozenCols has built that view, so the
// setters can call it freely.
void Grid::syncFrozenView()
{
    if (!m_frozen)
        return;
    if (m_frozenCols == 0) {
        m_frozen->hide();
        return;
    }
    m_frozen->setSelectionBehavior(m_view->selectionBehavior());
    m_frozen->setEditTriggers(m_view->editTriggers());
    m_frozen->setPalette(m_view->palette());
    m_frozen->setFont(m_view->font());
    // Single rows follow through sectionResized; the default covers rows added later.
    QHeaderView* mainRows = m_view->verticalHeader();
    m_frozen->verticalHeader()->setDefaultSectionSize(mainRows->defaultSectionSize());
    m_frozen->horizontalHeader()->setFixedHeight(m_view->horizontalHeader()->height());
    int width = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // c counts from 0 and covers columns 1 to m_frozenCols. A hidden column still uses up its
        // place: with 2 frozen and column 2 hidden, only column 1 is shown here.
        const bool shown = c < m_frozenCols && !m_view->isColumnHidden(c);
        m_frozen->setColumnHidden(c, !shown);
        if (shown) {
            m_frozen->setColumnWidth(c, m_view->columnWidth(c));
            width += m_view->columnWidth(c);
        }
    }
    const int frame = m_view->frameWidth();
    // The overlay begins where the main view's first column does when not scrolled sideways: a
    // frame of 1 and row headers 30 wide put it at x = 31. Columns of 80 and 60 make it 140 wide.
    // Its height takes in the header bar because it has one of its own.
    const int left = frame + (mainRows->isVisible() ? mainRows->width() : 0);
    m_frozen->setGeometry(left, frame, width, m_view->viewport()->height() + m_view->horizontalHeader()->height());
    m_frozen->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
    m_frozen->setVisible(width > 0);
    m_frozen->raise();
}

bool Grid::isColHidden(int col) const
{
    return hasColumn(col) && m_hidden[size_t(col)];
}

// Row 0 is the height of the column header bar. GridAll sets the default that later rows take and
// then resizes just the rows that still differ; a row past maxRows is ignored.
void Grid::setRowHeight(int row, int pixels)
{
    QHeaderView* rows = m_view->verticalHeader();
    if (row == GridAll) {
        rows->setDefaultSectionSize(pixels);
        for (int r = 0; r < rows->count(); ++r)
            if (rows->sectionSize(r) != pixels)
                rows->resizeSection(r, pixels);
    } else if (row == 0) {
        m_view->horizontalHeader()->setFixedHeight(pixels);
    } else if (row <= maxRows()) {
        rows->resizeSection(row - 1, pixels);
    }
    syncFrozenView();
}

int Grid::rowHeight(int row) const
{
    if (row == 0)
        return m_view->horizontalHeader()->height();
    if (row == GridAll)
        return m_view->verticalHeader()->defaultSectionSize();
    return m_view->verticalHeader()->sectionSize(row - 1);
}

void Grid::setScrollBars(bool shown)
{
    const auto policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_view->setHorizontalScrollBarPolicy(policy);
    m_view->setVerticalScrollBarPolicy(policy);
}

// Returns the widget that really draws the cell together with the cell's rectangle in that
// widget's coordinates, so callers must use the two as a pair. A position outside the grid gives
// an empty area.
GridCellArea Grid::cellArea(int col, int row) const
{
    if (col < 0 || row < 0 || col > maxCols() || row > maxRows())
        return {};
    QHeaderView* cols = m_view->horizontalHeader();
    QHeaderView* rows = m_view->verticalHeader();
    if (row == 0 && col == 0) {
        if (auto* corner = m_view->findChild<QAbstractButton*>(); corner && corner->isVisible())
            return {corner, corner->rect()};
        // With no corner button on show, the corner is the place where the two bars would meet,
        // measured in the view itself.
        return {m_view, QRect(0, 0, rows->width(), cols->height())};
    }
    // Asked before the main view's cases, because a frozen column also has a place in the main
    // view, beneath the overlay.
    if (isFrozen(col) && m_frozen->isVisible()) {
        QHeaderView* frozenCols = m_frozen->horizontalHeader();
        if (row == 0)
            return {frozenCols->viewport(), QRect(frozenCols->sectionViewportPosition(col - 1), 0,
                                                  frozenCols->sectionSize(col - 1), frozenCols->height())};
        return {m_frozen->viewport(), m_frozen->visualRect(m_model->index(row - 1, col - 1))};
    }
    if (row == 0)
        return {cols->viewport(), QRect(cols->sectionViewportPosition(col - 1), 0, cols->sectionSize(col - 1), cols->height())};
    if (col == 0)
        return {rows->viewport(), QRect(0, rows->sectionViewportPosition(row - 1), rows->width(), rows->sectionSize(row - 1))};
    return {m_view->viewport(), m_view->visualRect(m_model->index(row - 1, col - 1))};
}

void Grid::setRowNumbers(bool on)
{
    m_model->setRowNumbers(on);
    m_view->verticalHeader()->viewport()->update();
}

void Grid::setRowSelection(bool wholeRows)
{
    m_view->setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    syncFrozenView();
}

// Returns 0 when nothing is selected, which cannot be mistaken for a data row since those start at
// 1.
int Grid::selectedRow() const
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 0 : selected.first().row() + 1;
}

// A row outside 1 to maxRows, such as 0, clears the selection.
void Grid::selectRow(int row)
{
    if (row < 1 || row > maxRows()) {
        m_view->clearSelection();
        return;
    }
    m_view->selectRow(row - 1);
}

int Grid::activeRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Moves the current cell and leaves the selection as it is, so activeRow and selectedRow may
// differ afterwards. The column is kept; with no current cell its column is -1, which becomes the
// first one.
void Grid::setActiveRow(int row)
{
    if (row < 1 || row > maxRows() || maxCols() < 1)
        return;
    const int col = std::max(0, m_view->currentIndex().column());
    m_view->selectionModel()->setCurrentIndex(m_model->index(row - 1, col), QItemSelectionModel::NoUpdate);
}

void Grid::setActiveCell(int col, int row)
{
    if (row < 1 || row > maxRows() || col < 1 || col > maxCols())
        return;
    m_view->selectionModel()->setCurrentIndex(m_model->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
}

void Grid::sortRows(std::initializer_list<GridSortKey> keys)
{
    m_model->sortRows(std::span<const GridSortKey>(keys.begin(), keys.size()));
}

// With an empty painter, owner-drawn cells are drawn like ordinary ones.
void Grid::setCellPainter(CellPainter painter)
{
    m_painter = std::move(painter);
    m_view->viewport()->update();
}

void Grid::setTipHandler(TipHandler handler) { m_model->setTipHandler(std::move(handler)); }

void Grid::setTipStyle(const QFont& font, const QColor& back, const QColor& fore)
{
    m_tip->setStyle(font, back, fore);
}

void Grid::setTipDelay(int ms)
{
    m_tip->setDelay(ms);
}

void Grid::commitEditing() { m_view->commitEditing(); }

// Calls are not counted: after two calls with false, a single true turns painting on again.
void Grid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    // On resuming, the model is released while the viewports are still shut, so what it reports
    // then is painted together when they open.
    m_model->setSuspended(!on);
    // Only the cells stop painting. The header bars and scroll bars repaint themselves when
    // they change, and the model tells the bars of a change on resume; turned off and on again
    // as a whole, the view and everything in it would repaint, the page's ground beneath it
    // included, after every fill.
    for (GridView* view : {m_view, m_frozen}) {
        if (view)
            view->viewport()->setUpdatesEnabled(on);
    }
}

bool Grid::redraw() const { return m_redraw; }
QTableView* Grid::view() const { return m_view; }
GridModel* Grid::model() const { return m_model; }

// Draws one header cell for the bars of both views and for the corner. An owner-drawn cell is left
// wholly to the window's painter, ground and lines included.
void Grid::paintHeaderCell(QPainter& painter, const QRect& rect, int col, int row) const
{
    if (cellType(col, row) == GridCellType::OwnerDrawn && m_painter) {
        m_painter(painter, rect, col, row);
        return;
    }
    const GridColours& colours = m_model->colours();
    painter.fillRect(rect, colours.headerBack.isValid() ? colours.headerBack : palette().color(QPalette::Button));
    const QColor line = colours.gridLines.isValid() ? colours.gridLines : palette().color(QPalette::Mid);
    painter.setPen(line);
    // Only the right and bottom edges are drawn, as the neighbours before supply the other two.
    // Both lines lie inside the cell: one 80 wide from x = 0 has its right line at x = 79.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(colours.headerFore.isValid() ? colours.headerFore : palette().color(QPalette::ButtonText));
    painter.setFont(m_model->cellFont(col, row));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, m_model->displayText(col, row));
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    // The overlay's height is taken from the main viewport, so it must follow each resize. The
    // event itself goes on to the viewport.
    if (m_frozen && watched == m_view->viewport() && event->type() == QEvent::Resize)
        syncFrozenView();
    // The corner cell (column 0, row 0) is the view's corner button.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_view->findChild<QAbstractButton*>())
        emit cellDoubleClicked(0, 0);
    if (event->type() == QEvent::Paint && watched == m_view->findChild<QAbstractButton*>()) {
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        paintHeaderCell(painter, corner->rect(), 0, 0);
        // Stops the button from painting its own face over the header cell.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Grid::setFitText(int col, bool on) { m_model->setFitText(col, on); }
void Grid::setFitText(int col, const GridFit& fit) { m_model->setFitText(col, fit); }

// Fits the text to the cell's present size with the same function GridDelegate paints with, so its
// cut flag tells of what is on screen. The answer changes with the column width and row height.
GridFittedText Grid::fittedText(int col, int row) const
{
    const GridCellArea area = cellArea(col, row);
    return fitCellText(m_model->displayText(col, row), m_model->cellFont(col, row), area.rect.size(), m_model->fitting(col));
}

// Gives the whole text when the cell cannot show all of it, and nothing otherwise; the tip falls
// back on it. Header cells, blank texts and cells that show a box, a picture or the window's own
// drawing give nothing.
std::optional<QString> Grid::cutText(int col, int row) const
{
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows())
        return std::nullopt;
    const GridCellType type = cellType(col, row);
    if (type == GridCellType::CheckBox || type == GridCellType::Picture || type == GridCellType::OwnerDrawn)
        return std::nullopt;
    const QString text = m_model->displayText(col, row);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (m_model->fitText(col)) {
        return fittedText(col, row).cut ? std::optional<QString>(text) : std::nullopt;
    }
    // Any other cell shows its text on its lines from the style's text margin on, clipped at
    // the cell's edges.
    const QRect rect = cellArea(col, row).rect;
    // The same margin GridDelegate's plain drawing leaves on either side of the text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
    const QFontMetrics metrics(m_model->cellFont(col, row));
    // Carriage returns are dropped first, so a CR LF counts as one break and adds nothing to the
    // measured width.
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // The last line needs no leading below it: two lines at a spacing of 15 with a leading of 1
    // fit in 29 pixels and are cut at 28. A single line is judged by width alone: with a margin of
    // 3, a cell 80 wide has room for 74 pixels of text.
    const bool cut = (lines.size() > 1 && lines.size() * metrics.lineSpacing() > rect.height() + metrics.leading())
                     || std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
                            return metrics.horizontalAdvance(line) > rect.width() - 2 * margin;
                        });
    return cut ? std::optional<QString>(text) : std::nullopt;
}

} // namespace tn
