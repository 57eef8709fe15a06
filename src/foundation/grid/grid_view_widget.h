#pragma once

// The view a Grid shows itself through: the table view, its two header bars and the delegate
// that paints and edits the cells. Only the Grid builds them; windows reach the view through
// Grid::view().

#include "foundation/grid/grid_widget.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace tn {

// Paints the cells as the grid's formats say (owner-drawn cells by the window's cell painter,
// check cells as a centred box, fitted texts whole) and gives NumberEdit cells an editor that
// takes only whole numbers.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(Grid* grid, const Grid::CellPainter* painter);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintFitted(QPainter* painter, QStyleOptionViewItem& opt, int col) const;

    Grid* m_grid;
    const Grid::CellPainter* m_painter;
};

// A header bar whose cells paint draws: the column headers are row 0, the row headers column 0.
class GridHeader : public QHeaderView
{
public:
    using Paint = std::function<void(QPainter&, const QRect&, int col, int row)>;
    GridHeader(Qt::Orientation orientation, Paint paint, QWidget* parent);

    // A bar of fixed thickness hints that thickness without measuring its sections.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    Paint m_paint;
};

class GridView : public QTableView
{
public:
    explicit GridView(QWidget* parent);

    // What an open cell editor holds goes into its cell and the editor closes.
    void commitEditing();
};

} // namespace tn
