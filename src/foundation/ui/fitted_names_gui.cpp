/*
 * Fits a name into the room a label or button has and makes the fitted lines its text.
 * setFittedName measures the room, fittedLines has fitNameText break the name and sets or clears
 * the tip, and the joined lines come back as the caption. Font, size and icon are read at the
 * call, so they must be set before it.
 */
#include "foundation/ui/fitted_names_gui.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace tn {

GridFittedText fitNameText(const QString& text, const QFont& font, const QSize& box)
{
    // A font sized in pixels reports -1 points; QFontInfo then gives the size in points.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    const QStringList parts = text.split(QLatin1Char('\n'));
    if (parts.size() == 1)
        return fitCellText(text, font, box, points);
    // The name takes the room its following lines (a price) leave; each of those keeps one line.
    const QFontMetrics metrics(font);
    const int following = int(parts.size()) - 1;
    // With two following lines of 15 pixels each, a box 80 high leaves the name 50.
    GridFittedText fitted = fitCellText(parts.first(), font, {box.width(), box.height() - following * metrics.lineSpacing()}, points);
    for (int i = 1; i < parts.size(); ++i)
        fitted.lines << metrics.elidedText(parts[i], Qt::ElideRight, box.width() - 2 * kFitMargin);
    return fitted;
}

namespace {
// The fitted lines of a name, and its tip: the whole name where the lines had to cut it.
QString fittedLines(QWidget* widget, const QString& name, const QSize& room)
{
    const GridFittedText fitted = fitNameText(name, widget->font(), room);
    const QString shown = fitted.lines.join(QLatin1Char('\n'));
    // 0x2026 is "…", the ending that marks a cut line.
    const bool cut = std::any_of(fitted.lines.cbegin(), fitted.lines.cend(),
                                 [](const QString& line) { return line.endsWith(QChar(0x2026)); });
    // Escaped as rich text, its lines broken as a readable tip's.
    widget->setToolTip(cut ? Qt::convertFromPlainText(wrappedTipText(name, QToolTip::font())) : QString());
    return shown;
}
} // namespace

QSize captionRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QStyle::SubElement contents = qobject_cast<const QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                                    : QStyle::SE_PushButtonContents;
    QSize room = button->style()->subElementRect(contents, &option, button).size();
    // The icon shares the contents rectangle with the caption: 100 wide with a 16 pixel icon
    // leaves 80, 4 being the gap between them.
    if (!button->icon().isNull())
        room.rwidth() -= button->iconSize().width() + 4;
    return room;
}

void setFittedName(QLabel* label, const QString& name)
{
    const int margin = 2 * label->margin();
    // A label's margin lies inside its contentsRect on every side, so it comes off twice each way.
    label->setText(fittedLines(label, name, label->contentsRect().size() - QSize(margin, margin)));
}

void setFittedName(QAbstractButton* button, const QString& name)
{
    // "&" is doubled only after the fitting, so that the lines are measured with the single "&"
    // the user sees.
    button->setText(fittedLines(button, name, captionRoom(button)).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

} // namespace tn
