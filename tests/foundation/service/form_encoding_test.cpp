// The form encoding against Qt's percent-encoding of the same texts: every ASCII character,
// Korean, characters outside the basic plane and lone surrogates, in random mixtures.
#include "foundation/service/field_encoding.h"

#include <QRandomGenerator>
#include <QUrl>

#include <gtest/gtest.h>

using namespace tn;

TEST(FormEncoding, GivesQtsPercentEncodingByteForByte)
{
    QString ascii;
    for (char16_t c = 0; c < 0x80; ++c)
        ascii.append(QChar(c));
    EXPECT_EQ(formEncode(ascii), QUrl::toPercentEncoding(ascii));

    const QList<QString> pieces = {QStringLiteral("b[12]ba[01012345678]a"), QStringLiteral("정회원"),
                                   QStringLiteral("\r\n"), QStringLiteral("😀"), QString(QChar(0xD83D)),
                                   QString(QChar(0xDE00)), QStringLiteral("~-._ %&+="), QStringLiteral("é")};
    QRandomGenerator random(46);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int count = random.bounded(12);
        for (int i = 0; i < count; ++i)
            text += pieces[random.bounded(int(pieces.size()))];
        ASSERT_EQ(formEncode(text), QUrl::toPercentEncoding(text)) << qPrintable(text);
    }
}
