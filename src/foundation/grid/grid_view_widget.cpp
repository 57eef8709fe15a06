#include "foundation/grid/grid_view_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QValidator>

namespace tn {

namespace {

// The editor of a NumberEdit cell refuses every key that cannot lead to a whole number in range.
class WholeNumberValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        if (wholeNumberCellText(input))
            return Acceptable;
        return wholeNumberCellPrefix(input) ? Intermediate : Invalid;
    }
};

} // namespace

GridDelegate::GridDelegate(Grid* grid, const Grid::CellPainter* painter)
    : QStyledItemDelegate(grid), m_grid(grid), m_painter(painter)
{
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    const GridCellType type = m_grid->cellType(col, row);
    if (type == GridCellType::OwnerDrawn && *m_painter) {
        painter->save();
        (*m_painter)(*painter, option.rect, col, row);
        painter->restore();
        return;
    }
    QStyleOptionViewItem opt = option;
    const bool keepFore = !m_grid->colours().selectionFore.isValid();
    // Handed the palette the two steps below make of it, neither changes it.
    opt.palette = m_palettes.with(option.palette, index.data(Qt::ForegroundRole), keepFore);
    opt.palette.setCurrentColorGroup(option.palette.currentColorGroup());
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;  // whole rows are chosen; no focus frame on one cell
    if (keepFore) {
        // The selection keeps each cell's own text colour (a red state stays red).
        const QBrush fore = opt.palette.brush(QPalette::Text);
        opt.palette.setBrush(QPalette::Active, QPalette::HighlightedText, fore);
        opt.palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, fore);
    }
    if (!(opt.state & QStyle::State_Enabled)) {
        // A shut grid looks shut as every other control does: its texts and ticks take the
        // view's disabled text colour over the cells' own colours (a red state goes grey too).
        opt.palette.setBrush(QPalette::Disabled, QPalette::Text, option.palette.brush(QPalette::Disabled, QPalette::Text));
    }
    if (m_grid->model()->fitText(col) && type != GridCellType::CheckBox && type != GridCellType::Picture) {
        paintFitted(painter, opt, col);
        return;
    }
    if (type != GridCellType::CheckBox) {
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        if (type == GridCellType::Picture || !paintPlain(painter, opt, style))
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // A check cell: the row's background and a centred box, no text.
    const Qt::CheckState state = opt.checkState;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    QStyleOptionViewItem box = opt;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight));
    box.rect = QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off))
                | (state == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor);
        line && m_grid->cellType(index.column() + 1, index.row() + 1) == GridCellType::NumberEdit) {
        line->setValidator(new WholeNumberValidator(line));
        line->setAlignment(m_grid->alignment(index.column() + 1));
    }
    return editor;
}

bool GridDelegate::paintPlain(QPainter* painter, const QStyleOptionViewItem& opt, QStyle* style) const
{
    if (style != m_checkedStyle) {
        // Fusion's item drawing is the common style's, reproduced below. Any other style, a
        // style sheet's above all, draws in its own way and keeps doing so.
        m_checkedStyle = style;
        const bool fusion = style == QApplication::style() && qApp->styleSheet().isEmpty()
                            && style->name().compare(u"fusion", Qt::CaseInsensitive) == 0;
        m_textMargin = fusion ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1 : -1;
    }
    constexpr auto ownFeatures = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                                 | QStyleOptionViewItem::WrapText;
    if (m_textMargin < 0 || (opt.features & ownFeatures) || (opt.state & (QStyle::State_Editing | QStyle::State_HasFocus))
        || opt.textElideMode != Qt::ElideNone)
        return false;
    const QTextLayout* line = opt.text.isEmpty() ? nullptr : m_texts.line(opt, m_textMargin);
    if (!opt.text.isEmpty() && !line)
        return false;
    painter->save();
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    if (opt.state & QStyle::State_Selected) {
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    } else if (opt.backgroundBrush.style() != Qt::NoBrush) {
        // The panel of a cell not chosen is its ground alone, filled as the style fills it; the
        // style's own call works out its colours for a chosen cell first, on every cell.
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(opt.rect.topLeft());
        painter->fillRect(opt.rect, opt.backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    if (line) {
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        GridCellTexts::draw(painter, opt, m_textMargin, *line);
    }
    painter->restore();
    return true;
}

const QPalette& GridCellPalettes::with(const QPalette& view, const QVariant& fore, bool keepFore) const
{
    // The preparation's own test of the colour.
    if (!fore.canConvert<QBrush>())
        return view;
    const QBrush brush = qvariant_cast<QBrush>(fore);
    for (const Entry& entry : m_entries) {
        if (entry.keepFore == keepFore && entry.fore == brush && entry.view.isCopyOf(view))
            return entry.prepared;
    }
    if (m_entries.size() >= kEntries)
        m_entries.erase(m_entries.begin());
    Entry& entry = m_entries.emplace_back(Entry{view, brush, keepFore, view});
    // The same calls as the preparation's, in its order, so that the result is the same palette.
    entry.prepared.setBrush(QPalette::Text, brush);
    if (keepFore) {
        const QBrush text = entry.prepared.brush(QPalette::Text);
        entry.prepared.setBrush(QPalette::Active, QPalette::HighlightedText, text);
        entry.prepared.setBrush(QPalette::Inactive, QPalette::HighlightedText, text);
    }
    return entry.prepared;
}

size_t qHash(const GridCellTexts::Key& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment, int(key.direction));
}

const QTextLayout& GridCellTexts::laidOut(const QStyleOptionViewItem& opt, int width) const
{
    Key key{opt.text, opt.font, width, int(opt.displayAlignment), opt.direction};
    if (const QTextLayout* layout = m_layouts.object(key))
        return *layout;
    auto* layout = new QTextLayout(opt.text, opt.font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(opt.direction);
    option.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    m_layouts.insert(std::move(key), layout);
    return *layout;
}

const QTextLayout* GridCellTexts::line(const QStyleOptionViewItem& opt, int textMargin) const
{
    const int width = opt.rect.width() - 2 * textMargin;
    const QTextLayout& layout = laidOut(opt, width);
    // A text of several lines, or one wider than its cell, the style shows in its own way.
    if (layout.lineCount() != 1 || layout.lineAt(0).naturalTextWidth() > width)
        return nullptr;
    return &layout;
}

void GridCellTexts::draw(QPainter* painter, const QStyleOptionViewItem& opt, int textMargin, const QTextLayout& line)
{
    // The line's place is the one the common style gives an item's text.
    const QRect textRect = opt.rect.adjusted(textMargin, 0, -textMargin, 0);
    const QRect layoutRect =
        QStyle::alignedRect(opt.direction, opt.displayAlignment, line.boundingRect().size().toSize(), textRect);
    line.lineAt(0).draw(painter, layoutRect.topLeft());
}

// The row's background through the style, the text whole in the lines fitCellText gives.
void GridDelegate::paintFitted(QPainter* painter, QStyleOptionViewItem& opt, int col) const
{
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const GridFittedText fitted = fitCellText(text, opt.font, opt.rect.size(), m_grid->model()->fitting(col));
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(fitted.font);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(opt.rect.adjusted(kFitMargin, 0, -kFitMargin, 0), int(m_grid->alignment(col)),
                      fitted.lines.join(QLatin1Char('\n')));
    painter->restore();
}

GridHeader::GridHeader(Qt::Orientation orientation, Paint paint, QWidget* parent)
    : QHeaderView(orientation, parent), m_paint(std::move(paint))
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize GridHeader::sizeHint() const
{
    // The grid fixes the thickness of its bars (the row headers' width, the column headers'
    // height), and the view takes no more of the hint than that thickness, bounded by the bar's
    // minimum and maximum. The header's own hint measures the texts of up to 200 sections, and
    // again after every change of the rows (a search that lists new rows lays the view out
    // several times): all of it to find the fixed value.
    if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
        return {minimumWidth(), defaultSectionSize()};
    if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
        return {defaultSectionSize(), minimumHeight()};
    return QHeaderView::sizeHint();
}

void GridHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (orientation() != Qt::Horizontal)
        return;
    // Past the last column there is no header cell: the grid's own ground shows there, as
    // it does below the last row, instead of an empty header in the style's colours.
    QRect beyond = viewport()->rect();
    beyond.setLeft(length() - offset());
    if (beyond.isEmpty())
        return;
    const auto* table = qobject_cast<const QAbstractScrollArea*>(parentWidget());
    const QWidget* ground = table ? table->viewport() : parentWidget();
    QPainter painter(viewport());
    painter.fillRect(beyond, ground ? ground->palette().color(QPalette::Base) : palette().color(QPalette::Base));
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    if (orientation() == Qt::Horizontal)
        m_paint(*painter, rect, logicalIndex + 1, 0);
    else
        m_paint(*painter, rect, 0, logicalIndex + 1);
    painter->restore();
}

GridView::GridView(QWidget* parent) : QTableView(parent) {}

void GridView::paintEvent(QPaintEvent* event)
{
    // The cover's viewport fills its ground and paints every cell it shows, over whatever this
    // view painted beneath it: the cells there would be laid out and drawn for nothing.
    if (m_cover && m_cover->isVisible()) {
        const QRect covered(viewport()->mapFrom(this, m_cover->geometry().topLeft()), m_cover->size());
        const QRegion shown = event->region() - covered;
        if (shown != event->region()) {
            if (shown.isEmpty())
                return;
            QPaintEvent uncovered(shown);
            QTableView::paintEvent(&uncovered);
            return;
        }
    }
    QTableView::paintEvent(event);
}

void GridView::commitEditing()
{
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace tn
