/*
 * Builds the main window's picture lists, taking a skin file where one loads. The two built-in
 * lists draw a picture for each position the skin leaves out, so their length is fixed; the
 * top-button list has no drawings and skips what is missing. Positions count from 1 but the lists
 * from 0, so position 12 sits at index 11. Each call builds its list anew.
 */
#include "shell/main_window/main_window_pictures_gui.h"

#include "foundation/ui/pictures.h"

#include <QPainter>

namespace tn {

namespace {

constexpr int kImgBtn3Count = 24;
constexpr int kAlarmOn = 12;

// A name without a file and a file that cannot be decoded both end as a null pixmap, so callers
// need only test isNull().
QPixmap fromSkin(const QString& name)
{
    const QString file = skinPicturePath(name);
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}

QPixmap panel(const QSize& size, const QColor& fill, const QString& text)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(fill.darker(130));
    // The half-pixel inset centres the one-pixel outline on whole pixels: at 40 x 40 it runs from
    // 0.5 to 39.5 and no edge is cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    if (!text.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(picture.rect(), Qt::AlignCenter, text);
    }
    return picture;
}

QPixmap drawnImgBtn3(int position)
{
    const QSize square(40, 40);
    const QColor on(46, 144, 37);
    const QColor off(150, 150, 150);
    const QColor blue(0, 141, 238);
    switch (position) {
    case 4: return panel(QSize(150, 40), blue.darker(140), {});
    case 6: return panel(QSize(150, 40), blue, {});
    case kAlarmOn: {
        // Three frames side by side: the bell brightens and fades.
        QPixmap strip(square.width() * 3, square.height());
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        // The frames start at x = 0, 40 and 80 with lightness 100, 125 and 150, where 100 leaves
        // the colour as it is. The window's alarm timer counts its frame modulo 3, so the number
        // of frames must change in both places.
        for (int frame = 0; frame < 3; ++frame)
            painter.drawPixmap(frame * square.width(), 0, panel(square, on.lighter(100 + 25 * frame), QStringLiteral("♪")));
        return strip;
    }
    case 13: return panel(square, off, QStringLiteral("♪"));
    case 14: return panel(square, on, QStringLiteral("↻"));
    case 15: return panel(square, off, QStringLiteral("↻"));
    case 18:
    case 20: return panel(QSize(60, 28), on, QStringLiteral("ON"));
    case 19:
    case 21: return panel(QSize(60, 28), off, QStringLiteral("OFF"));
    // Positions without a case still get a square, so no entry is null.
    default: return panel(square, blue.lighter(150), {});
    }
}

QPixmap checkBox(bool ticked, bool grey)
{
    QPixmap picture(14, 14);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QColor ink = grey ? QColor(160, 160, 160) : QColor(0, 0, 0);
    painter.setPen(ink);
    // An outline reaches one pixel beyond the given size, so 13 fills the 14-pixel picture
    // exactly.
    painter.drawRect(0, 0, 13, 13);
    if (ticked) {
        painter.setPen(QPen(ink, 2));
        painter.drawLine(3, 7, 6, 10);
        painter.drawLine(6, 10, 11, 3);
    }
    return picture;
}

} // namespace

QList<QPixmap> builtInImgBtn3()
{
    QList<QPixmap> pictures;
    for (int position = 1; position <= kImgBtn3Count; ++position) {
        // The number is padded to two digits: position 4 looks for "ImgBtn3_04.png".
        QPixmap skin = fromSkin(QStringLiteral("\\ImgBtn3_%1.png").arg(position, 2, 10, QLatin1Char('0')));
        pictures.append(skin.isNull() ? drawnImgBtn3(position) : skin);
    }
    return pictures;
}

QList<QPixmap> builtInImgGlobal()
{
    QList<QPixmap> pictures;
    for (int position = 1; position <= 4; ++position) {
        QPixmap skin = fromSkin(QStringLiteral("\\imgGlobal_%1.png").arg(position));
        // Position 3 is odd and above 2, so it is drawn unticked and grey.
        pictures.append(skin.isNull() ? checkBox(position % 2 == 0, position > 2) : skin);
    }
    return pictures;
}

QList<QPixmap> readTopButtonSkin()
{
    QList<QPixmap> pictures;
    // Only a full list of 12 pairs normal picture i with selected picture i + 6; one missing file
    // breaks that offset.
    for (const QString& prefix : {QStringLiteral("\\btnA"), QStringLiteral("\\btnB")}) {
        for (int n = 1; n <= 6; ++n) {
            QPixmap picture = fromSkin(prefix + QStringLiteral("%1.gif").arg(n, 2, 10, QLatin1Char('0')));
            if (!picture.isNull())
                pictures.append(picture);
        }
    }
    return pictures;
}

} // namespace tn
