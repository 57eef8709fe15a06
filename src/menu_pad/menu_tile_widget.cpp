/*
 * Builds a white tile with rounded corners out of four labels and turns mouse input on it into one
 * action. The labels let the mouse through, so presses reach the tile itself, and a click needs a
 * left press followed by a release inside the tile. Content arrives in separate calls for name and
 * price, photo, background and tags, and none of them resets what another has set.
 */
#include "menu_pad/menu_tile_widget.h"

#include "foundation/ui/fitted_names_gui.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>

namespace tn::pad {

namespace {

// The tile takes every touch of its parts.
const LabelLook kPart{.mouseThrough = true};

} // namespace

MenuTile::MenuTile(int index, QWidget* parent)
    : QFrame(parent)
{
    const QString n = QString::number(index);
    setObjectName(QStringLiteral("picMenu_") + n);
    // Five tiles to a row, 144 pixels apart across and 153 down: index 7 is column 2 of row 1, at
    // x 309, y 258.
    setGeometry(21 + 144 * (index % 5), 105 + 153 * (index / 5), 132, 141);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(palette);
    m_background = placedLabel(this, QStringLiteral("tileBack_") + n, {}, rect(), kPart);
    m_photo = placedLabel(this, QStringLiteral("메뉴사진_") + n, {}, QRect(0, 0, width(), 70), kPart);
    const QString font = QStringLiteral("Mapo당인리발전소");
    m_name = placedLabel(this, QStringLiteral("메뉴이름_") + n, {}, QRect(1, 75, width() - 2, 38),
                         {.font = windowFont(font, 12), .mouseThrough = true});
    m_price = placedLabel(this, QStringLiteral("가격_") + n, {}, QRect(0, 114, 132, 24),
                          {.font = windowFont(font, 14.25), .mouseThrough = true});
    m_price->setStyleSheet(QStringLiteral("color: rgb(220, 60, 40);"));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width() + 1, height() + 1), 10, 10);
    // The mask clips the corners for painting and for the mouse alike.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

MenuTile::~MenuTile() = default;

void MenuTile::setTags(const QString& num, const QString& optionCount)
{
    m_num = num;
    m_optionCount = optionCount;
}

void MenuTile::setBackground(const QPixmap& picture)
{
    m_background->setPixmap(picture);
}

void MenuTile::showItem(const QString& name, const QString& price)
{
    setFittedName(m_name, name);
    m_price->setText(price);
}

// Empties the two texts only; photo, background and tags stay until their own setters replace
// them.
void MenuTile::clearItem()
{
    setFittedName(m_name, QString());
    m_price->clear();
}

void MenuTile::setPhoto(const QPixmap& picture, bool placeholder)
{
    m_photo->setPixmap(picture);
    m_photo->setProperty("placeholder", placeholder);
}

QSize MenuTile::photoSize() const
{
    return m_photo->size();
}

void MenuTile::mousePressEvent(QMouseEvent* event)
{
    // Qt's default double-click handler calls this one too, which makes the second touch of a
    // double touch count. A press of another button cancels a pending click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MenuTile::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget that took the press also gets the release when the pointer has left it, hence the
    // test of the position.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_onClick)
        m_onClick();
}

} // namespace tn::pad
