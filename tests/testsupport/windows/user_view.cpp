/*
 * Judges a shown test window by its geometry and pixels, and sends mouse presses only to controls
 * that pass. userCanSee is the base: userCanRead starts with it, and the presses go through
 * userCanPress, which turns a refusal into a test failure and sends no event. The colour checks
 * share one path: grab the control's rectangle out of its window, count the pixels of each colour
 * and take the most frequent as the background. The text checks, captionWhole and gridTextsWhole,
 * measure lines with cutOf instead of looking at pixels. expectWindowWhole runs these checks over
 * a whole window after saving its grab.
 */
#include "testsupport/windows/user_view.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/ui/fitted_names_gui.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace tn::test {

namespace {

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

// A label the user presses as a button: the pointer turns to a hand over it.
bool isClickTarget(const QLabel* label)
{
    // cursor() falls back to the parent's cursor, so the attribute is asked first: a plain label
    // inside a parent with a hand cursor is no click target.
    return label->testAttribute(Qt::WA_SetCursor) && label->cursor().shape() == Qt::PointingHandCursor;
}

// Counts exact colours: each shade of a smoothed letter edge gets an entry of its own, while a
// flat background gathers in one.
QHash<QRgb, int> colourCounts(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

QRgb mostCommon(const QHash<QRgb, int>& counts)
{
    QRgb colour = 0;
    // Starts below any count, so the first colour met is taken. On equal counts the one met first
    // stays, and QHash promises no order; with no pixels at all the result is 0.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            colour = it.key();
        }
    return colour;
}

// Runs from 0 to 765 and leaves alpha out. Against white, a grey of 200 is 3 * 55 = 165 away and
// passes the callers' limit of 150; a grey of 210 is 135 away and does not.
int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Where a cell's text does not fit: "" when it does. lines are the lines as drawn, margin the
// room the grid leaves on either side of them.
QString cutOf(const QStringList& lines, const QFont& font, const QRect& cell, int margin)
{
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        const int wide = metrics.horizontalAdvance(line);
        // The margin is taken off both sides: with a margin of 3, a 100 px cell holds a line of 94
        // px, and one of 95 is cut. The first line too wide ends the check, so the height is then
        // not reported.
        if (wide > cell.width() - 2 * margin)
            return QStringLiteral("'%1' is %2 px wide in a %3 px cell").arg(line).arg(wide).arg(cell.width());
    }
    // Line spacing counts only between lines: with a height of 15 and a spacing of 17, three lines
    // need 15 + 2 * 17 = 49 px.
    const int high = metrics.height() + int(lines.size() - 1) * metrics.lineSpacing();
    if (high > cell.height())
        return QStringLiteral("%1 line(s) are %2 px high in a %3 px cell").arg(lines.size()).arg(high).arg(cell.height());
    return {};
}

// A cell's text as the view lays it out: a line break starts a new line, a carriage return
// draws nothing.
QStringList drawnLines(QString text)
{
    text.remove(QLatin1Char('\r'));
    // Empty parts are kept, so a line break at the end still adds a line to the height cutOf works
    // out.
    return text.split(QLatin1Char('\n'));
}

// A caption as a button draws it: "&&" is one "&", a single "&" marks the shortcut letter and
// is not drawn.
QString drawnCaption(const QString& text)
{
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the next character as it stands: "&Save" gives "Save" and
        // "A&&B" gives "A&B". An "&" at the very end has nothing to mark and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        drawn += text[i];
    }
    return drawn;
}

// The caption of a label or a button fits inside it, each line and all lines together, in the
// control's font (a label that wraps its own text, or shows rich text, lays it out itself).
::testing::AssertionResult captionWhole(const QWidget* control)
{
    QString text;
    QSize room;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return ::testing::AssertionSuccess();  // laid out by the label itself
        text = label->text();
        // A negative indent counts as 0. With a margin of 2 and an indent of 5 the text has 9 px
        // less in width and 4 px less in height.
        const int margin = 2 * label->margin() + std::max(0, label->indent());
        room = label->contentsRect().size() - QSize(margin, 2 * label->margin());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = drawnCaption(button->text());
        room = captionRoom(button);
    } else {
        return ::testing::AssertionSuccess();
    }
    if (text.trimmed().isEmpty())
        return ::testing::AssertionSuccess();
    // The margins are already off the room, hence the 0; only the size of the rectangle matters to
    // cutOf.
    const QString cut = cutOf(drawnLines(text), control->font(), QRect(QPoint(0, 0), room), 0);
    if (cut.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(control).toStdString() << " cuts its caption: " << cut.toStdString();
}

} // namespace

::testing::AssertionResult gridTextsWhole(const Grid& grid)
{
    // Without this a hidden grid could pass with no cell looked at.
    if (!grid.isVisible())
        return ::testing::AssertionFailure() << describe(&grid).toStdString() << " is not shown";
    const GridModel& model = *grid.model();
    const QWidget* view = grid.view();
    // The item view draws a cell's text this far in from either edge.
    const int itemMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Collects the cut cells instead of stopping at the first, so one failure names them all.
    QStringList cuts;
    for (int col = 1; col <= grid.maxCols(); ++col) {
        if (grid.isColHidden(col))
            continue;
        for (int row = 0; row <= grid.maxRows(); ++row) {
            const GridCellArea area = grid.cellArea(col, row);
            // The rectangle is in the coordinates of area.widget. A cell that shows only in part
            // is still checked, against its full rectangle.
            if (!area.widget || area.rect.isEmpty() || !area.widget->rect().intersects(area.rect))
                continue; // scrolled out of the user's sight
            const QRect inWindow(area.widget->mapTo(grid.window(), area.rect.topLeft()), area.rect.size());
            if (!grid.window()->rect().intersects(inWindow))
                continue; // a grid kept outside the window's area (a store of rows)
            const GridCellType type = model.cellType(col, row);
            // Row 0 is exempt from both exceptions: a header must fit even over a column the
            // window paints or gives tips for.
            if (row > 0 && (type == GridCellType::OwnerDrawn || model.tipFor(col, row)))
                continue; // drawn by the window itself, or read whole in the cell's tip
            const QString text = row == 0 ? model.text(col, 0) : model.displayText(col, row);
            if (text.trimmed().isEmpty())
                continue;
            QString cut;
            if (row == 0) {
                cut = cutOf(drawnLines(text), model.cellFont(col, 0), area.rect, 0);
            } else if (model.fitText(col)) {
                // Measures the lines and font the fitting arrived at; the unfitted text in the
                // cell's own font could seem cut where the drawn one is whole.
                const GridFittedText fitted = grid.fittedText(col, row);
                cut = cutOf(fitted.lines, fitted.font, area.rect, kFitMargin);
            } else {
                cut = cutOf(drawnLines(text), model.cellFont(col, row), area.rect, itemMargin);
            }
            if (!cut.isEmpty())
                cuts << QStringLiteral("cell (%1, %2): %3").arg(col).arg(row).arg(cut);
        }
    }
    if (cuts.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(&grid).toStdString() << " cuts its texts:\n  "
                                         << cuts.join(QStringLiteral("\n  ")).toStdString();
}

QString tipText(const QWidget* control)
{
    const QString tip = control->toolTip();
    // Plain text must not go through setHtml, which would fold its line breaks into blanks.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

void saveGrab(QWidget& window, const QString& name)
{
    // An unset variable and an empty one read the same here: nothing is saved.
    const QByteArray folder = qgetenv("TN_GRAB_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
}

::testing::AssertionResult userCanSee(const QWidget* control)
{
    if (!control)
        return ::testing::AssertionFailure() << "no control";
    // isVisible is also false when a parent is hidden, so the loop below has only positions to
    // check.
    if (!control->isVisible())
        return ::testing::AssertionFailure() << describe(control).toStdString() << " is not shown";
    const QWidget* window = control->window();
    const QRect own = rectInWindow(control);
    for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        // Both rectangles are in window coordinates, so they compare directly. A button 30 px wide
        // at x 90 fails in a 100 px panel at x 0, even when the window itself is wider.
        const QRect area = parent == window ? window->rect() : rectInWindow(parent);
        if (!area.contains(own)) {
            return ::testing::AssertionFailure()
                << describe(control).toStdString() << " at (" << own.x() << "," << own.y() << " "
                << own.width() << "x" << own.height() << ") lies outside " << describe(parent).toStdString()
                << " (" << area.x() << "," << area.y() << " " << area.width() << "x" << area.height() << ")";
        }
        // A dialog may have a parent widget of its own, but that one does not clip what the dialog
        // shows.
        if (parent == window)
            break;
    }
    return ::testing::AssertionSuccess();
}

namespace {

// A press of a control the user cannot see fails the test and presses nothing.
bool userCanPress(const QWidget* control)
{
    ::testing::AssertionResult seen = userCanSee(control);
    // EXPECT lets the test go on after the failure, so callers must heed the returned false and
    // send nothing.
    EXPECT_TRUE(seen) << "pressed a control the user cannot see";
    return bool(seen);
}

} // namespace

::testing::AssertionResult userCanRead(const QWidget* control)
{
    ::testing::AssertionResult seen = userCanSee(control);
    if (!seen)
        return seen;
    // Grabs from the window, not the control, so that a parent's background showing through and a
    // sibling lying on top are in the picture.
    const QImage image = control->window()->grab(rectInWindow(control)).toImage();
    const QHash<QRgb, int> counts = colourCounts(image);
    // Drawing is what stands clearly apart from the background.
    const QRgb background = mostCommon(counts);
    int drawn = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (colourDistance(it.key(), background) > 150)
            drawn += it.value();
    // A control of one colour counts 0 here; the limit also keeps up to 11 stray pixels from
    // passing as text.
    if (drawn < 12)
        return ::testing::AssertionFailure() << describe(control).toStdString()
                                             << " shows nothing that stands apart from its background";
    return ::testing::AssertionSuccess();
}

namespace {
// Gives 0 for black and 1 for white. Each channel is made linear before weighting, so a grey of
// 128 comes to about 0.22, not 0.5.
qreal relativeLuminance(QRgb colour)
{
    auto channel = [](int value) {
        const qreal c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}
} // namespace

// Unlike userCanRead it does not ask userCanSee first; a caller that needs the control to be in
// sight must check that itself.
qreal shownContrast(const QWidget* control)
{
    const QImage image = control->window()->grab(rectInWindow(control)).toImage();
    const QHash<QRgb, int> counts = colourCounts(image);
    const qreal background = relativeLuminance(mostCommon(counts));
    // The ratio of a colour to itself, and so the answer for a control that shows nothing but its
    // background.
    qreal best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // A few stray pixels (a frame's corner) are no drawing a user reads.
        if (it.value() < 4)
            continue;
        const qreal other = relativeLuminance(it.key());
        // Puts the lighter one on top, so light text on dark counts the same as dark on light.
        // Black on white gives 1.05 / 0.05 = 21. Taking the best keeps the paler edge shades of
        // letters from lowering the result.
        best = std::max(best, (std::max(background, other) + 0.05) / (std::min(background, other) + 0.05));
    }
    return best;
}

QRect drawnArea(const QWidget* control)
{
    const QImage image = control->window()->grab(rectInWindow(control)).toImage();
    const QRgb background = mostCommon(colourCounts(image));
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. Pixels at
    // (3,4) and (10,6) end as an 8x3 box at (3,4).
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colourDistance(image.pixel(x, y), background) > 150)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Goes by area alone: where a picture or text covers more pixels than what lies behind it, its
// colour is returned.
QColor shownBackground(const QWidget* control)
{
    const QImage image = control->window()->grab(rectInWindow(control)).toImage();
    return QColor(mostCommon(colourCounts(image)));
}

void press(QWidget* control, Qt::MouseButton button, QPoint pos)
{
    if (!userCanPress(control))
        return;
    // QPoint(0, 0) is null, so asking for the top left corner also presses the centre. The click
    // is delivered before this returns, together with whatever its handlers do.
    QTest::mouseClick(control, button, Qt::NoModifier, pos.isNull() ? control->rect().center() : pos);
}

void queuePress(QWidget* control, QPoint pos)
{
    // Visibility is judged now, when the press is queued, not when it is delivered.
    if (!userCanPress(control))
        return;
    const QPoint at = pos.isNull() ? control->rect().center() : pos;
    const QPoint global = control->mapToGlobal(at);
    // postEvent takes ownership, so the events must be on the heap. Posted to one receiver at
    // equal priority, they arrive in this order.
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    // A release names the button let go, but reports the buttons still held after it: none.
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

void pressNamed(QWidget& window, const QString& name)
{
    QWidget* control = window.findChild<QWidget*>(name);
    // Reports the missing name; the test below then keeps press from adding a second failure for
    // the null control.
    EXPECT_NE(control, nullptr) << name.toStdString();
    if (control)
        press(control);
}

void doublePress(QWidget* control, QPoint pos)
{
    if (!userCanPress(control))
        return;
    const QPoint at = pos.isNull() ? control->rect().center() : pos;
    // A widget gets a double press as press, release, double-click, release, and these three calls
    // build that order. The handlers of the single click run first, and the control must outlive
    // them.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
}

void expectWindowWhole(QWidget& window, const QWidget* title, const QWidget* close, const QString& name)
{
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(window.isVisible()) << name.toStdString() << " is not shown";
    // Saved before the checks, so that a window that fails them can be looked at too.
    saveGrab(window, name);
    // A window of its own shows its caption on the taskbar; without one Qt shows the
    // application's folder name there.
    if (window.isWindow() && qobject_cast<const QDialog*>(&window)) {
        EXPECT_FALSE(window.windowTitle().isEmpty()) << name.toStdString() << ": the window has no caption";
    }
    if (title) {
        EXPECT_TRUE(userCanRead(title)) << name.toStdString() << ": the title";
    }
    if (close) {
        EXPECT_TRUE(userCanRead(close)) << name.toStdString() << ": the close control";
    }
    // Hidden buttons are passed over, since userCanSee would fail them.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            EXPECT_TRUE(userCanSee(button)) << name.toStdString();
            EXPECT_TRUE(captionWhole(button)) << name.toStdString();
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Only click targets must lie whole in the window; other labels are held to their caption
        // alone.
        if (label->isVisible() && isClickTarget(label)) {
            EXPECT_TRUE(userCanSee(label)) << name.toStdString() << ": a label pressed as a button";
        }
        if (label->isVisible()) {
            EXPECT_TRUE(captionWhole(label)) << name.toStdString();
        }
    }
    // Hidden grids are left out here because gridTextsWhole counts a grid that is not shown as a
    // failure.
    for (const Grid* grid : window.findChildren<Grid*>()) {
        if (grid->isVisible()) {
            EXPECT_TRUE(gridTextsWhole(*grid)) << name.toStdString();
        }
    }
}

} // namespace tn::test
