#include "foundation/text/code_page.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace tn {

namespace {
// Converts one UTF-8 text, replacing each unconvertible character by "?".
QByteArray convert(const char* to, const char* from, const QByteArray& input, int unknownWidth)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return input;
    QByteArray out;
    out.reserve(input.size() * 2 + 4);
    char buffer[4096];
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof(buffer) - outLeft));
        if (rc == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            // An invalid or unconvertible sequence: skip one character of the input.
            int skip = 1;
            if (unknownWidth == 0) {
                const unsigned char lead = static_cast<unsigned char>(*in);
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            } else {
                skip = unknownWidth;
            }
            skip = int(qMin<size_t>(size_t(skip), inLeft));
            in += skip;
            inLeft -= size_t(skip);
            out.append('?');
        }
    }
    iconv_close(cd);
    return out;
}
} // namespace

QByteArray toCp949(const QString& text)
{
    return convert("CP949", "UTF-8", text.toUtf8(), 0);
}

QString fromCp949(const QByteArray& bytes)
{
    return QString::fromUtf8(convert("UTF-8", "CP949", bytes, 1));
}

QByteArray toEucKr(const QString& text)
{
    return convert("EUC-KR", "UTF-8", text.toUtf8(), 0);
}

QString fromEucKr(const QByteArray& bytes)
{
    return QString::fromUtf8(convert("UTF-8", "EUC-KR", bytes, 1));
}

int AnsiLen(const QString& text)
{
    // CP949 keeps ASCII as it is, a byte a character: such a text (numbers, most labels) needs no
    // converter, which costs more to open than the text takes to count.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return int(text.size());
    return int(toCp949(text).size());
}

QString AnsiLeft(const QString& text, int n)
{
    if (n <= 0)
        return {};
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int len = AnsiLen(text.mid(i, width));
        if (bytes + len > n)
            break;
        bytes += len;
        i += width;
    }
    return text.left(i);
}

} // namespace tn
