#pragma once

#include <QString>
#include <QStringView>

namespace tn {

// The service's own escaping of free texts in form fields ("%", "+", "&", line breaks become
// fixed tokens such as "!123!" and "!줄바꿈!"), and back.
QString VlmEncodeAA(const QString& text);
QString VlmDecodeAA(const QString& text);
// Whether the text may hold an escape that VlmDecodeAA undoes; without one it comes back as it is.
bool holdsVlmEscapes(QStringView text);

// Every UTF-8 byte written as "%XX" (upper-case hex), letters and digits included.
QString URLEncodeUTF8(const QString& text);

// Every byte of the UTF-16LE form as "%" + hex without a leading zero ("A" gives "%41%0").
// Only its length is used: the bulk-message windows compare it with their size limits.
QString URLEncodeRaw(const QString& text);

// Standard form encoding of one value (UTF-8, percent-encoding of everything but the
// unreserved characters), used once by the request body builder.
QByteArray formEncode(const QString& text);

} // namespace tn
