#pragma once

// Grid: the one list control of every window (waiting board, registration order, statistics,
// settings lists). A QTableView over a GridModel of our own, addressed the way the windows were
// written:
//
//   * columns and rows are 1-based; row 0 is the column-header row, column 0 the row-header
//     column (its texts are the row numbers or whatever the window writes there);
//   * GridAll (-1) as a column or row means "every data column" (1..maxCols) or "every data
//     row" (1..maxRows). A format given for a whole column (row -1) is the column's default and
//     also covers rows added later; a format given for one cell overrides it;
//   * widths and heights are in pixels (callers convert nothing);
//   * reads outside the grid give "" and writes there are ignored, so a block read past the
//     last row comes out empty.
//
// Check cells hold "1" (checked) or "0"; a click does not toggle them by itself: the window's
// click handler decides. Owner-drawn cells (header cells in particular) are painted by the cell
// painter the window installs. Text tips come from the tip handler: it returns the tip, or
// nothing when the cell shows none.

#include "foundation/grid/grid_model.h"
#include "foundation/grid/text_fitting.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QPainter;
class QTableView;

namespace tn {

class GridTip;
class GridView;

// Where a cell appears on screen: the widget that shows it and its rectangle in that widget
// (for tests that click cells and for tools that grab them).
struct GridCellArea
{
    QWidget* widget = nullptr;
    QRect rect;
};

class Grid : public QWidget
{
    Q_OBJECT

public:
    using CellPainter = std::function<void(QPainter& painter, const QRect& rect, int col, int row)>;
    using TipHandler = GridModel::TipHandler;

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // --- size ---------------------------------------------------------------------------
    int maxRows() const;
    void setMaxRows(int rows);  // 0 empties the grid (texts and cell formats)
    // Every data row replaced by rows of texts in the grid's layout (GridModel::replaceRows).
    void replaceRows(GridTexts&& cells);
    // Every data row replaced by rows whose texts the source makes as they are first read.
    void replaceRows(int rows, std::unique_ptr<const GridCellSource> source);
    GridTexts exchangeRows(GridTexts&& cells);
    GridTexts takeRows();
    GridTexts takeRowTexts();
    std::unique_ptr<const GridCellSource> takeSource();
    // The same, the rows shown until the next replaceRows (GridModel::takeSourceKeepingRowsShown).
    std::unique_ptr<const GridCellSource> takeSourceKeepingRowsShown();
    int maxCols() const;
    void setMaxCols(int cols);

    // --- contents -------------------------------------------------------------------------
    QString text(int col, int row) const;
    // The text read in place, without a copy (GridModel::textView): valid until the grid changes.
    QStringView textView(int col, int row) const;
    void setText(int col, int row, const QString& text);  // col/row may be GridAll
    // A check cell's value: 1 or 0, nothing when its text is not a whole number.
    std::optional<int> checkValue(int col, int row) const;
    // The data rows (ascending) whose check value in col is 1, read in one sweep of the column.
    std::vector<int> rowsCheckedIn(int col) const;
    void setCheckValue(int col, int row, int value);

    // Block copy: the texts of col1..col2 x row1..row2 (cells past the grid come out empty),
    // and back into a grid with the block's first cell at (col, row).
    GridBlock block(int col1, int row1, int col2, int row2) const;
    void setBlock(int col, int row, const GridBlock& block);
    void setBlock(int col, int row, GridBlock&& block);
    void setRowTexts(int first, int count, const GridModel::RowTexts& rowTexts);
    void editRowTexts(int first, int count, const GridModel::RowTextsEdit& edit);
    // The same block as tab-separated lines on the clipboard.
    void copyToClipboard(int col1, int row1, int col2, int row2) const;

    // --- cell formats ------------------------------------------------------------------------
    GridCellType cellType(int col, int row) const;
    void setCellType(int col, int row, GridCellType type);
    void setAlignment(int col, Qt::Alignment alignment);  // whole column
    Qt::Alignment alignment(int col) const;
    void setNumberFormat(int col, int decimals, bool thousands);
    void setComboItems(int col, const QStringList& items);
    // The column's texts show whole however long (fitCellText), e.g. a time that grows with the
    // hours; by the given rule, a column of names or of order lines (GridFit).
    void setFitText(int col, bool on);
    void setFitText(int col, const GridFit& fit);
    // How a cell of such a column is drawn in its present size.
    GridFittedText fittedText(int col, int row) const;
    // The whole text of a cell whose text the cell cuts (the tip such a cell shows where the
    // tip handler gives none); nothing where the cell shows it all.
    std::optional<QString> cutText(int col, int row) const;
    QColor textColour(int col, int row) const;  // invalid: the row colour of the preset
    void setTextColour(int col, int row, const QColor& colour);
    QColor backColour(int col, int row) const;
    void setBackColour(int col, int row, const QColor& colour);
    // Font sizes are kept for the whole grid (GridAll, GridAll), a column (col, GridAll), the
    // header row (row 0), or one data row (GridAll, row) or cell (col, row) over its column's.
    void setFontSize(int col, int row, int pointSize);
    int fontSize(int col, int row) const;
    void setColours(const GridColours& colours);
    GridColours colours() const;

    // --- geometry ------------------------------------------------------------------------------
    void setColWidth(int col, int pixels);  // col 0: the row-header column
    int colWidth(int col) const;
    void setColHidden(int col, bool hidden);
    bool isColHidden(int col) const;
    void setRowHeight(int row, int pixels);  // GridAll: every row, 0: the header row
    int rowHeight(int row) const;
    void setScrollBars(bool shown);
    // The first count data columns stay in place when the grid scrolls sideways (the row-header
    // column always does). 0: none.
    void setFrozenCols(int count);
    int frozenCols() const { return m_frozenCols; }
    GridCellArea cellArea(int col, int row) const;

    // --- behaviour ------------------------------------------------------------------------------
    // Column 0 shows the row numbers where the window writes none (see GridModel).
    void setRowNumbers(bool on);
    void setRowSelection(bool wholeRows);  // one whole row at a time
    int selectedRow() const;               // 0 when none
    void selectRow(int row);               // 0 clears the selection
    int activeRow() const;                 // the current row (0 when none)
    void setActiveRow(int row);            // without changing the selection
    void setActiveCell(int col, int row);  // the same, for one cell
    void sortRows(std::initializer_list<GridSortKey> keys);  // rows 1..maxRows, stable
    void setCellPainter(CellPainter painter);
    void setTipHandler(TipHandler handler);
    // The look of this grid's tips (no other tooltip changes) and how long the mouse rests on a
    // cell before its tip shows (< 0: the platform's delay).
    void setTipStyle(const QFont& font, const QColor& back, const QColor& fore);
    void setTipDelay(int ms);
    // Takes what an open cell editor holds into its cell and closes the editor, so that a
    // button that takes no focus reads what was typed last.
    void commitEditing();
    // Painting off while a window fills or sorts the grid; on again repaints once.
    void setRedraw(bool on);
    bool redraw() const;

    // For the few callers that need the view itself (screenshots, focus).
    QTableView* view() const;
    GridModel* model() const;

signals:
    void cellClicked(int col, int row);
    // Also for the header cells: (col, 0), (0, row) and the corner cell (0, 0).
    void cellDoubleClicked(int col, int row);

private:
    friend class GridView;
    void applyColumnGeometry();
    void syncFrozenView();
    bool isFrozen(int col) const { return m_frozen && col >= 1 && col <= m_frozenCols; }
    bool hasColumn(int col) const;
    void paintHeaderCell(QPainter& painter, const QRect& rect, int col, int row) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    GridModel* m_model = nullptr;
    GridView* m_view = nullptr;
    CellPainter m_painter;
    std::vector<int> m_widths;   // index 0 is the row-header column; -1 when not set
    std::vector<char> m_hidden;
    bool m_redraw = true;
    GridTip* m_tip = nullptr;
    GridView* m_frozen = nullptr; // drawn over the leading columns of m_view
    int m_frozenCols = 0;
};

} // namespace tn
