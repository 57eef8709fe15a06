#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QAbstractItemView;
class QLabel;
class QTimer;

namespace tn {

// The text tips of one grid: the tip of the cell under the mouse appears after a delay, always
// as plain text (the cells hold the service's texts), in the look given to this grid only; the
// program's other tooltips keep theirs.
class GridTip : public QObject
{
public:
    using Fetch = std::function<std::optional<QString>(int col, int row)>;

    GridTip(QAbstractItemView* view, Fetch fetch);
    ~GridTip() override;

    void setStyle(const QFont& font, const QColor& back, const QColor& fore);
    void setDelay(int ms);  // < 0: the platform's tooltip delay
    // The tip window (nothing until a tip has been shown).
    QLabel* label() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void track(const QPoint& pos);
    void showTip();
    void hideTip();

    QAbstractItemView* m_view;
    Fetch m_fetch;
    QTimer* m_timer;
    QLabel* m_label = nullptr;
    QPoint m_cell;  // (col, row) of the cell the tip is for; null: none
    QPoint m_pos;   // the mouse in the viewport
    int m_delay = -1;
    bool m_styled = false;
    QFont m_font;
    QColor m_back, m_fore;
};

} // namespace tn
