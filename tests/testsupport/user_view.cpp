/*
 * Judges from geometry and pixels whether a user could see or read a control, and sends mouse
 * events only to controls that pass. userCanSee is the base: userCanRead starts with it, and press
 * and doublePress refuse to click when it fails. expectWindowWhole applies both checks to a whole
 * window. Rectangles are compared in the coordinates of the control's own top-level window.
 */
#include "testsupport/user_view.h"

#include <QAbstractButton>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QTest>

#include <cstdlib>

namespace tn::test {

namespace {

// Names a widget in failure messages, such as QPushButton 'cmdClose'. A class without Q_OBJECT
// appears under its nearest base that has it, so a PlaceholderDialog reads as QDialog.
QString describe(const QWidget* widget)
{
    const QString name = widget->objectName();
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(widget->metaObject()->className()),
                                         name.isEmpty() ? QStringLiteral("(no name)") : name);
}

// The control's rectangle in its window's coordinates.
QRect rectInWindow(const QWidget* control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// Sums the differences of the three channels, from 0 to 765 for black against white; alpha is
// ignored.
int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

} // namespace

::testing::AssertionResult userCanSee(const QWidget* control)
{
    if (!control)
        return ::testing::AssertionFailure() << "no control";
    // isVisible() is false as well when a parent is hidden, so the loop below has only positions
    // to check.
    if (!control->isVisible())
        return ::testing::AssertionFailure() << describe(control).toStdString() << " is not shown";
    const QWidget* window = control->window();
    const QRect own = rectInWindow(control);
    // Every parent clips its children, so a control inside the window can still be cut off by a
    // smaller container between them.
    for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect area = parent == window ? window->rect() : rectInWindow(parent);
        // One pixel outside is enough to fail: in a parent 100 wide, a control at x 60 with width
        // 41 covers 60 to 100, while the parent ends at 99.
        if (!area.contains(own)) {
            return ::testing::AssertionFailure()
                << describe(control).toStdString() << " at (" << own.x() << "," << own.y() << " "
                << own.width() << "x" << own.height() << ") lies outside " << describe(parent).toStdString()
                << " (" << area.x() << "," << area.y() << " " << area.width() << "x" << area.height() << ")";
        }
        // A dialog's parentWidget() is the window it was opened over, which does not clip it, so
        // the walk must end here.
        if (parent == window)
            break;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult userCanRead(const QWidget* control)
{
    ::testing::AssertionResult seen = userCanSee(control);
    if (!seen)
        return seen;
    // Grabbing the window instead of the control includes the parents' background and any sibling
    // lying over the control.
    const QImage image = control->window()->grab(rectInWindow(control)).toImage();
    // The most common colour is the background; drawing is what stands clearly apart from it.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    int drawn = 0;
    // Grey 200 on white differs by 3 x 55 = 165 and counts as drawing; grey 205 differs by exactly
    // 150 and does not.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (colourDistance(it.key(), background) > 150)
            drawn += it.value();
    if (drawn < 12)
        return ::testing::AssertionFailure() << describe(control).toStdString()
                                             << " shows nothing that stands apart from its background";
    return ::testing::AssertionSuccess();
}

void press(QWidget* control, Qt::MouseButton button, QPoint pos)
{
    ::testing::AssertionResult seen = userCanSee(control);
    EXPECT_TRUE(seen) << "pressed a control the user cannot see";
    if (!seen)
        return;
    // QPoint(0, 0) is null too, so it means the centre, not the corner.
    QTest::mouseClick(control, button, Qt::NoModifier, pos.isNull() ? control->rect().center() : pos);
}

void pressNamed(QWidget& window, const QString& name)
{
    QWidget* control = window.findChild<QWidget*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    if (control)
        press(control);
}

void doublePress(QWidget* control, QPoint pos)
{
    ::testing::AssertionResult seen = userCanSee(control);
    EXPECT_TRUE(seen) << "pressed a control the user cannot see";
    if (!seen)
        return;
    const QPoint at = pos.isNull() ? control->rect().center() : pos;
    // A widget gets a double click as press, release, double-click, release. mouseClick sends the
    // first two and mouseDClick the third, so the last release is sent separately.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
}

void expectWindowWhole(QWidget& window, const QWidget* title, const QWidget* close, const QString& name)
{
    ASSERT_TRUE(window.isVisible()) << name.toStdString() << " is not shown";
    const QByteArray folder = qgetenv("TN_GRAB_DIR");
    // Saved before the checks, so a window that fails them still leaves its picture.
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
    }
    if (title) {
        EXPECT_TRUE(userCanRead(title)) << name.toStdString() << ": the title";
    }
    if (close) {
        EXPECT_TRUE(userCanRead(close)) << name.toStdString() << ": the close control";
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            EXPECT_TRUE(userCanSee(button)) << name.toStdString();
        }
    }
}

} // namespace tn::test
