#pragma once

// Checks of what the user typed before it is sent, with the words every form of the program
// refuses it in (rateAccepted of conversions.h checks a rate).

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tn {

// Whether a typed count or amount is a whole number (the digits 0 to 9 only), blanks around it
// allowed. An empty box is allowed: it is the number 0.
bool wholeNumberOrEmpty(const QString& typed);

// Whether a typed amount is a whole number above 0, blanks around it allowed: the amount of a
// reward that is given.
bool positiveWholeNumber(const QString& typed);

// What a form says of a rate that rateAccepted refuses.
QString rateRefusal();

// Whether a period chosen by its first and last moment may be used. One that ends before it
// starts is refused with "기간을 확인해주세요!", so that nothing is searched or stored for it.
bool periodInOrder(const QDateTime& first, const QDateTime& last);
bool periodInOrder(const QDate& first, const QDate& last);

} // namespace tn
