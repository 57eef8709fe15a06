/*
 * Makes and places the pages' controls, fills and reads coupon choosers, converts line breaks and
 * filters typed keys. A chooser's items follow the table's rows, so an item's index serves as the
 * row index; showCoupons must therefore have filled it from the same table before a coupon is
 * selected or its number read.
 */
#include "coupons/page_controls_gui.h"

#include "coupons/page_base_gui.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace tn::coupons {

namespace {

// Sees a key before the box does and swallows it when typedKeyPasses says no. As a child of the
// box it is deleted with it.
class TypedKeyFilter : public QObject
{
public:
    TypedKeyFilter(QLineEdit* box, std::function<AmountKeys()> keys) : QObject(box), m_box(box), m_keys(std::move(keys)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int keyAscii = 0;
        // These keys get their character codes by hand, so the check does not depend on the text
        // the event carries for them.
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: keyAscii = 13; break;
        case Qt::Key_Tab: keyAscii = 9; break;
        case Qt::Key_Backspace: keyAscii = 8; break;
        default:
            // Keys that type nothing (arrows, Delete) never reach a KeyPress handler.
            if (key->text().isEmpty() || (key->modifiers() & Qt::ControlModifier))
                return false;
            keyAscii = key->text().at(0).unicode();
        }
        // The text is the one before this key takes effect. True from an event filter stops the
        // event, hence the negation.
        return !typedKeyPasses(keyAscii, m_keys(), m_box->text());
    }

private:
    QLineEdit* m_box;
    std::function<AmountKeys()> m_keys;
};

} // namespace

QLabel* pageLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* label = placed(new QLabel(caption, parent), name, place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPlainTextEdit* pageTextBox(QWidget* parent, const QString& name, const QRect& place)
{
    auto* box = placedTextBox(parent, name, place);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QFrame* pageFrame(QWidget* parent, const QString& name, const QRect& place)
{
    auto* frame = placed(new QFrame(parent), name, place);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QDateEdit* pageDateEdit(QWidget* parent, const QString& name, const QRect& place)
{
    auto* picker = placed(new QDateEdit(parent), name, place);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(picker);
    return picker;
}

std::pair<QRadioButton*, QRadioButton*> runningChoice(QWidget* parent, const QString& runningName, int runningX,
                                                      const QString& stoppedName, int stoppedX, int y)
{
    auto* running = placed(new QRadioButton(QStringLiteral("진행중"), parent), runningName, {runningX, y, 90, 30});
    auto* stopped = placed(new QRadioButton(QStringLiteral("진행중지"), parent), stoppedName, {stoppedX, y, 90, 30});
    // Without a group of its own, the pair would be exclusive with the other ungrouped radio
    // buttons of the same parent.
    auto* group = new QButtonGroup(parent);
    group->addButton(running);
    group->addButton(stopped);
    return {running, stopped};
}

void showCoupons(QComboBox* chooser, const Loaded<CouponTable>& coupons)
{
    if (!coupons) {
        chooser->clear();
        chooser->setPlaceholderText(kCouponsFailed);
        return;
    }
    // Takes away the failure text of an earlier load, which a table that came back empty would
    // otherwise still show.
    chooser->setPlaceholderText(QString());
    chooser->clear();
    for (const CouponRow& row : coupons->rows)
        chooser->addItem(row.name);
    if (chooser->count() > 0)
        chooser->setCurrentIndex(0);
    ComboDisplayNo2(chooser->window(), chooser, 20);
}

void selectCoupon(QComboBox* chooser, const CouponTable& coupons, const std::optional<QString>& number, bool lastMatch)
{
    if (!number || number->isEmpty()) {
        if (chooser->count() > 0)
            chooser->setCurrentIndex(0);
        return;
    }
    // Bounded by the chooser as well as the table, since a failed load empties the chooser while
    // the caller may still hold a table with rows.
    for (int row = 0; row <= coupons.upperBound() && row < chooser->count(); ++row) {
        if (coupons.cell(row, 2) == *number) {
            chooser->setCurrentIndex(row);
            // With the numbers 7, 9, 7 and a wanted 7, this stops at row 0; with lastMatch the
            // loop goes on and ends on row 2.
            if (!lastMatch)
                return;
        }
    }
}

void CouponChoice::attach(QComboBox* chooser)
{
    m_chooser = chooser;
    // Only the owner's choice: a row chosen by the program emits no activated.
    QObject::connect(chooser, &QComboBox::activated, chooser, [this] { m_kept.reset(); });
}

void CouponChoice::select(const CouponTable& coupons, const std::optional<QString>& number, bool lastMatch)
{
    selectCoupon(m_chooser, coupons, number, lastMatch);
    // Drops the number of the record shown before, so that it cannot be saved with this one.
    m_kept.reset();
    if (!number || number->isEmpty())
        return;
    for (const CouponRow& row : coupons.rows) {
        if (row.num == *number)
            return;
    }
    // No row matched. With rows 3 and 5 and a record's 8, the chooser stays where it was and
    // number() gives 8 until the owner picks a row.
    m_kept = number;
}

QString CouponChoice::number(const CouponTable& coupons) const
{
    if (m_kept)
        return *m_kept;
    return coupons.cell(m_chooser->currentIndex(), 2);
}

QString multiLineBoxText(const QPlainTextEdit* box)
{
    // The box gives its breaks as LF alone, so no CR is doubled here: "a", LF, "b" becomes "a",
    // CR, LF, "b".
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void setMultiLineBoxText(QPlainTextEdit* box, QString text)
{
    // Undoes multiLineBoxText; only a CR directly before an LF goes, a lone one stays.
    box->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void filterTypedKeys(QLineEdit* box, std::function<AmountKeys()> keys)
{
    box->installEventFilter(new TypedKeyFilter(box, std::move(keys)));
}

} // namespace tn::coupons
