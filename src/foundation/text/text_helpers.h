#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tn {

// Byte length of a text in the Korean ANSI code page (a Hangul syllable counts 2).
int GetByteLen(const QString& text);

// The leading part of text of at most n bytes in that code page.
QString LeftByte(const QString& text, int n);

// What SplitPhone recognised.
enum PhoneKind : int
{
    PhoneNotSplit = 0,
    PhoneAreaCode = 1, // an area-code number, "02" included
    PhoneMobile = 2,   // "010", "011", "016", "017", "018", "019"
};

// Splits a Korean phone number (blanks around it, "-" and ")" are ignored) into area code,
// middle and last part. When it cannot be split the result is PhoneNotSplit and the three parts
// keep the values they came in with.
int SplitPhone(const QString& phone, QString& area, QString& middle, QString& last);

// The number as area "-" middle "-" last; "" when it cannot be split. With mask, a four-digit
// middle part shows only its first and last digit ("1**4").
QString FormatPhone(const QString& phone, bool mask);
// The same of a number given as UTF-8 bytes, without making a text of them first.
QString FormatPhone(QByteArrayView utf8, bool mask);
// Whether FormatPhone of these bytes (mask off) is the bytes themselves with two dashes put
// between them: ten or eleven ASCII digits outside Seoul's "02", the history's own shape.
bool phoneFormatsByDashesAlone(QByteArrayView utf8);

// A non-empty text of the ASCII digits 0 to 9 only.
bool isAllDigits(QStringView text);

// The text with every field separator "◈" made "◇": a "◈" inside a value would split the
// joined texts (option groups, order lines) it travels in.
QString withoutFieldSep(QString text);

// A flag as the logs spell it: "True" or "False".
QString trueFalse(bool value);

} // namespace tn
