/*
 * Checks the rules behind a category list: which typed names may be registered or saved, which row
 * is chosen after a refill or an arrow step, and how rates and the fold flag are written for
 * sending. The rules are free functions fed with plain values, so the tests open no window. The
 * name checks and the refill share one constant list whose rows count from 1; 0 stands for the
 * header row or for no row. A name check reports a message, an icon and the row where its scan
 * stopped.
 */
#include "menu_structure/category_rules.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::structure;

namespace {

const QString kEmpty = QStringLiteral("[분류명]을 정확히 넣어 주십시오!");
const QString kDuplicate = QStringLiteral("[분류명]이 이미 있습니다!");

// As the service lists them: a typed "&" came back full-width. "분류없음" is never listed.
const ListedCategories kRows{
    {QStringLiteral("1"), QStringLiteral("면류")},
    {QStringLiteral("2"), QStringLiteral("면＆밥")},
    {QStringLiteral("3"), QStringLiteral("Cafe")},
};

} // namespace

TEST(CategoryRules, RegisterRefusesAnEmptyOrListedNameComparedTrimmedWithTheListedAmpersand)
{
    // The message member is a reference; brace initialization keeps each QString() temporary alive
    // as long as the array. stoppedAt is 0 when the name is refused before the scan, the matching
    // row on a duplicate, and 3, the length of the list, when no row matches.
    const struct {
        const char* typed;
        const QString& message;
        MsgIcon icon;
        int stoppedAt;
    } cases[] = {
        {"", kEmpty, MsgIcon::Information, 0},
        {"   ", kEmpty, MsgIcon::Information, 0},
        {" 면류 ", kDuplicate, MsgIcon::Critical, 1},
        {"면&밥", kDuplicate, MsgIcon::Critical, 2},
        {"면＆밥", kDuplicate, MsgIcon::Critical, 2},
        {"cafe", QString(), MsgIcon::None, 3},      // case counts
        {"면 류", QString(), MsgIcon::None, 3},     // inner blanks count
        {"분류없음", QString(), MsgIcon::None, 3},  // never listed, so never caught here
    };
    for (const auto& c : cases) {
        const CategoryCheck check = checkRegister(kRows, QString::fromUtf8(c.typed));
        EXPECT_EQ(check.message, c.message) << c.typed;
        EXPECT_EQ(check.icon, c.icon) << c.typed;
        EXPECT_EQ(check.stoppedAt, c.stoppedAt) << c.typed;
    }
    // An empty list scans no row.
    EXPECT_TRUE(checkRegister({}, QStringLiteral("면류")).passed());
    EXPECT_EQ(checkRegister({}, QStringLiteral("면류")).stoppedAt, 0);
}

// A match is a duplicate only under a different number, so the scan runs on past the item's own
// row. "면&밥" stops at row 2 while number 1 is loaded, but with "002" loaded row 2 is its own and
// the scan ends at 3.
TEST(CategoryRules, ModifyNeedsALoadedRowAndRefusesOnlyTheNameOfAnotherNumber)
{
    const struct {
        const char* typed;
        const char* loadedName;
        const char* loadedNumber;
        const char* message;
        int stoppedAt;
    } cases[] = {
        {"면류", "", "", "먼저 '수정'할 분류명을 선택하세요!", 0},
        {"면류", "  ", "1", "먼저 '수정'할 분류명을 선택하세요!", 0},
        {"  ", "면류", "1", "[분류명]을 정확히 넣어 주십시오!", 0},
        {"면류", "면류", "1", "", 3},        // its own name, new rates
        {" 면류 ", "면류", "1", "", 3},
        {"면류", "Cafe", "3", "[분류명]이 이미 있습니다!", 1},
        {"면&밥", "면류", "1", "[분류명]이 이미 있습니다!", 2},
        {"면&밥", "면＆밥", "002", "", 3},   // numbers compare as numbers
        {"국수", "면류", "1", "", 3},
    };
    for (const auto& c : cases) {
        const CategoryCheck check = checkModify(kRows, QString::fromUtf8(c.typed), QString::fromUtf8(c.loadedName),
                                                QString::fromUtf8(c.loadedNumber));
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.typed << " / " << c.loadedName;
        EXPECT_EQ(check.stoppedAt, c.stoppedAt) << c.typed << " / " << c.loadedName;
        // Among the refusals only the duplicate is critical; a missing selection and an empty name
        // are information.
        if (!check.passed()) {
            EXPECT_EQ(check.icon, check.message == kDuplicate ? MsgIcon::Critical : MsgIcon::Information);
        }
    }
    EXPECT_EQ(checkDelete(QString()).message, QStringLiteral("먼저 '삭제'할 분류명을 선택하세요!"));
    EXPECT_EQ(checkDelete(QString()).icon, MsgIcon::Information);
    EXPECT_TRUE(checkDelete(QStringLiteral("면류")).passed());
}

// Case counts: "cafe" misses "Cafe" in row 3 and falls back to row 1, while a typed "&" still
// finds the full-width one in row 2. With no rows the fallback is 0.
TEST(CategoryRules, TheRefillChoosesTheNamedRowElseRowOne)
{
    EXPECT_EQ(rowOfName(kRows, QStringLiteral("Cafe")), 3);
    EXPECT_EQ(rowOfName(kRows, QStringLiteral("면&밥")), 2);
    EXPECT_EQ(rowOfName(kRows, QStringLiteral("cafe")), 1);
    EXPECT_EQ(rowOfName(kRows, QStringLiteral("면류 ")), 1);
    EXPECT_EQ(rowOfName({}, QStringLiteral("면류")), 0);
}

// Up from row 1 or from the header goes to the last row, and down from the last row goes to row 1.
TEST(CategoryRules, UpAndDownStepFromTheCurrentRowAndWrapAround)
{
    const struct {
        int current;
        int rows;
        int up;
        int down;
    } cases[] = {
        {3, 3, 2, 1},  // right after the refill the last row is current
        {1, 3, 3, 2},
        {2, 3, 1, 3},
        {0, 3, 3, 2},  // the header row counts as row 1 going down
        {1, 1, 1, 1},
        {0, 0, 0, 0},  // an empty list keeps the header row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previousRow(c.current, c.rows), c.up) << c.current << "/" << c.rows;
        EXPECT_EQ(nextRow(c.current, c.rows), c.down) << c.current << "/" << c.rows;
    }
    // Both clicks of a double click on ▼ count.
    EXPECT_EQ(nextRow(nextRow(3, 3), 3), 2);
}

// Text that is not a number as a whole becomes "0", so "5%" does not go out as 5. Large values are
// written in full: "1e20" becomes a 1 with twenty zeros.
TEST(CategoryRules, RatesGoOutAsPlainDecimalsAndTheFoldFlagIsInverted)
{
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"5", "5"}, {"2.5", "2.5"}, {" 7 ", "7"}, {"", "0"}, {"abc", "0"}, {"5%", "0"},
        {"-3", "-3"}, {"0.1", "0.1"}, {"1e20", "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rateText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.sent)) << c.typed;
    EXPECT_EQ(foldFlag(true), QStringLiteral("N"));
    EXPECT_EQ(foldFlag(false), QStringLiteral("Y"));
}
