#pragma once

// The view a Grid shows itself through: the table view, its two header bars and the delegate
// that paints and edits the cells. Only the Grid builds them; windows reach the view through
// Grid::view().

#include "foundation/grid/grid_widget.h"

#include <QCache>
#include <QFont>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

#include <functional>
#include <vector>

namespace tn {

// The texts of plain cells laid out once and drawn as the style draws an item view's text: the
// same line at the same place, so a cell looks the same pixel for pixel. Laying a text out
// (shaping it) is most of what a cell costs; a value shown again (a date, a count, a name on the
// next repaint) reuses its layout.
class GridCellTexts
{
public:
    // The cell's text laid out on the one line it fits on in opt.rect, less the style's text
    // margin on either side; nothing for a text of several lines or one wider than that.
    const QTextLayout* line(const QStyleOptionViewItem& opt, int textMargin) const;
    // That line drawn where the style puts it.
    static void draw(QPainter* painter, const QStyleOptionViewItem& opt, int textMargin, const QTextLayout& line);

    struct Key
    {
        QString text;
        QFont font;
        int width = 0;
        int alignment = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Key&) const = default;
    };

private:
    const QTextLayout& laidOut(const QStyleOptionViewItem& opt, int width) const;

    // About three screens of cells.
    mutable QCache<Key, QTextLayout> m_layouts{512};
};

size_t qHash(const GridCellTexts::Key& key, size_t seed = 0) noexcept;

// The palettes the cells are drawn with: the view's own with the cell's text colour set in it
// (and, where the grid keeps each cell's colour when chosen, as its chosen text colour), made
// once per colour. Setting a colour in the view's palette copies all of its brushes, which was
// most of what preparing a cell cost; a cell handed a palette that holds its colour already
// has nothing copied.
class GridCellPalettes
{
public:
    // The palette as the cell's preparation leaves it: view's with fore as its text in every
    // group, and as its chosen text while active and inactive when keepFore is set. The view's
    // palette itself for a fore that is no brush, which the preparation does not set.
    const QPalette& with(const QPalette& view, const QVariant& fore, bool keepFore) const;

private:
    struct Entry
    {
        QPalette view;  // kept, so that a palette sharing its data is this one
        QBrush fore;
        bool keepFore = false;
        QPalette prepared;
    };
    // The few colours a grid shows; the oldest goes first.
    static constexpr size_t kEntries = 8;
    mutable std::vector<Entry> m_entries;
};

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
    // A cell of text alone (no check, no picture, not being edited) drawn as the style would,
    // for much less; false where the style's own drawing is not the one reproduced here.
    bool paintPlain(QPainter* painter, const QStyleOptionViewItem& opt, QStyle* style) const;

    Grid* m_grid;
    const Grid::CellPainter* m_painter;
    GridCellTexts m_texts;
    GridCellPalettes m_palettes;
    // The style whose item drawing was last checked against the one reproduced, and the answer.
    mutable QPointer<const QStyle> m_checkedStyle;
    mutable int m_textMargin = -1; // -1: that style's drawing is its own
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
    // A view laid over this one's cells (the frozen columns): while it is shown, the cells it
    // covers are not painted here, since it paints over them whole.
    void setCoveredBy(QWidget* cover) { m_cover = cover; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_cover;
};

} // namespace tn
