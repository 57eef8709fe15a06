#pragma once

#include <QString>

namespace tn::coupons {

// The line breaks of the texts these pages send and read back. A multi-line box gives its text
// with CR LF (multiLineBoxText), so a typed break travels as CR + "!줄바꿈!".

// A one-line field: every LF becomes a blank.
QString oneLineField(QString text);
// A multi-line field: every LF becomes "!줄바꿈!", a CR before it stays.
QString multiLineField(QString text);
// A loaded text: every "!줄바꿈!" becomes LF (or CR LF for the boxes that want it).
QString loadedLines(QString text, bool crlf = false);

} // namespace tn::coupons
