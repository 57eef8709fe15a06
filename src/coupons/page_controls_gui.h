#pragma once

#include "coupons/typed_keys.h"
#include "foundation/tables/shared_loaders.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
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
QLineEdit* pageLineEdit(QWidget* parent, const QString& name, const QRect& place);
QPlainTextEdit* pageTextBox(QWidget* parent, const QString& name, const QRect& place);
QComboBox* pageComboBox(QWidget* parent, const QString& name, const QRect& place, const QStringList& items = {});
QCheckBox* pageCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
QRadioButton* pageOption(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
QFrame* pageFrame(QWidget* parent, const QString& name, const QRect& place);
QDateEdit* pageDateEdit(QWidget* parent, const QString& name, const QRect& place);
// A coupon chooser showing the coupons of the table, the first one chosen; or, when the table did
// not come back (nullopt), empty and saying so.
void showCoupons(QComboBox* chooser, const std::optional<CouponTable>& coupons);

// Selects the coupon of a number in a chooser (its items are the rows of coupons): the first
// coupon for an empty or missing number, nothing changed for a number no row holds; of several
// rows with the number the last one (lastMatch) or the first.
void selectCoupon(QComboBox* chooser, const CouponTable& coupons, const std::optional<QString>& number, bool lastMatch);

// The text of a multi-line box with CR LF line breaks, and a text put into one (LF breaks).
QString multiLineBoxText(const QPlainTextEdit* box);
void setMultiLineBoxText(QPlainTextEdit* box, QString text);

// The KeyPress filter of an amount box: keys() says, at each typed character, how the box takes
// it. The filter belongs to the box.
void filterTypedKeys(QLineEdit* box, std::function<AmountKeys()> keys);

} // namespace tn::coupons
