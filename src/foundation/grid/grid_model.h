#pragma once

#include "foundation/fresh_room.h"
#include "foundation/grid/text_fitting.h"

// The data behind a Grid: every cell of a list window in flat vectors, so a list of a few
// hundred thousand rows costs one QString per cell and nothing per row of the view.
//
// Addressing follows the grid the windows were written for: columns and rows are 1-based,
// row 0 is the column-header row and column 0 the row-header column. The Qt model exposes only
// the data cells (model row r is grid row r + 1, model column c is grid column c + 1); the
// header cells reach the view through headerData().
//
// Formats live at two levels: a column default (cell type, alignment, font size, colours,
// number format), which also covers rows added later, and a per-cell override that is allocated
// only when a window first sets one.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tn {

// "All rows" or "all columns" in every call that takes a column or a row.
inline constexpr int GridAll = -1;

enum class GridCellType : qint8
{
    Edit,        // typed text, editable
    StaticText,  // read-only text
    Number,      // read-only number, shown with the column's number format
    CheckBox,    // "1" checked, anything else unchecked; the window toggles it on click
    Picture,     // no text shown
    ComboBox,    // shows its text; the column's item list is kept for the window
    OwnerDrawn,  // painted by the grid's cell painter
    NumberEdit,  // a typed whole number, shown with the column's number format
};

// What a NumberEdit cell keeps of a typed text: the whole number as plain digits ("1,000" gives
// "1000", blanks and thousands separators dropped), "" for an emptied cell, and nothing for a
// text that is no whole number or lies beyond the range of CLngEx (it would be read as 0).
std::optional<QString> wholeNumberCellText(const QString& typed);
// While typing: whether the text can still become such a number (a lone "-", a few digits).
bool wholeNumberCellPrefix(const QString& typed);

// The value a check cell's text reads as: the whole number it holds (blanks around it allowed),
// nothing for any other text.
std::optional<int> checkValueOf(const QString& text);
// Whether a check cell's text reads as check value 1 ("1", or a text whose number is 1).
bool isCheckedText(QStringView text);

// A grid's texts in its layout, as handed in and out whole: on the heap, or in a room a long
// list's other parts share (RoomAllocator), which goes with them.
using GridTexts = RoomVector<QString>;

// A rectangular block of cell texts, as read out of a grid and written into another one.
struct GridBlock
{
    int cols = 0;
    int rows = 0;
    std::vector<QString> cells;  // row-major, cols * rows

    GridBlock() = default;
    GridBlock(int c, int r) : cols(c), rows(r), cells(size_t(std::max(0, c) * std::max(0, r))) {}
    // 0-based inside the block.
    const QString& at(int col, int row) const { return cells[size_t(row * cols + col)]; }
    QString& at(int col, int row) { return cells[size_t(row * cols + col)]; }
};

// The texts of a grid's data rows kept as the values they are made of (bytes, numbers), a
// cell's text made only when the cell is first read: a long list of which a user sees one
// screen then makes the texts of that screen, not those of every row.
class GridCellSource
{
public:
    virtual ~GridCellSource() = default;
    // Whether column col holds texts of the source; its other columns start empty.
    virtual bool gives(int col) const = 0;
    // The text of data row row (1-based, as the rows were handed in) in a column it gives.
    virtual QString text(int col, int row) const = 0;
    // The text colour the rows give a cell of data row row; an invalid colour (the default)
    // leaves it to the grid. A colour the window sets for the cell or its whole column wins.
    virtual QColor textColour(int col, int row) const
    {
        Q_UNUSED(col);
        Q_UNUSED(row);
        return {};
    }
};

struct GridSortKey
{
    int col = 1;
    Qt::SortOrder order = Qt::AscendingOrder;
};

// The colour settings of a colour preset; an invalid colour means "leave the look as it is"
// (the -1 of the original presets).
struct GridColours
{
    QColor oddBack = QColor(255, 255, 255), oddFore = Qt::black;
    QColor evenBack = QColor(255, 255, 255), evenFore = Qt::black;
    QColor greyArea;        // the area behind the last row
    QColor gridLines;
    QColor selectionBack;
    QColor selectionFore;   // invalid: the cell's own text colour
    QColor headerBack = QColor(240, 240, 240);
    QColor headerFore = Qt::black;
};

class GridModel : public QAbstractTableModel
{
public:
    using TipHandler = std::function<std::optional<QString>(int col, int row)>;

    explicit GridModel(QObject* parent = nullptr);

    int maxRows() const { return m_rows; }
    int maxCols() const { return m_cols; }
    void setMaxRows(int rows);
    void setMaxCols(int cols);
    // Every data row replaced by the rows of cells, taken over whole as the grid's own texts: the
    // grid's layout (maxCols() + 1 texts a row, column 0 first), starting with row 0, whose
    // places get the header row's texts. The row count changes once; formats set per cell go
    // with the old rows. A last row cut short is filled with empty texts.
    void replaceRows(GridTexts&& cells);
    // The same, the grid's previous texts handed back as they stand, in its layout with the
    // header row's places emptied, room and all: a list refilled into them makes no new room.
    GridTexts exchangeRows(GridTexts&& cells);
    // Every data row removed and the room of the grid's texts handed out, empty, to be filled in
    // that layout and given back with replaceRows: a list refilled so makes no new room.
    GridTexts takeRows();
    // Every data row removed and its texts handed out as they stand, in the grid's layout (the
    // header row's places emptied): to be let go where it costs the window nothing.
    GridTexts takeRowTexts();
    // Every data row removed, as setMaxRows(0) removes them, and the source of their texts
    // handed out (null when they had none): to be let go, or its room used again, where that
    // costs the window nothing.
    std::unique_ptr<const GridCellSource> takeSource();
    // The same, but the views are not told: they keep the rows they show until the next
    // replaceRows(rows, source), which tells them only of the change in their number, so that a
    // list refilled behind a suspended grid (painting off) goes from its old rows to its new ones
    // in one paint, its bars as they were. Meanwhile the rows read as gone (maxRows() 0, every
    // cell "", writes ignored); any other change of the rows tells the views first.
    std::unique_ptr<const GridCellSource> takeSourceKeepingRowsShown();
    // Every data row replaced by rows rows whose texts source makes, each when its cell is first
    // read (for painting, text(), a block, a sort, a copy) and kept from then on: every reader
    // sees the texts the rows would hold had they been handed in whole. A cell written before
    // it is read keeps what was written. The row count changes once; formats set per cell go
    // with the old rows, whose texts are let go, their room kept for the new ones. Only the
    // texts that were made or written are let go and only room the grid never had is made
    // ready: rows from a source come and go in time of the screen they show, not of their count.
    void replaceRows(int rows, std::unique_ptr<const GridCellSource> source);

    // Cells outside the grid read as "" and ignore writes.
    QString text(int col, int row) const;
    // The same text read in place, without a copy of its own: valid until the grid changes.
    QStringView textView(int col, int row) const;
    void setText(int col, int row, const QString& text);

    // The data rows (ascending) whose cell in col reads as check value 1, in one sweep.
    std::vector<int> rowsCheckedIn(int col) const;

    // The source of the rows' texts (replaceRows(rows, source)); null when they have none.
    const GridCellSource* source() const { return m_source.get(); }
    // Whether the cell's text is still its source's to make, neither read nor written yet: it
    // then reads as source()->text(col, row), so a reader of many rows may take the values the
    // source holds in place of texts the grid would make and keep.
    bool textFromSource(int col, int row) const
    {
        return row >= 1 && row <= m_sourceRows && col >= 0 && col <= m_cols && m_sourceCols[size_t(col)]
            && !made(cellIndex(col, row));
    }

    GridBlock block(int col1, int row1, int col2, int row2) const;
    void setBlock(int col, int row, const GridBlock& block);
    // The same, the block's texts taken over rather than copied.
    void setBlock(int col, int row, GridBlock&& block);
    // Rows first .. first + count - 1 from a list the caller keeps in the grid's own layout:
    // rowTexts(i) gives the texts of columns 0, 1, ... of row first + i (texts past the last
    // column are left out). No block is built in between.
    using RowTexts = std::function<std::span<const QString>(int index)>;
    void setRowTexts(int first, int count, const RowTexts& rowTexts);
    // The same rows handed to edit(i, texts) in turn, texts being the cells of columns 0, 1, ...
    // of row first + i to change in place: a caller that exchanges its own texts for the cells'
    // previous ones copies none.
    using RowTextsEdit = std::function<void(int index, std::span<QString> texts)>;
    void editRowTexts(int first, int count, const RowTextsEdit& edit);
    GridCellType cellType(int col, int row) const;
    void setCellType(int col, int row, GridCellType type);

    Qt::Alignment alignment(int col) const;
    void setAlignment(int col, Qt::Alignment alignment);
    void setNumberFormat(int col, int decimals, bool thousands);
    void setComboItems(int col, const QStringList& items);
    QStringList comboItems(int col) const;
    // The column's texts are shown whole: the view fits them to the cell (fitCellText) by the
    // column's rule.
    void setFitText(int col, bool on);
    void setFitText(int col, const GridFit& fit);
    bool fitText(int col) const;
    GridFit fitting(int col) const;

    QColor textColour(int col, int row) const;   // invalid when nothing is set
    void setTextColour(int col, int row, const QColor& colour);
    QColor backColour(int col, int row) const;
    void setBackColour(int col, int row, const QColor& colour);

    int fontSize(int col, int row) const;
    void setFontSize(int col, int row, int size);
    void setBaseFont(const QFont& font);
    QFont cellFont(int col, int row) const;

    void setColours(const GridColours& colours);
    const GridColours& colours() const { return m_colours; }

    void sortRows(std::span<const GridSortKey> keys);

    void setTipHandler(TipHandler handler) { m_tip = std::move(handler); }
    std::optional<QString> tipFor(int col, int row) const;

    // While painting is suspended, changes are collected and announced once on resume.
    void setSuspended(bool suspended);
    bool suspended() const { return m_suspended; }

    // The text as the cell shows it (number format applied, check cells and pictures empty;
    // a row header the window left empty shows the row number when the grid numbers its rows).
    QString displayText(int col, int row) const;

    // The grid numbers its rows itself: column 0 of data row r shows r unless the window wrote
    // a text of its own there. Off by default (most windows write their own numbers).
    void setRowNumbers(bool on);
    bool rowNumbers() const { return m_rowNumbers; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct ColumnFormat
    {
        GridCellType type = GridCellType::StaticText;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        int fontSize = 0;  // 0: the grid's size
        QColor fore, back;
        int decimals = -1;  // -1: the text as it stands
        bool thousands = false;
        bool fit = false;
        GridFit fitting;
        QStringList comboItems;
    };

    size_t cellIndex(int col, int row) const { return size_t(row) * size_t(m_cols + 1) + size_t(col); }
    // A cell inside the grid to read, its text made first if it is still its source's.
    const QString& cellText(int col, int row) const;
    bool made(size_t index) const { return m_made[index / 64] >> (index % 64) & 1; }
    void markMade(size_t index) const { m_made[index / 64] |= quint64(1) << (index % 64); }
    // The texts of cells from .. m_cells let go (only those made or written, in the source's rows).
    void clearTexts(size_t from);
    // A cell inside the grid to write: its source no longer makes its text.
    QString& cellToWrite(int col, int row);
    // Every text still the source's made, and the source let go: before the rows move, change
    // their layout or are handed out.
    void settleSource();
    void dropSource();
    bool inGrid(int col, int row) const { return col >= 0 && row >= 0 && col <= m_cols && row <= m_rows; }
    template <typename Fn> void forCells(int col, int row, Fn fn);
    template <typename Block> void writeBlock(int col, int row, Block&& block);
    void cellsChanged(int col1, int row1, int col2, int row2);
    void resizeColumns(int cols);
    // Every cell vector (texts and the per-cell formats in use) to cells cells.
    void resizeCells(size_t cells);
    // The room of texts past the cells in use given up: before the texts move or go out whole.
    void trimTexts();
    void resizeFormats(size_t cells);
    // The rows the views still show after takeSourceKeepingRowsShown() told gone.
    void releaseShownRows();

    int m_rows = 0;
    // The rows the views show while m_rows is 0 behind them (takeSourceKeepingRowsShown); 0: none.
    int m_shownRows = 0;
    int m_cols = 0;
    // A text made from the source when first read is kept here by the reading (const) call.
    // The first m_cells are the grid's cells; the room past them holds only empty texts, kept
    // for rows to come.
    mutable GridTexts m_text;
    size_t m_cells = 1;
    // The source of the texts of data rows 1 to m_sourceRows, the columns it gives (and whose
    // colours count), and per cell (as m_text, a bit each) whether its text is made (or written)
    // already: the other cells of those rows hold empty texts.
    std::unique_ptr<const GridCellSource> m_source;
    int m_sourceRows = 0;
    std::vector<bool> m_sourceCols;
    std::vector<bool> m_sourceColours;
    mutable std::vector<quint64> m_made;
    // Per-cell overrides, empty until first used: -1 / 0 mean "column default". They grow in
    // the texts' room (resizeFormats).
    RoomVector<qint8> m_type;
    RoomVector<QRgb> m_fore;
    RoomVector<QRgb> m_back;
    RoomVector<qint16> m_size;  // point size, 0: the column's
    std::vector<ColumnFormat> m_columns;  // index 0 is the row-header column
    int m_headerRowFontSize = 0;
    int m_fontSize = 0;
    QFont m_baseFont;
    // The base font at each point size a cell has asked for.
    mutable std::vector<std::pair<int, QFont>> m_sizedFonts;
    GridColours m_colours;
    TipHandler m_tip;
    bool m_suspended = false;
    // What changed while suspended: the column headers (row 0), the row headers (column 0), cells.
    bool m_dirtyColumnHeaders = false;
    bool m_dirtyRowHeaders = false;
    bool m_dirtyCells = false;
    bool m_rowNumbers = false;
};

} // namespace tn
