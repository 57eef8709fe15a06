#include "foundation/text/packed_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace tn;

namespace {

// The allocation a text's characters live in.
const void* blockOf(const QString& text)
{
    return text.data_ptr().d;
}

} // namespace

TEST(PackedTexts, TextsReadBackWholeAndTerminatedInOneBlock)
{
    PackedTexts texts;
    const QString number = texts.append(u"12").append(u'3').take();
    const QString empty = texts.take();
    const QString time = texts.append(u"03-04").append(u"\r\n").append(u"09:00:00").take();
    const QString phone = texts.append(u"1234-5678").take();
    EXPECT_EQ(number, QStringLiteral("123"));
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(time, QStringLiteral("03-04\r\n09:00:00"));
    EXPECT_EQ(phone, QStringLiteral("1234-5678"));
    // Each ends in its own null, as any QString's characters do, and all share one block.
    for (const QString* text : {&number, &time, &phone}) {
        EXPECT_EQ(text->utf16()[text->size()], u'\0');
        EXPECT_EQ(blockOf(*text), blockOf(number));
    }

    const struct
    {
        qint64 number;
        const char16_t* digits;
    } numbers[] = {
        {0, u"0"}, {7, u"7"}, {-12, u"-12"}, {1234567890, u"1234567890"},
        {std::numeric_limits<qint64>::max(), u"9223372036854775807"},
        {std::numeric_limits<qint64>::min(), u"-9223372036854775808"},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(texts.appendNumber(n.number).take(), QString::fromUtf16(n.digits)) << n.number;
}

TEST(PackedTexts, TextsCrossingTheEndOfABlockComeOutWhole)
{
    // Blocks of 64 code units: a text started near a block's end moves to the next block with
    // what it had, and a text longer than a block gets one of its own.
    PackedTexts texts(64);
    std::vector<QString> taken;
    std::vector<QString> expected;
    for (int i = 0; i < 40; ++i) {
        const QString part = QString(i % 9 + 1, QChar(u'a' + i % 26));
        texts.append(part).appendNumber(i);
        if (i % 10 == 9)
            texts.append(QString(150, QChar(u'z')));
        taken.push_back(texts.take());
        expected.push_back(part + QString::number(i) + (i % 10 == 9 ? QString(150, QChar(u'z')) : QString()));
    }
    EXPECT_EQ(taken, expected);
    EXPECT_NE(blockOf(taken.front()), blockOf(taken.back()));
    for (const QString& text : taken)
        EXPECT_EQ(text.utf16()[text.size()], u'\0');
}

TEST(PackedTexts, AChangedTextLeavesTheOthersAndTheTextsOutliveTheWriter)
{
    std::vector<QString> kept;
    {
        PackedTexts texts;
        for (int i = 0; i < 5; ++i)
            kept.push_back(texts.appendNumber(100 + i).take());
        // Changed in place it would write over its neighbours in the block.
        kept[1].append(QStringLiteral("-changed"));
        kept[2].resize(1);
        kept[2].append(u'x');
        kept[3][0] = u'9';
    }
    EXPECT_EQ(kept, (std::vector<QString> {QStringLiteral("100"), QStringLiteral("101-changed"), QStringLiteral("1x"),
                                            QStringLiteral("903"), QStringLiteral("104")}));
    // The last text of a block, its only holder, changes in place without touching anyone.
    QString last = kept[4];
    kept.clear();
    last.append(QStringLiteral("5"));
    EXPECT_EQ(last, QStringLiteral("1045"));
}
