#pragma once

#include <QString>
#include <QVariant>

namespace tn {

// Tolerant conversions of answer texts, grid cells and text boxes. None of them fails:
// text they cannot read gives 0 or false.
// CLngEx: "true" -1, "false" 0; "," removed, blanks trimmed, the number read from the leading
// run of digits, signs and points ("12abc34" gives 12), rounded half to even; out of range 0.
int CLngEx(const QString& v);
int CLngEx(const QVariant& v);
// Whether the number CLngEx reads from v is within its range (a text without digits is: it
// gives 0 as it should). A form checks this before sending a typed number as 0.
bool CLngExFits(const QString& v);
// Whether a typed rate (a percentage) may be sent: a whole number from 0 to 100, blanks around
// it allowed. An empty box is the rate 0.
bool rateAccepted(const QString& typed);
// CDblEx: like CLngEx without trimming and without rounding.
double CDblEx(const QString& v);
double CDblEx(const QVariant& v);
// CBoolEx: "true", "yes", "t", "y" (any case) or a non-zero number.
bool CBoolEx(const QString& v);
bool CBoolEx(const QVariant& v);
// CDblNz: 0 for null, 0 or a text that is not a number; otherwise the number.
double CDblNz(const QVariant& v);
// IsNumericOrEmpty: the empty text or a text that reads as a number.
bool IsNumericOrEmpty(const QString& v);
// The service's flag of a bool: "Y" or "N".
QString yesNo(bool on);

} // namespace tn
