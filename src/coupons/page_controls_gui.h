#pragma once

#include "coupons/typed_keys.h"
#include "foundation/service/loaded.h"
#include "foundation/tables/shared_loaders.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace tn::coupons {

// Small makers of the page controls, each named for the tests and placed in pixels.
QLabel* pageLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
// A placedTextBox whose vertical scroll bar always shows.
QPlainTextEdit* pageTextBox(QWidget* parent, const QString& name, const QRect& place);
QFrame* pageFrame(QWidget* parent, const QString& name, const QRect& place);
QDateEdit* pageDateEdit(QWidget* parent, const QString& name, const QRect& place);
// A page's "진행중 / 진행중지" pair on the row at y, each 90 by 30 at its x, in a button group
// of its own: (running, stopped).
std::pair<QRadioButton*, QRadioButton*> runningChoice(QWidget* parent, const QString& runningName, int runningX,
                                                      const QString& stoppedName, int stoppedX, int y);
// A coupon chooser showing the coupons of the table, the first one chosen; or, when the table did
// not come back, empty and saying so.
void showCoupons(QComboBox* chooser, const Loaded<CouponTable>& coupons);

// Selects the coupon of a number in a chooser (its items are the rows of coupons): the first
// coupon for an empty or missing number, nothing changed for a number no row holds; of several
// rows with the number the last one (lastMatch) or the first.
void selectCoupon(QComboBox* chooser, const CouponTable& coupons, const std::optional<QString>& number, bool lastMatch);

// The coupon number a chooser saves: the row shown, or, while the owner has chosen no coupon since
// the record was shown, the record's own number when no row of the table holds it (a shop
// without coupons, a table that came back empty by a fault, a coupon gone since). That number
// is sent back as it stands, never as "" nor as the number of the row shown in its place.
class CouponChoice
{
public:
    void attach(QComboBox* chooser);
    // Shows the record's number as selectCoupon does, and keeps it when no row holds it.
    void select(const CouponTable& coupons, const std::optional<QString>& number, bool lastMatch);
    // Forgets the record's number (the page cleared for a new record).
    void clear() { m_kept.reset(); }
    QString number(const CouponTable& coupons) const;

private:
    QComboBox* m_chooser = nullptr;
    std::optional<QString> m_kept;
};

// The text of a multi-line box with CR LF line breaks, and a text put into one (LF breaks).
QString multiLineBoxText(const QPlainTextEdit* box);
void setMultiLineBoxText(QPlainTextEdit* box, QString text);

// The KeyPress filter of an amount box: keys() says, at each typed character, how the box takes
// it. The filter belongs to the box.
void filterTypedKeys(QLineEdit* box, std::function<AmountKeys()> keys);

} // namespace tn::coupons
