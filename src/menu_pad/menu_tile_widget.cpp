#include "menu_pad/menu_tile_widget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>

namespace tn::pad {

namespace {

QLabel* part(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    // The tile takes every touch of its parts.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

MenuTile::MenuTile(int index, QWidget* parent)
    : QFrame(parent)
{
    const QString n = QString::number(index);
    setObjectName(QStringLiteral("picMenu_") + n);
    setGeometry(21 + 144 * (index % 5), 105 + 153 * (index / 5), 132, 141);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(palette);
    m_background = part(this, QStringLiteral("tileBack_") + n, rect());
    m_photo = part(this, QStringLiteral("메뉴사진_") + n, QRect(0, 0, width(), 70));
    m_name = part(this, QStringLiteral("메뉴이름_") + n, QRect(1, 75, width() - 2, 38));
    m_name->setWordWrap(true);
    m_price = part(this, QStringLiteral("가격_") + n, QRect(0, 114, 132, 24));
    QFont nameFont(QStringLiteral("Mapo당인리발전소"));
    nameFont.setPointSizeF(12);
    m_name->setFont(nameFont);
    QFont priceFont(QStringLiteral("Mapo당인리발전소"));
    priceFont.setPointSizeF(14.25);
    m_price->setFont(priceFont);
    m_price->setStyleSheet(QStringLiteral("color: rgb(220, 60, 40);"));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width() + 1, height() + 1), 10, 10);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

MenuTile::~MenuTile() = default;

void MenuTile::setBackground(const QPixmap& picture)
{
    m_background->setPixmap(picture);
}

void MenuTile::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MenuTile::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && onClick)
        onClick();
}

} // namespace tn::pad
