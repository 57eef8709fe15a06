#pragma once

#include <QFrame>

#include <functional>

class QLabel;

namespace tn::pad {

// One menu tile of the pad: photo, name and price over the tile picture. A touch anywhere on it
// (its photo, name and price included) is a touch of the tile; a double touch is two.
class MenuTile : public QFrame
{
public:
    MenuTile(int index, QWidget* parent);
    ~MenuTile() override;

    std::function<void()> onClick;

    QLabel* photo() const { return m_photo; }
    QLabel* name() const { return m_name; }
    QLabel* price() const { return m_price; }
    void setBackground(const QPixmap& picture);

    // The tile's tag and the price's tag: the item's number and its option-group count.
    QString num;
    QString optionCount;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_background = nullptr;
    QLabel* m_photo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    bool m_pressed = false;
};

} // namespace tn::pad
