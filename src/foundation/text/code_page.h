#pragma once

#include <QByteArray>
#include <QString>

namespace tn {

// Texts in the Korean ANSI code page (CP949), as the byte counts of the original system count
// them: a Hangul syllable is two bytes. Characters CP949 lacks count as one "?" byte.
QByteArray toCp949(const QString& text);
QString fromCp949(const QByteArray& bytes);
QByteArray toEucKr(const QString& text);
QString fromEucKr(const QByteArray& bytes);

// Byte length in CP949.
int AnsiLen(const QString& text);

// The longest leading part of text of at most n CP949 bytes; a two-byte character is never cut.
QString AnsiLeft(const QString& text, int n);

} // namespace tn
