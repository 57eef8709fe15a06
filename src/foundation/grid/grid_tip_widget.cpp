/*
 * Shows a text tip for the cell under the mouse, after a delay, in a label window of its own.
 * Mouse moves on the view's viewport arrive in eventFilter and go on to track, which starts the
 * one-shot timer when the mouse enters another cell; when the timer runs out, showTip fetches the
 * text and places the label. Leaving, hiding, pressing a button or turning the wheel forgets the
 * cell, stops the timer and hides the label.
 */
#include "foundation/grid/grid_tip_widget.h"

#include "foundation/grid/text_fitting.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace tn {


GridTip::GridTip(QAbstractItemView* view, Fetch fetch)
    : QObject(view)
    , m_view(view)
    , m_fetch(std::move(fetch))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { showTip(); }); // look-only timer: shows a cell's tip
    // Without mouse tracking the viewport would report moves only while a button is held.
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
}

GridTip::~GridTip() = default;

void GridTip::setStyle(const QFont& font, const QColor& back, const QColor& fore)
{
    m_font = font;
    m_back = back;
    m_fore = fore;
    m_styled = true;
}

void GridTip::setDelay(int ms)
{
    m_delay = ms;
}

bool GridTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        return true;  // the grid's own tip replaces Qt's, which would guess rich text
    case QEvent::MouseMove:
        track(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // With the cell forgotten, the next move starts the delay anew, even inside the same cell.
        m_cell = {};
        hideTip();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void GridTip::track(const QPoint& pos)
{
    m_pos = pos;
    const QModelIndex index = m_view->indexAt(pos);
    // Cells count from 1, so index (0, 0) becomes (1, 1) and the null point is free to mean no
    // cell.
    const QPoint cell = index.isValid() ? QPoint(index.column() + 1, index.row() + 1) : QPoint();
    // Moves inside one cell update only the position and leave a waiting timer running.
    if (cell == m_cell)
        return;
    m_cell = cell;
    hideTip();
    if (cell.isNull())
        return;
    const int delay = m_delay >= 0 ? m_delay : m_view->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
    m_timer->start(delay);
}

void GridTip::showTip()
{
    if (m_cell.isNull() || !m_fetch)
        return;
    const std::optional<QString> tip = m_fetch(m_cell.x(), m_cell.y());
    if (!tip || tip->isEmpty())
        return;
    if (!m_label) {
        m_label = new QLabel(m_view, Qt::ToolTip);
        m_label->setObjectName(QStringLiteral("gridTip"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setMargin(3);
        m_label->setFrameShape(QFrame::Box);
        m_label->setAutoFillBackground(true);
    }
    QPalette palette = QToolTip::palette();
    if (m_styled) {
        palette.setColor(QPalette::ToolTipBase, m_back);
        palette.setColor(QPalette::ToolTipText, m_fore);
    }
    // A label paints itself with the window roles, so the tooltip colours are copied into them.
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    m_label->setPalette(palette);
    m_label->setFont(m_styled ? m_font : QToolTip::font());
    // The service writes CR LF; a lone CR would show as a box.
    m_label->setText(wrappedTipText(*tip, m_label->font()));
    m_label->adjustSize();
    m_label->move(m_view->viewport()->mapToGlobal(m_pos) + QPoint(2, 18));
    m_label->show();
}

void GridTip::hideTip()
{
    m_timer->stop();
    if (m_label)
        m_label->hide();
}

} // namespace tn
