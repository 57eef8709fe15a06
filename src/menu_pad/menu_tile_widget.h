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

    // What a touch of the tile does.
    void setOnClick(std::function<void()> action) { m_onClick = std::move(action); }

    void setBackground(const QPixmap& picture);
    // The item offered: its name, fitted to the tile, and its price caption.
    void showItem(const QString& name, const QString& price);
    void clearItem();
    // The item's photo, or the placeholder picture for an item without one.
    void setPhoto(const QPixmap& picture, bool placeholder);
    // All tiles' photos have this size.
    QSize photoSize() const;

    // The tile's tag and the price's tag: the item's number and its option-group count
    // ("" on a tile that offers nothing).
    void setTags(const QString& num, const QString& optionCount);
    const QString& num() const { return m_num; }
    const QString& optionCount() const { return m_optionCount; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_background = nullptr;
    QLabel* m_photo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    std::function<void()> m_onClick;
    bool m_pressed = false;
    QString m_num;
    QString m_optionCount;
};

} // namespace tn::pad
