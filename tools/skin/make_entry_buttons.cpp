// Draws the six picture buttons of the entry detail window (64 x 83 each): a coloured circle
// with a simple sign above the button's caption, into skin/0404btn0.png .. 0404btn5.png.
//
// Build and run once (the pictures are kept in the repository):
//   g++ -std=c++20 -fPIC tools/skin/make_entry_buttons.cpp -o /tmp/make_entry_buttons \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/make_entry_buttons skin
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Paints a fixed table of buttons, one transparent image each, and saves them as numbered PNG
// files. For each entry main fills the circle, has drawSign put the white sign over it, then
// writes the caption below. The two share one painter, so what drawSign sets on it stays in force
// when main goes on.
enum class Sign
{
    Person,
    Bell,
    Word,
    Cross,
    Exit,
};

struct Button
{
    const char* caption;
    QColor colour;
    Sign sign;
};

// Signs are placed by offsets from the circle's centre, (32, 30) for main's circle. Pen, brush and
// perhaps font are changed on return, so the caller must set its own before drawing more.
void drawSign(QPainter& p, Sign sign, const QRectF& circle)
{
    const QPointF c = circle.center();
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    switch (sign) {
    case Sign::Person:
        p.drawEllipse(QPointF(c.x(), c.y() - 7), 6, 6);
        // Angles count in sixteenths of a degree: 180 * 16 is the upper half of the ellipse,
        // closed by a flat edge 12 below the centre.
        p.drawChord(QRectF(c.x() - 12, c.y() + 1, 24, 22), 0, 180 * 16);
        break;
    case Sign::Bell: {
        QPainterPath bell;
        bell.moveTo(c.x() - 12, c.y() + 8);
        bell.cubicTo(c.x() - 9, c.y() + 2, c.x() - 11, c.y() - 13, c.x(), c.y() - 13);
        bell.cubicTo(c.x() + 11, c.y() - 13, c.x() + 9, c.y() + 2, c.x() + 12, c.y() + 8);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(c.x(), c.y() + 11), 3, 3);
        break;
    }
    case Sign::Word: {
        QFont font(QStringLiteral("NanumGothic"), 12, QFont::Bold);
        p.setFont(font);
        p.drawText(circle, Qt::AlignCenter, QStringLiteral("입장"));
        break;
    }
    case Sign::Cross:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - 9, c.y() - 9), QPointF(c.x() + 9, c.y() + 9));
        p.drawLine(QPointF(c.x() + 9, c.y() - 9), QPointF(c.x() - 9, c.y() + 9));
        break;
    case Sign::Exit:
        // With the white brush the door would be filled and hide the start of the arrow, which
        // begins inside it.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(c.x() - 12, c.y() - 11, 13, 22));
        p.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() + 13, c.y()));
        p.drawLine(QPointF(c.x() + 8, c.y() - 5), QPointF(c.x() + 13, c.y()));
        p.drawLine(QPointF(c.x() + 8, c.y() + 5), QPointF(c.x() + 13, c.y()));
        break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text needs the application object, even on an image.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("skin");
    // The position gives the file its number: the first entry becomes 0404btn0.png.
    const Button buttons[6] = {
        {"고객안내", QColor(0, 141, 238), Sign::Person}, {"고객호출", QColor(240, 180, 0), Sign::Bell},
        {"입장완료", QColor(0, 160, 150), Sign::Word},   {"대기취소", QColor(240, 120, 30), Sign::Cross},
        {"NO-SHOW", QColor(225, 190, 20), Sign::Cross},  {"계산완료", QColor(30, 50, 120), Sign::Exit},
    };
    for (int i = 0; i < 6; ++i) {
        QImage image(64, 83, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until filled.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF circle(4, 2, 56, 56);
        p.setPen(Qt::NoPen);
        p.setBrush(buttons[i].colour);
        p.drawEllipse(circle);
        drawSign(p, buttons[i].sign, circle);
        // Without this the caption would take the sign's white pen.
        p.setPen(QColor(40, 40, 40));
        p.setFont(QFont(QStringLiteral("NanumGothic"), 9, QFont::Bold));
        p.drawText(QRectF(0, 60, 64, 22), Qt::AlignCenter, QString::fromUtf8(buttons[i].caption));
        p.end();
        // The folder must exist already; the first failed save ends the run, leaving earlier
        // pictures written.
        if (!image.save(folder + QStringLiteral("/0404btn%1.png").arg(i)))
            return 1;
    }
    return 0;
}
