/*
 * Holds a grid's texts and formats for Qt views, in flat arrays laid out row by row with m_cols +
 * 1 cells to a row, where row 0 and column 0 are the headers. Texts may come from a source:
 * cellText() asks it at the first read of a cell and marks the cell in m_made, and cellToWrite()
 * marks a written cell so that the source cannot replace it. Changes run through cellsChanged(),
 * which turns grid coordinates into Qt's and, while suspended, only notes what to announce later.
 * Formats fall back from cell to column to grid, and a per-cell array stays empty until it is
 * used. Work that moves cells about settles the source first, as the source answers by row and
 * column number.
 */
#include "foundation/grid/grid_model.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <type_traits>
#include <utility>

namespace tn {

namespace {

// A per-cell colour is stored with full alpha; 0 means "not set".
QRgb packColour(const QColor& colour) { return colour.isValid() ? (colour.rgb() | 0xFF000000u) : 0u; }
// Opaque black packs to 0xFF000000 and so differs from the unset 0, which comes back as an invalid
// colour: the callers take that as "look further".
QColor unpackColour(QRgb value) { return value ? QColor::fromRgb(value) : QColor(); }

// Moves the cells to the same column and row at a new row width; new columns get fill and columns
// beyond the new count are lost. From 2 columns to 3, the cell at column 1, row 1 goes from index
// 1 * 3 + 1 = 4 to 1 * 4 + 1 = 5. An array not in use stays empty.
template <typename T, typename Allocator>
void relayout(std::vector<T, Allocator>& cells, int oldCols, int newCols, int rows, T fill)
{
    if (cells.empty())
        return;
    std::vector<T, Allocator> out(size_t(rows + 1) * size_t(newCols + 1), fill);
    const int keep = std::min(oldCols, newCols);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= keep; ++c)
            out[size_t(r) * size_t(newCols + 1) + size_t(c)] = std::move(cells[size_t(r) * size_t(oldCols + 1) + size_t(c)]);
    cells.swap(out);
}

} // namespace

// The header column and the corner cell exist from the start, so column 0 has a format and a text
// even in a grid without rows or columns.
GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_columns.resize(1);
    m_columns[0].alignment = Qt::AlignCenter;
    m_text.resize(1);
}

// Runs fn over one cell, a row, a column or the whole grid, then announces the range once. GridAll
// starts at 1, so it leaves the header cells out. A range that is empty or reaches outside the
// grid does nothing at all, rather than being cut to fit.
template <typename Fn>
void GridModel::forCells(int col, int row, Fn fn)
{
    const int c1 = col == GridAll ? 1 : col, c2 = col == GridAll ? m_cols : col;
    const int r1 = row == GridAll ? 1 : row, r2 = row == GridAll ? m_rows : row;
    if (c1 < 0 || r1 < 0 || c2 > m_cols || r2 > m_rows || c1 > c2 || r1 > r2)
        return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            fn(c, r);
    cellsChanged(c1, r1, c2, r2);
}

// Takes an inclusive range in grid coordinates, headers included, and tells the views in Qt's,
// which are one less. Columns 0 to 3 of rows 1 to 5 become vertical header sections 0 to 4 and the
// cells from index(0, 0) to index(4, 2).
void GridModel::cellsChanged(int col1, int row1, int col2, int row2)
{
    if (m_suspended) {
        // Each part is announced on resume only where it changed: a header bar told of a change
        // repaints itself whole, and most fills leave the column headers as they were.
        m_dirtyColumnHeaders = m_dirtyColumnHeaders || row1 == 0;
        m_dirtyRowHeaders = m_dirtyRowHeaders || (col1 == 0 && row2 > 0);
        m_dirtyCells = m_dirtyCells || (std::max(1, col1) <= col2 && std::max(1, row1) <= row2);
        return;
    }
    if (row1 == 0 || col1 == 0) {
        if (row1 == 0)
            emit headerDataChanged(Qt::Horizontal, std::max(0, col1 - 1), std::max(0, col2 - 1));
        if (col1 == 0 && row2 > 0)
            emit headerDataChanged(Qt::Vertical, std::max(0, row1 - 1), row2 - 1);
    }
    const int c1 = std::max(1, col1), r1 = std::max(1, row1);
    if (c1 <= col2 && r1 <= row2)
        emit dataChanged(index(r1 - 1, c1 - 1), index(row2 - 1, col2 - 1));
}

// m_cells is the grid's size; m_text may be longer. Shrinking empties the texts let go but keeps
// their slots, so growing again within the old size needs no new room. This rests on the slots
// past m_cells being empty.
void GridModel::resizeCells(size_t cells)
{
    if (cells < m_cells)
        clearTexts(cells);
    else if (cells > m_text.size())
        m_text.resize(cells);
    m_cells = cells;
    resizeFormats(cells);
}

// Empties the texts from an index up to m_cells, in three stretches: the header row, the source's
// rows, and the rows behind those. It reads m_sourceRows, m_made and m_cols, so it has to run
// while they still describe the old cells.
void GridModel::clearTexts(size_t from)
{
    // The source's rows hold a text only in the cells made or written: those are found by their
    // bits, the others (the header row, rows of texts) are gone through.
    const size_t width = size_t(m_cols + 1);
    const size_t sourceEnd = m_sourceRows > 0 ? std::min(m_cells, size_t(m_sourceRows + 1) * width) : 0;
    const size_t sourceBegin = std::max(from, width);
    for (size_t index = from; index < std::min(width, m_cells); ++index)
        m_text[index] = QString();
    if (sourceBegin < sourceEnd) {
        for (size_t word = sourceBegin / 64; word <= (sourceEnd - 1) / 64; ++word) {
            // Takes the set bits of a word from the lowest up: bits & (bits - 1) drops the one
            // just handled. Bit 5 of word 1 is cell 1 * 64 + 5 = 69.
            for (quint64 bits = m_made[word]; bits != 0; bits &= bits - 1) {
                const size_t index = word * 64 + size_t(std::countr_zero(bits));
                // The first and last word may also hold bits of cells outside the stretch, which
                // must keep their texts.
                if (index >= sourceBegin && index < sourceEnd)
                    m_text[index] = QString();
            }
        }
    }
    // Without a source sourceEnd is 0, and width keeps this loop behind the header row handled
    // above.
    for (size_t index = std::max(from, std::max(sourceEnd, width)); index < m_cells; ++index)
        m_text[index] = QString();
}

// Cuts the spare slots off. Needed before the vector itself is handed out, laid out anew or
// sorted, where its size is taken for the grid's.
void GridModel::trimTexts()
{
    m_text.resize(m_cells);
}

namespace {

// A per-cell format in use grows with the texts: when its own room is too small, into the room
// the texts came in (a long list's, made ready with them), and ready at once.
template <typename T>
void resizeWith(RoomVector<T>& formats, size_t cells, T fill, const RoomAllocator<char>& room)
{
    if (formats.empty())
        return;
    reserveInRoom(formats, cells, room);
    formats.resize(cells, fill);
}

} // namespace

// Brings the formats in use to the new size, with new cells unset: -1 for a type, 0 for a colour
// or size. A format not in use stays empty, which the getters read as unset throughout.
void GridModel::resizeFormats(size_t cells)
{
    const RoomAllocator<char> room(m_text.get_allocator());
    resizeWith(m_type, cells, qint8(-1), room);
    resizeWith(m_fore, cells, QRgb(0), room);
    resizeWith(m_back, cells, QRgb(0), room);
    resizeWith(m_size, cells, qint16(0), room);
}

void GridModel::setMaxRows(int rows)
{
    // Rows the views still show without cells behind them go first; otherwise the ranges announced
    // below would not start from the count the views know.
    releaseShownRows();
    rows = std::max(0, rows);
    if (rows == m_rows)
        return;
    const size_t cells = size_t(rows + 1) * size_t(m_cols + 1);
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        resizeCells(cells);
        m_rows = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        // Has to come before m_sourceRows is lowered: clearTexts() finds the made texts of the
        // rows let go by the old row count and bits.
        resizeCells(cells);  // the header row keeps its own formats
        // Rows added again later start empty, not with the source's texts.
        m_sourceRows = std::min(m_sourceRows, rows);
        if (m_sourceRows == 0)
            dropSource();
        endRemoveRows();
    }
}

// Although const, a first read fills the cell: the source's text is stored in m_text and the cell
// marked, so the source is asked once. The row test stands first because m_sourceCols is empty
// without a source, and m_sourceRows is then 0.
const QString& GridModel::cellText(int col, int row) const
{
    const size_t index = cellIndex(col, row);
    if (row >= 1 && row <= m_sourceRows && m_sourceCols[size_t(col)] && !made(index)) {
        m_text[index] = m_source->text(col, row);
        markMade(index);
    }
    return m_text[index];
}

// Marks the cell before its text is written, or the next read would put the source's text over it.
// The source's text is not fetched here: a caller that wants the old text must call cellText()
// first.
QString& GridModel::cellToWrite(int col, int row)
{
    const size_t index = cellIndex(col, row);
    if (row >= 1 && row <= m_sourceRows)
        markMade(index);
    return m_text[index];
}

// Makes all texts and colours still left to the source, then lets it go, so that the arrays alone
// hold the grid. Costly for a long list, as it visits each cell of the source's rows; without a
// source it does nothing.
void GridModel::settleSource()
{
    for (int row = 1; row <= m_sourceRows; ++row) {
        for (int col = 0; col <= m_cols; ++col) {
            cellText(col, row);
            // The rows' colours become the cells' own, under those the window set.
            const QColor colour = m_sourceColours[size_t(col)] ? m_source->textColour(col, row) : QColor();
            if (!colour.isValid() || (!m_fore.empty() && m_fore[cellIndex(col, row)]))
                continue;
            if (m_fore.empty())
                m_fore.assign(m_cells, 0);
            m_fore[cellIndex(col, row)] = packColour(colour);
        }
    }
    dropSource();
}

// Forgets the source and its bookkeeping together, since the bits mean nothing without it. Texts
// already made stay in m_text; cells never read are left empty.
void GridModel::dropSource()
{
    m_source.reset();
    m_sourceRows = 0;
    m_sourceCols.clear();
    m_sourceColours.clear();
    m_made.clear();
}

// Replaces the data rows by rows whose texts the source gives when read. If the old rows were
// taken with takeSourceKeepingRowsShown(), the views hear just the difference in row count: from
// 50 shown to 60 new rows, an insert of rows 50 to 59, then a change of the texts.
void GridModel::replaceRows(int rows, std::unique_ptr<const GridCellSource> source)
{
    rows = std::max(0, rows);
    // Set to 0 before takeSource(), which would otherwise announce the shown rows as removed.
    const int shown = std::exchange(m_shownRows, 0);
    takeSource(); // the old rows go, their texts let go unread
    if (rows == 0 && shown == 0)
        return;
    const size_t width = size_t(m_cols + 1);
    // Must run after resizeCells(), as the bits are sized by m_cells, one for each cell in words
    // of 64: 130 cells need (130 + 63) / 64 = 3 words. It leaves the grid without a source when
    // none was given or there are no rows.
    const auto adopt = [&] {
        if (!source || rows == 0)
            return;
        m_sourceCols.assign(width, false);
        for (int col = 0; col <= m_cols; ++col)
            m_sourceCols[size_t(col)] = source->gives(col);
        m_sourceColours.assign(width, true);
        m_made.assign((m_cells + 63) / 64, 0);
        m_source = std::move(source);
        m_sourceRows = rows;
    };
    if (shown == 0) {
        beginInsertRows({}, 0, rows - 1);
        resizeCells(size_t(rows + 1) * width);
        adopt();
        m_rows = rows;
        endInsertRows();
        return;
    }
    // The views are told only of the rows that come or go beyond those they show, then of the
    // new texts of every row, once painting is on again.
    m_shownRows = shown;
    if (rows > shown)
        beginInsertRows({}, shown, rows - 1);
    else if (rows < shown)
        beginRemoveRows({}, rows, shown - 1);
    resizeCells(size_t(rows + 1) * width);
    m_rows = rows;
    m_shownRows = 0;
    if (rows > shown)
        endInsertRows();
    else if (rows < shown)
        endRemoveRows();
    adopt();
    // Numbered rows keep their numbers: their header bar is left as it stands.
    const bool headersChange = !m_rowNumbers || (m_source && m_sourceCols[0]);
    if (rows > 0)
        cellsChanged(headersChange ? 0 : 1, 1, m_cols, rows);
}

// Gives the emptied vector back for its capacity, to be filled again. Dropping the source first
// spares settleSource(), further down this path, from making texts that are cleared at once.
GridTexts GridModel::takeRows()
{
    // The room goes out emptied: texts never made need not be.
    dropSource();
    GridTexts room = takeRowTexts();
    room.clear();
    return room;
}

// Removes the data rows and hands the source to the caller, or null if there was none. The rows go
// first, while the bits of the made texts are still there to clear them by.
std::unique_ptr<const GridCellSource> GridModel::takeSource()
{
    releaseShownRows();
    const size_t width = size_t(m_cols + 1);
    if (m_rows > 0) {
        beginRemoveRows({}, 0, m_rows - 1);
        m_rows = 0;
        resizeCells(width); // the header row keeps its texts and formats
        endRemoveRows();
    }
    std::unique_ptr<const GridCellSource> source = std::move(m_source);
    dropSource();
    return source;
}

// Lets the rows' cells go while rowCount() still reports them, so the views keep their scroll
// range until replaceRows() brings new ones.
std::unique_ptr<const GridCellSource> GridModel::takeSourceKeepingRowsShown()
{
    // The rows go as takeSource() lets them go, untold.
    m_shownRows = std::max(m_rows, m_shownRows);
    m_rows = 0;
    resizeCells(size_t(m_cols + 1)); // the header row keeps its texts and formats
    std::unique_ptr<const GridCellSource> source = std::move(m_source);
    dropSource();
    return source;
}

// Tells the views that the rows shown without cells are gone. While m_shownRows is set m_rows is
// 0, so rowCount() drops to 0 here.
void GridModel::releaseShownRows()
{
    if (m_shownRows == 0)
        return;
    beginRemoveRows({}, 0, m_shownRows - 1);
    m_shownRows = 0;
    endRemoveRows();
}

// The vector given back starts with an emptied header row, and the first data row follows at index
// m_cols + 1. A grid without data rows gives an empty vector instead.
GridTexts GridModel::takeRowTexts()
{
    if (m_rows == 0)
        return {};
    return exchangeRows({});
}

void GridModel::replaceRows(GridTexts&& cells)
{
    dropSource();  // the old texts are let go unread
    exchangeRows(std::move(cells));
}

// Swaps the whole text vector for cells, without copying texts, and returns the old one. Both hold
// a header row first; the header texts move across into the new vector, over whatever its first
// row held. Formats of the old data rows are lost, those of the header row stay.
GridTexts GridModel::exchangeRows(GridTexts&& cells)
{
    releaseShownRows();
    settleSource();
    trimTexts();
    const size_t width = size_t(m_cols + 1);
    // Rounded up to whole rows and at least the header row: with 4 cells to a row, 10 texts become
    // 12, which is 12 / 4 - 1 = 2 data rows.
    cells.resize(std::max(width, (cells.size() + width - 1) / width * width));
    if (m_rows > 0) {
        beginRemoveRows({}, 0, m_rows - 1);
        m_rows = 0;
        // Cut to the header row before they grow again below, so that the new rows do not take
        // over the old rows' formats.
        resizeFormats(width); // the header row keeps its own formats
        endRemoveRows();
    }
    const int rows = int(cells.size() / width) - 1;
    for (size_t col = 0; col < width; ++col)
        cells[col] = std::exchange(m_text[col], QString());
    if (rows > 0)
        beginInsertRows({}, 0, rows - 1);
    GridTexts previous = std::exchange(m_text, std::move(cells));
    m_cells = m_text.size();
    resizeFormats(m_cells);
    m_rows = rows;
    if (rows > 0)
        endInsertRows();
    return previous;
}

void GridModel::setMaxCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == m_cols)
        return;
    beginResetModel();
    // A reset makes the views read everything anew, so the rows still shown need no removal of
    // their own.
    m_shownRows = 0;
    resizeColumns(cols);
    endResetModel();
}

void GridModel::resizeColumns(int cols)
{
    // The source's bits and column flags are laid out for the old row width and would point at
    // other cells after the change.
    settleSource();
    trimTexts();
    relayout(m_text, m_cols, cols, m_rows, QString());
    relayout(m_type, m_cols, cols, m_rows, qint8(-1));
    relayout(m_fore, m_cols, cols, m_rows, QRgb(0));
    relayout(m_back, m_cols, cols, m_rows, QRgb(0));
    relayout(m_size, m_cols, cols, m_rows, qint16(0));
    ColumnFormat fresh;
    fresh.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_columns.resize(size_t(cols + 1), fresh);
    m_cols = cols;
    m_cells = size_t(m_rows + 1) * size_t(m_cols + 1);
    if (m_text.size() < m_cells)
        m_text.resize(m_cells);
}

QString GridModel::text(int col, int row) const
{
    return inGrid(col, row) ? cellText(col, row) : QString();
}

// Borrows the cell's stored text without a copy: the view must not be kept past a write to that
// cell or the removal of its row.
QStringView GridModel::textView(int col, int row) const
{
    return inGrid(col, row) ? QStringView(cellText(col, row)) : QStringView();
}

void GridModel::setText(int col, int row, const QString& text)
{
    if (col != GridAll && row != GridAll) {
        if (!inGrid(col, row))
            return;
        cellToWrite(col, row) = text;
        cellsChanged(col, row, col, row);
        return;
    }
    forCells(col, row, [&](int c, int r) { cellToWrite(c, r) = text; });
}

// An empty text is no number and gives nullopt, not 0; blanks around the digits are allowed.
std::optional<int> checkValueOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool isCheckedText(QStringView text)
{
    // A check cell holds "1", "0" or nothing: only other texts need the number read.
    if (text.size() == 1)
        return text.front() == u'1';
    if (text.isEmpty())
        return false;
    bool ok = false;
    return text.trimmed().toInt(&ok) == 1 && ok;
}

// Reading makes the texts of this one column from the source and leaves the other columns' unmade.
std::vector<int> GridModel::rowsCheckedIn(int col) const
{
    std::vector<int> rows;
    if (col < 0 || col > m_cols)
        return rows;
    for (int row = 1; row <= m_rows; ++row) {
        if (isCheckedText(cellText(col, row)))
            rows.push_back(row);
    }
    return rows;
}

// The block has the size asked for even where it reaches past the grid; those places keep what a
// new GridBlock holds.
GridBlock GridModel::block(int col1, int row1, int col2, int row2) const
{
    GridBlock out(col2 - col1 + 1, row2 - row1 + 1);
    for (int r = 0; r < out.rows; ++r)
        for (int c = 0; c < out.cols; ++c)
            if (inGrid(col1 + c, row1 + r))
                out.at(c, r) = cellText(col1 + c, row1 + r);
    return out;
}

// Writes the part of the block that lies in the grid. Placed at column -1, the block's column 0 is
// left out and its column 1 lands in grid column 0, since c - col is 0 - (-1) = 1.
template <typename Block>
void GridModel::writeBlock(int col, int row, Block&& block)
{
    if (block.cols <= 0 || block.rows <= 0)
        return;
    // The block's rows inside the grid, each a run of cells in both.
    const int firstCol = std::max(col, 0);
    const int lastCol = std::min(m_cols, col + block.cols - 1);
    const int firstRow = std::max(row, 0);
    const int lastRow = std::min(m_rows, row + block.rows - 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            // An lvalue block makes Block a reference type, so Block&& is no rvalue reference and
            // the texts are copied; a block passed by std::move gives its texts away.
            if constexpr (std::is_rvalue_reference_v<Block&&>)
                cellToWrite(c, r) = std::move(block.at(c - col, r - row));
            else
                cellToWrite(c, r) = block.at(c - col, r - row);
        }
    }
    cellsChanged(std::max(0, col), std::max(0, row), std::min(m_cols, col + block.cols - 1),
                 std::min(m_rows, row + block.rows - 1));
}

void GridModel::setBlock(int col, int row, const GridBlock& block)
{
    writeBlock(col, row, block);
}

void GridModel::setBlock(int col, int row, GridBlock&& block)
{
    writeBlock(col, row, std::move(block));
}

// The row's first text goes to column 0. A row with fewer texts than cells leaves the remaining
// cells as they were, and surplus texts are ignored.
void GridModel::setRowTexts(int first, int count, const RowTexts& rowTexts)
{
    editRowTexts(first, count, [&rowTexts](int index, std::span<QString> cells) {
        const std::span<const QString> texts = rowTexts(index);
        std::copy_n(texts.begin(), std::min(texts.size(), cells.size()), cells.begin());
    });
}

// The edit gets a row's number counted from first, even when rows before the grid are skipped:
// with first -1, grid row 0 is number 1. Views are told once, after the last row.
void GridModel::editRowTexts(int first, int count, const RowTextsEdit& edit)
{
    const int firstRow = std::max(first, 0);
    const int lastRow = std::min(m_rows, first + count - 1);
    if (firstRow > lastRow)
        return;
    // Taken once for all rows, so the edit must not add or remove rows or columns of this model:
    // that could move or replace the texts under the span.
    const std::span<QString> texts(m_text);
    for (int row = firstRow; row <= lastRow; ++row) {
        // The row's texts are handed over as they read, and are the row's own from then on.
        for (int col = 0; col <= m_cols; ++col) {
            cellText(col, row);
            // Also marks the columns the source does not give: clearTexts() finds the texts in the
            // source's rows by these bits and would leave an unmarked one behind.
            cellToWrite(col, row);
        }
        edit(row - first, texts.subspan(cellIndex(0, row), size_t(m_cols + 1)));
    }
    cellsChanged(0, firstRow, m_cols, lastRow);
}

namespace {

bool isNumberType(GridCellType type) { return type == GridCellType::Number || type == GridCellType::NumberEdit; }

bool isEditableType(GridCellType type) { return type == GridCellType::Edit || type == GridCellType::NumberEdit; }

// Commas go wherever they stand, not just between thousands: "1,234" and "12,34" both become
// "1234".
QString withoutSeparators(const QString& typed)
{
    QString text = typed.trimmed();
    text.remove(QLatin1Char(','));
    return text;
}

} // namespace

// Gives the text to store for a typed whole number, or nullopt to refuse it. An empty entry is
// accepted and gives an empty text. Numbers come out in plain form: "-1,234" as "-1234", "007" as
// "7".
std::optional<QString> wholeNumberCellText(const QString& typed)
{
    const QString text = withoutSeparators(typed);
    if (text.isEmpty())
        return QString();
    const qsizetype digitsFrom = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == digitsFrom)
        return std::nullopt;
    // Checked by hand because toLongLong() takes more than a cell should, such as a leading plus
    // sign.
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Read as 64 bits, so that 2147483648 is still a number here and can be refused for being
    // beyond int.
    if (!ok || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return QString::number(value);
}

// Tells whether typing may go on from here: a lone "-" is allowed, though wholeNumberCellText()
// refuses it as a finished entry.
bool wholeNumberCellPrefix(const QString& typed)
{
    return withoutSeparators(typed) == QLatin1String("-") || wholeNumberCellText(typed).has_value();
}

// The cell's own type wins, then the column's; a header cell does not take the column's type, so a
// check box column keeps a text as its heading.
GridCellType GridModel::cellType(int col, int row) const
{
    if (!inGrid(col, row))
        return GridCellType::StaticText;
    if (!m_type.empty() && m_type[cellIndex(col, row)] >= 0)
        return GridCellType(m_type[cellIndex(col, row)]);
    return row == 0 ? GridCellType::StaticText : m_columns[size_t(col)].type;
}

void GridModel::setCellType(int col, int row, GridCellType type)
{
    if (row == GridAll) {
        // A column default, which also covers the rows added later.
        const int c1 = col == GridAll ? 1 : col, c2 = col == GridAll ? m_cols : col;
        if (c1 < 0 || c2 > m_cols)
            return;
        for (int c = c1; c <= c2; ++c) {
            m_columns[size_t(c)].type = type;
            // Types set earlier on single cells would hide the new column type, so they go back to
            // -1. The header row keeps its own.
            if (!m_type.empty())
                for (int r = 1; r <= m_rows; ++r)
                    m_type[cellIndex(c, r)] = -1;
        }
        if (m_rows > 0)
            cellsChanged(c1, 1, c2, m_rows);
        return;
    }
    if (m_type.empty())
        m_type.assign(m_cells, qint8(-1));
    forCells(col, row, [&](int c, int r) { m_type[cellIndex(c, r)] = qint8(type); });
}

Qt::Alignment GridModel::alignment(int col) const
{
    return col >= 0 && col <= m_cols ? m_columns[size_t(col)].alignment : Qt::Alignment(Qt::AlignLeft);
}

void GridModel::setAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col > m_cols)
        return;
    m_columns[size_t(col)].alignment = alignment;
    if (m_rows > 0)
        cellsChanged(col, 1, col, m_rows);
}

void GridModel::setNumberFormat(int col, int decimals, bool thousands)
{
    if (col < 0 || col > m_cols)
        return;
    m_columns[size_t(col)].decimals = decimals;
    m_columns[size_t(col)].thousands = thousands;
}

void GridModel::setComboItems(int col, const QStringList& items)
{
    if (col >= 0 && col <= m_cols)
        m_columns[size_t(col)].comboItems = items;
}

QStringList GridModel::comboItems(int col) const
{
    return col >= 0 && col <= m_cols ? m_columns[size_t(col)].comboItems : QStringList();
}

void GridModel::setFitText(int col, bool on)
{
    if (col < 0 || col > m_cols)
        return;
    m_columns[size_t(col)].fit = on;
    if (m_rows > 0)
        cellsChanged(col, 1, col, m_rows);
}

void GridModel::setFitText(int col, const GridFit& fit)
{
    if (col >= 0 && col <= m_cols)
        m_columns[size_t(col)].fitting = fit;
    setFitText(col, true);
}

bool GridModel::fitText(int col) const
{
    return col >= 0 && col <= m_cols && m_columns[size_t(col)].fit;
}

GridFit GridModel::fitting(int col) const
{
    return col >= 0 && col <= m_cols ? m_columns[size_t(col)].fitting : GridFit {};
}

// The first colour found wins: the cell's own, the source's, then the column's. An invalid result
// means none is set, and data() then takes the colour for odd or even rows.
QColor GridModel::textColour(int col, int row) const
{
    if (!inGrid(col, row))
        return {};
    if (!m_fore.empty() && m_fore[cellIndex(col, row)])
        return unpackColour(m_fore[cellIndex(col, row)]);
    if (row >= 1 && row <= m_sourceRows && m_sourceColours[size_t(col)]) {
        if (const QColor own = m_source->textColour(col, row); own.isValid())
            return own;
    }
    return row == 0 ? QColor() : m_columns[size_t(col)].fore;
}

void GridModel::setTextColour(int col, int row, const QColor& colour)
{
    if (row == GridAll && col >= 0 && col <= m_cols) {
        m_columns[size_t(col)].fore = colour;
        // The source's colours would come before the column's in textColour(), so they are
        // switched off for this column until another source is adopted.
        if (!m_sourceColours.empty())
            m_sourceColours[size_t(col)] = false;
        if (!m_fore.empty())
            for (int r = 1; r <= m_rows; ++r)
                m_fore[cellIndex(col, r)] = 0;
        if (m_rows > 0)
            cellsChanged(col, 1, col, m_rows);
        return;
    }
    if (m_fore.empty())
        m_fore.assign(m_cells, 0);
    const QRgb packed = packColour(colour);
    forCells(col, row, [&](int c, int r) { m_fore[cellIndex(c, r)] = packed; });
}

QColor GridModel::backColour(int col, int row) const
{
    if (!inGrid(col, row))
        return {};
    if (!m_back.empty() && m_back[cellIndex(col, row)])
        return unpackColour(m_back[cellIndex(col, row)]);
    return row == 0 ? QColor() : m_columns[size_t(col)].back;
}

void GridModel::setBackColour(int col, int row, const QColor& colour)
{
    if (row == GridAll && col >= 0 && col <= m_cols) {
        m_columns[size_t(col)].back = colour;
        // Clears the cells' own colours, which would otherwise cover the new column colour; the
        // header row is left alone.
        if (!m_back.empty())
            for (int r = 1; r <= m_rows; ++r)
                m_back[cellIndex(col, r)] = 0;
        if (m_rows > 0)
            cellsChanged(col, 1, col, m_rows);
        return;
    }
    if (m_back.empty())
        m_back.assign(m_cells, 0);
    const QRgb packed = packColour(colour);
    forCells(col, row, [&](int c, int r) { m_back[cellIndex(c, r)] = packed; });
}

// Header cells take the header row's size or the grid's. Others take the first size above 0 from
// cell, column and grid, and last the base font's.
int GridModel::fontSize(int col, int row) const
{
    const int grid = m_fontSize > 0 ? m_fontSize : m_baseFont.pointSize();
    if (row == 0)
        return m_headerRowFontSize > 0 ? m_headerRowFontSize : grid;
    if (!m_size.empty() && inGrid(col, row) && m_size[cellIndex(col, row)] > 0)
        return m_size[cellIndex(col, row)];
    if (col >= 0 && col <= m_cols && m_columns[size_t(col)].fontSize > 0)
        return m_columns[size_t(col)].fontSize;
    return grid;
}

// A size set for a wider range clears the narrower ones under it, so the latest call shows: the
// whole grid resets columns and cells, a column resets its cells. The header row's size is kept
// apart and survives both.
void GridModel::setFontSize(int col, int row, int size)
{
    if (row == 0) {
        m_headerRowFontSize = size;
        if (m_cols > 0)
            cellsChanged(1, 0, m_cols, 0);
        return;
    }
    if (row != GridAll) {
        // One data row (all its columns, or one cell) over the column's size.
        if (row < 0 || row > m_rows)
            return;
        if (m_size.empty())
            m_size.assign(m_cells, 0);
        // Kept within 0 to 1000 to fit 16 bits; 0 means unset and falls back to the column's size.
        const qint16 packed = qint16(std::clamp(size, 0, 1000));
        forCells(col, row, [&](int c, int r) { m_size[cellIndex(c, r)] = packed; });
        return;
    }
    if (col == GridAll) {
        m_fontSize = size;
        for (auto& column : m_columns)
            column.fontSize = 0;
        m_size.clear();
    } else if (col >= 0 && col <= m_cols) {
        m_columns[size_t(col)].fontSize = size;
        if (!m_size.empty())
            for (int r = 1; r <= m_rows; ++r)
                m_size[cellIndex(col, r)] = 0;
    } else {
        return;
    }
    if (m_rows > 0)
        cellsChanged(col == GridAll ? 0 : col, 1, col == GridAll ? m_cols : col, m_rows);
}

void GridModel::setBaseFont(const QFont& font)
{
    m_baseFont = font;
    // The cached fonts are copies of the old base font with another size and would keep its family
    // and style.
    m_sizedFonts.clear();
}

QFont GridModel::cellFont(int col, int row) const
{
    const int size = fontSize(col, row);
    // A base font sized in pixels has a point size of -1; with no other size set it is used as it
    // is.
    if (size <= 0)
        return m_baseFont;
    // Every cell of a size shares one font: one made per cell, painted or read, is a copy of
    // the font's data to change its size.
    for (const auto& [made, font] : m_sizedFonts) {
        if (made == size)
            return font;
    }
    QFont font = m_baseFont;
    font.setPointSize(size);
    m_sizedFonts.emplace_back(size, font);
    return font;
}

void GridModel::setColours(const GridColours& colours)
{
    m_colours = colours;
    if (m_rows > 0 && m_cols > 0 && !m_suspended)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

// Sorts the data rows by the keys in turn, a later key deciding where the earlier ones are equal;
// rows equal in all keep their order. Cell formats move with their row, the header row stays.
void GridModel::sortRows(std::span<const GridSortKey> keys)
{
    if (m_rows < 2 || keys.empty())
        return;
    // The comparison reads m_text directly, and the source would go on answering by the old row
    // numbers after the move.
    settleSource();
    std::vector<int> order(static_cast<size_t>(m_rows));
    // Holds old row numbers by new place, counted from 1: texts 3, 1, 2 sorted upwards give 2, 3,
    // 1, so the new row 1 comes from the old row 2.
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const GridSortKey& key : keys) {
            if (key.col < 0 || key.col > m_cols)
                continue;
            const QString& x = m_text[cellIndex(key.col, a)];
            const QString& y = m_text[cellIndex(key.col, b)];
            int cmp = 0;
            // In number columns a text that is no number counts as 0, an empty one included.
            if (isNumberType(m_columns[size_t(key.col)].type))
                cmp = (x.toDouble() > y.toDouble()) - (x.toDouble() < y.toDouble());
            else
                cmp = x.compare(y);
            if (cmp != 0)
                return key.order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
        }
        return false;
    });
    const size_t width = size_t(m_cols + 1);
    auto permute = [&](auto& cells) {
        if (cells.empty())
            return;
        std::remove_reference_t<decltype(cells)> out(cells.size());
        std::move(cells.begin(), cells.begin() + std::ptrdiff_t(width), out.begin());
        for (int r = 1; r <= m_rows; ++r)
            std::move(cells.begin() + std::ptrdiff_t(size_t(order[size_t(r - 1)]) * width),
                      cells.begin() + std::ptrdiff_t(size_t(order[size_t(r - 1)] + 1) * width),
                      out.begin() + std::ptrdiff_t(size_t(r) * width));
        cells.swap(out);
    };
    trimTexts();
    emit layoutAboutToBeChanged();
    permute(m_text);
    permute(m_type);
    permute(m_fore);
    permute(m_back);
    permute(m_size);
    emit layoutChanged();
}

std::optional<QString> GridModel::tipFor(int col, int row) const
{
    if (!m_tip)
        return std::nullopt;
    return m_tip(col, row);
}

// Resuming announces the parts noted by cellsChanged() in full, since flags and not ranges were
// kept. The exchange stands first in each test, so a flag is cleared even when there is nothing to
// announce.
void GridModel::setSuspended(bool suspended)
{
    m_suspended = suspended;
    if (suspended)
        return;
    if (std::exchange(m_dirtyColumnHeaders, false) && m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (std::exchange(m_dirtyRowHeaders, false) && m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    if (std::exchange(m_dirtyCells, false) && m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

// Gives the text as painted, while text() gives it as stored. Check boxes and pictures show no
// text. In a number column "1234.5" with 2 decimals and thousands becomes "1,234.50"; a text that
// is no number, or decimals below 0, shows the stored text.
QString GridModel::displayText(int col, int row) const
{
    const GridCellType type = cellType(col, row);
    if (type == GridCellType::CheckBox || type == GridCellType::Picture)
        return {};
    const QString raw = text(col, row);
    // Rows shown without cells count too, so their numbers stay in the header bar while the new
    // rows are awaited. A text in column 0 takes the number's place.
    if (col == 0 && row >= 1 && row <= std::max(m_rows, m_shownRows) && m_rowNumbers && raw.isEmpty())
        return QString::number(row);
    if (!isNumberType(type) || col < 0 || col > m_cols)
        return raw;
    const ColumnFormat& format = m_columns[size_t(col)];
    bool ok = false;
    const double value = raw.toDouble(&ok);
    if (!ok || format.decimals < 0)
        return raw;
    QLocale locale = QLocale::c();
    // QLocale::c() leaves group separators out by default, so thousands needs the options emptied.
    locale.setNumberOptions(format.thousands ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', format.decimals);
}

void GridModel::setRowNumbers(bool on)
{
    if (on == m_rowNumbers)
        return;
    m_rowNumbers = on;
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, hence 0 under a valid parent. m_shownRows counts while
    // rows are shown whose cells are already gone.
    return parent.isValid() ? 0 : std::max(m_rows, m_shownRows);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Qt counts from 0 without the headers, the grid from 1 behind them: index(0, 0) is column 1,
    // row 1.
    const int col = index.column() + 1, row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(col, row);
    case Qt::EditRole:
        return text(col, row);
    case Qt::CheckStateRole:
        if (cellType(col, row) == GridCellType::CheckBox)
            return text(col, row) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (cellType(col, row) == GridCellType::CheckBox)
            return int(Qt::AlignCenter);
        return int(m_columns[size_t(col)].alignment);
    case Qt::FontRole:
        return cellFont(col, row);
    case Qt::ForegroundRole: {
        const QColor own = textColour(col, row);
        if (own.isValid())
            return own;
        return row % 2 ? m_colours.oddFore : m_colours.evenFore;
    }
    case Qt::BackgroundRole: {
        const QColor own = backColour(col, row);
        if (own.isValid())
            return own;
        return row % 2 ? m_colours.oddBack : m_colours.evenBack;
    }
    default:
        return {};
    }
}

// Takes an edit just for the two editable types. A number is stored in its plain form, "1,234" as
// "1234"; a refused one returns false and leaves the old text standing.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int col = index.column() + 1, row = index.row() + 1;
    const GridCellType type = cellType(col, row);
    if (type == GridCellType::NumberEdit) {
        const std::optional<QString> number = wholeNumberCellText(value.toString());
        if (!number)
            return false;
        setText(col, row, *number);
        return true;
    }
    if (type != GridCellType::Edit)
        return false;
    setText(col, row, value.toString());
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The horizontal header is grid row 0 and the vertical one column 0: horizontal section 2 is
    // column 3, row 0.
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    switch (role) {
    case Qt::DisplayRole:
        // Row headers go through displayText() for their row numbers; column headings are shown as
        // stored.
        return orientation == Qt::Vertical ? displayText(col, row) : text(col, row);
    case Qt::FontRole:
        return cellFont(col, row);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isEditableType(cellType(index.column() + 1, index.row() + 1)))
        flags |= Qt::ItemIsEditable;
    return flags;
}

} // namespace tn
