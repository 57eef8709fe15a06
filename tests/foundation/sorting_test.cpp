/*
 * Checks the in-place sorts of a string list and of a key and value index, and the binary search
 * that runs on the sorted index. The random inputs come from a seeded generator, so a failing case
 * repeats with the same data. The string sort is compared with std::sort; the index sort is
 * checked for order and for keys that stay with their values. The search relies on a sorted index,
 * so its test sorts before the first lookup.
 */
#include "foundation/sorting.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>

using namespace tn;

namespace {
QStringList randomTexts(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    // The small alphabet makes duplicates frequent, and the Hangul letters bring in characters
    // beyond ASCII.
    static const QString alphabet = QStringLiteral("0123abAB가나_");
    QStringList out;
    for (int i = 0; i < count; ++i) {
        QString s;
        // The upper bound is exclusive: lengths run from 0 to 4, so empty strings occur too.
        const int len = random.bounded(0, 5);
        for (int k = 0; k < len; ++k)
            s += alphabet.at(random.bounded(int(alphabet.size())));
        out.append(s);
    }
    return out;
}
} // namespace

TEST(Sorting, QuickSortStrSortsInBinaryOrder)
{
    for (const int count : {0, 1, 2, 3, 10, 257, 2000}) {
        QStringList texts = randomTexts(count, quint32(count) + 7);
        QStringList expected = texts;
        std::sort(expected.begin(), expected.end()); // QString's operator< is binary
        // A bound of -2 is left open: as the first it means the start of the list, as the second
        // its end.
        QuickSortStr(texts, -2, -2);
        EXPECT_EQ(texts, expected) << count;
    }
    // Already sorted, reversed and all equal inputs.
    QStringList sorted;
    for (int i = 0; i < 500; ++i)
        sorted.append(QStringLiteral("%1.log").arg(240101 + i));
    QStringList reversed(sorted.rbegin(), sorted.rend());
    QuickSortStr(reversed);
    EXPECT_EQ(reversed, sorted);
    QStringList same(300, QStringLiteral("x"));
    QuickSortStr(same);
    EXPECT_EQ(same, QStringList(300, QStringLiteral("x")));

    // Binary order puts every capital before the small letters, so B (66) comes before a (97).
    QStringList cased {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("A")};
    QuickSortStr(cased);
    EXPECT_EQ(cased, (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(Sorting, QuickSortStrSortsOnlyTheGivenRange)
{
    QStringList texts {QStringLiteral("z"), QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")};
    // Both bounds are inclusive: d, c, b at 1 to 3 are sorted, while z and a outside stay put.
    QuickSortStr(texts, 1, 3);
    EXPECT_EQ(texts, (QStringList {QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("a")}));
    // From index 2 to the end, c, d, a becomes a, c, d; the b at index 1 is not touched.
    QuickSortStr(texts, 2, -2);
    EXPECT_EQ(texts, (QStringList {QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
    QStringList single {QStringLiteral("only")};
    QuickSortStr(single, -2, -2);
    EXPECT_EQ(single, QStringList {QStringLiteral("only")});
}

TEST(Sorting, QuickSort2ColMovesBothColumns)
{
    const QStringList keys = randomTexts(1500, 99);
    TwoColumnIndex index;
    for (int i = 0; i < keys.size(); ++i)
        index.append({keys.at(i), i});
    QuickSort2Col(index, -2, -2);
    ASSERT_EQ(index.size(), keys.size());
    // Each value is the key's original row. The sizes are equal, so if every row is seen, none was
    // lost or doubled.
    QList<bool> seen(keys.size(), false);
    for (int i = 0; i < index.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(QString::compare(index.at(i - 1).key, index.at(i).key, Qt::CaseSensitive), 0);
        }
        EXPECT_EQ(keys.at(index.at(i).value), index.at(i).key) << "row " << i << " lost its partner";
        seen[index.at(i).value] = true;
    }
    EXPECT_FALSE(seen.contains(false));
}

TEST(Sorting, BinarySearchOfThePhoneIndex)
{
    TwoColumnIndex index;
    const QStringList phones {QStringLiteral("01055556666"), QStringLiteral("01012345678"), QStringLiteral("0212345678"),
                              QStringLiteral("01099998888"), QStringLiteral("0311234567"), QStringLiteral("01011112222")};
    // The values are 1-based input positions. A hit returns this stored value, not the place in
    // the sorted index: 01011112222 sorts first but gives 6.
    for (int i = 0; i < phones.size(); ++i)
        index.append({phones.at(i), i + 1});
    QuickSort2Col(index);
    const struct {
        const char* key;
        int row;
    } cases[] = {
        {"01011112222", 6}, // smallest
        {"0311234567", 5},  // largest
        {"01055556666", 1}, {"01012345678", 2}, {"0212345678", 3}, {"01099998888", 4},
        {"01011112221", -1}, // below the smallest
        {"0411234567", -1},  // above the largest
        {"01050000000", -1}, // between two keys
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinarySearch(index, QString::fromLatin1(c.key)), c.row) << c.key;

    EXPECT_EQ(BinarySearch(TwoColumnIndex {}, QStringLiteral("010")), -1);
    const TwoColumnIndex one {{QStringLiteral("abc"), 9}};
    EXPECT_EQ(BinarySearch(one, QStringLiteral("ABC")), 9) << "keys compare without regard to case";
}
