/*
 * Checks the functions that turn an entry's raw fields into the texts a user reads, with no window
 * or service involved. Simple one-to-one conversions run as parameterised suites over input and
 * expected text; registration times and menus have tests of their own. The current day is passed
 * in, so no result depends on the clock. Menus and party sizes arrive as tagged text, and the menu
 * tests also cover blocks whose closing tags are absent.
 */
#include "waiting_board/entry_texts.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {

struct TextCase
{
    const char* input;
    const char* shown;
};

// Found by GoogleTest through the type's namespace, so it must stay beside TextCase. A failing
// case is then reported by its input instead of as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.input; }

QString q(const char* text) { return QString::fromUtf8(text); }

} // namespace

class StateTextTest : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(StateTextTest, ShowsTheBoardsWord)
{
    EXPECT_EQ(entryStateText(q(GetParam().input)), q(GetParam().shown));
}
// Just the two finished states get other words; the remaining states and the empty text come back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Words, StateTextTest,
                         ::testing::Values(TextCase {"접수", "접수"}, TextCase {"안내", "안내"}, TextCase {"호출", "호출"},
                                           TextCase {"완료", "입장완료"}, TextCase {"완료2", "계산완료"},
                                           TextCase {"취소", "취소"}, TextCase {"noshow", "noshow"},
                                           TextCase {"", ""}));

class PhoneTextTest : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(PhoneTextTest, CutsOnlyThirteenCharacterPhones)
{
    const QString phone = q(GetParam().input);
    // The result points into phone, so the string is kept in a named variable that outlives the
    // comparison.
    EXPECT_EQ(entryPhoneText(phone), q(GetParam().shown));
}
// The phone text is a view into the phone: the compiler refuses a phone that dies with the call.
template <typename T>
concept PhoneTextReadable = requires(T&& phone) { entryPhoneText(std::forward<T>(phone)); };
// A named string and a view are accepted; a temporary QString is refused, since the view would
// outlive it.
static_assert(PhoneTextReadable<const QString&> && PhoneTextReadable<QStringView> && !PhoneTextReadable<QString>);
// 010-5678-9999 has 13 characters and loses its first four. With 12 characters or with 11 bare
// digits the phone is shown whole.
INSTANTIATE_TEST_SUITE_P(Phones, PhoneTextTest,
                         ::testing::Values(TextCase {"010-5678-9999", "5678-9999"}, TextCase {"01056789999", "01056789999"},
                                           TextCase {"010-567-9999", "010-567-9999"}, TextCase {"", ""}));

class ChannelTextTest : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(ChannelTextTest, ShortensTheChannel)
{
    EXPECT_EQ(entryChannelText(q(GetParam().input)), q(GetParam().shown));
}
// Two characters are kept, as in 앱접수 to 앱접, except that 웹주문 becomes the single 웹. Texts shorter
// than two characters stay as they are.
INSTANTIATE_TEST_SUITE_P(Channels, ChannelTextTest,
                         ::testing::Values(TextCase {"웹주문", "웹"}, TextCase {"현장주문", "현장"}, TextCase {"수기등록", "수기"},
                                           TextCase {"앱접수", "앱접"}, TextCase {"키", "키"}, TextCase {"", ""}));

class PartySizeTextTest : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(PartySizeTextTest, FollowsThePersonCountMode)
{
    EXPECT_EQ(entryPartySizeText(q(GetParam().input)), q(GetParam().shown));
}
// Mode 0 shows the total, mode 1 men and women, mode 2 big and small, the last two on separate
// lines.
INSTANTIATE_TEST_SUITE_P(
    Modes, PartySizeTextTest,
    ::testing::Values(TextCase {"<persontype>0</persontype><totalcount>4</totalcount>", "4"},
                      TextCase {"<persontype>1</persontype><sexmale>2</sexmale><sexfemale>1</sexfemale>", "남 2\r\n여 1"},
                      TextCase {"<persontype>2</persontype><big>3</big><small>2</small>", "대 3\r\n소 2"},
                      // A mode the board does not know shows nothing rather than a guess.
                      TextCase {"<persontype>7</persontype><totalcount>4</totalcount>", ""}, TextCase {"", ""}));

TEST(SeparateSeatMarkTest, MarksPartiesThatMaySitApart)
{
    EXPECT_EQ(entrySeparateSeatMark(QStringLiteral("Y")), QStringLiteral("X"));
    EXPECT_EQ(entrySeparateSeatMark(QStringLiteral("N")), QStringLiteral("O"));
    // Anything but Y counts as N, a null text included.
    EXPECT_EQ(entrySeparateSeatMark(QString()), QStringLiteral("O"));
}

TEST(RegistrationTextTest, ShowsTheTimeTodayAndTheDateOtherwise)
{
    // A fixed day, compared with the date part of each text. One day earlier or later is enough to
    // bring the date back, with the century cut off; a text without a date passes through
    // unchanged.
    const QDate day(2026, 3, 4);
    struct Case
    {
        const char* regdate;
        QDate today;
        const char* shown;
    } cases[] = {
        {"2026-03-04 14:05:31", day, "14:05:31"},
        {"2026-03-04 14:05:31", day.addDays(1), "26-03-04\r\n14:05:31"},
        {"2026-03-04 14:05:31", day.addDays(-1), "26-03-04\r\n14:05:31"},
        // The years the service once cut keep only month and day, and are never today.
        {"2020-03-04 14:05:31", QDate(2020, 3, 4), "03-04\r\n14:05:31"},
        {"2019-12-31 23:59:59", QDate(2026, 1, 1), "12-31\r\n23:59:59"},
        {"", day, ""},
        {"14:05", day, "14:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryRegistrationText(q(c.regdate), c.today), q(c.shown)) << c.regdate;
}

TEST(MenuTextTest, ListsLinesAndOptionGroupsWithoutPrices)
{
    const QString xml = QStringLiteral(
        "<menuliner>\r\n<mnuname>짜장면</mnuname>\r\n<mnucount>2</mnucount>\r\n<mnuprice>13000</mnuprice>\r\n"
        "<menuvlr>\r\n<field>곱빼기</field>\r\n<submenu>보통</submenu>\r\n<subprice>+0원</subprice>\r\n"
        "<submenu>곱빼기</submenu>\r\n<subprice>+500원</subprice>\r\n</menuvlr>\r\n</menuliner>\r\n"
        "<menuliner>\r\n<mnuname>콜라</mnuname>\r\n<mnucount>1</mnucount>\r\n<mnuprice>2000</mnuprice>\r\n</menuliner>\r\n");
    // A dish starts with ▣, an option group with ◁. The first option follows the colon, later ones
    // take lines of their own, and one space closes the group. There is no line break after the
    // last dish.
    EXPECT_EQ(entryMenuText(xml), QStringLiteral("▣짜장면 x2\r\n◁곱빼기:보통\r\n곱빼기 \r\n▣콜라 x1"));
}

TEST(MenuTextTest, EmptyOrderAndGroupWithoutOptions)
{
    EXPECT_EQ(entryMenuText(QString()), QString());
    const QString xml = QStringLiteral("<menuliner><mnuname>김밥</mnuname><mnucount>1</mnucount>"
                                       "<menuvlr><field>추가</field></menuvlr></menuliner>");
    // With no options the group still ends in its closing space, so the text is the colon followed
    // by a blank.
    EXPECT_EQ(entryMenuText(xml), QStringLiteral("▣김밥 x1\r\n◁추가: "));
}

TEST(MenuTextTest, ABlockWithoutItsClosingTagEndsAtTheNextOne)
{
    // The first dish, its option group and the option are all left open. Each ends where the next
    // <menuliner> begins, so 라면 is listed as a separate dish and not swallowed by 치즈.
    const QString xml = QStringLiteral("<menuliner><mnuname>김밥</mnuname><mnucount>1</mnucount>"
                                       "<menuvlr><field>추가</field><submenu>치즈"
                                       "<menuliner><mnuname>라면</mnuname><mnucount>2</mnucount></menuliner>");
    EXPECT_EQ(entryMenuText(xml), QStringLiteral("▣김밥 x1\r\n◁추가:치즈 \r\n▣라면 x2"));
}

// One malformed entry must not make the board's work grow with the square of its menu.
TEST(MenuTextTest, AMissingClosingTagKeepsTheTextLinearInItsInput)
{
    const QString line = QStringLiteral("<menuliner>\r\n<mnuname>짜장면</mnuname>\r\n<mnucount>2</mnucount>\r\n"
                                        "<mnuprice>13000</mnuprice>\r\n<menuvlr>\r\n<field>곱빼기</field>\r\n"
                                        "<submenu>보통</submenu>\r\n<subprice>+0원</subprice>\r\n"
                                        "<submenu>곱빼기</submenu>\r\n<subprice>+500원</subprice>\r\n</menuvlr>\r\n"
                                        "</menuliner>\r\n");
    QString whole;
    // Repeats one well-formed dish until the text has at least 262144 characters, enough for
    // repeated copying of the remainder to show in the result's size.
    while (whole.size() < 256 * 1024)
        whole += line;
    for (const char* close : {"</menuliner>", "</mnuname>", "</mnucount>", "</menuvlr>", "</field>", "</submenu>"}) {
        QString xml = whole;
        // Removes every occurrence of one closing tag, so all the dishes are malformed in the same
        // way at once.
        xml.remove(QLatin1String(close));
        const QString text = entryMenuText(xml);
        EXPECT_FALSE(text.isEmpty()) << close;
        // If each open block ran to the end of the input, every dish would repeat all that follow
        // and the text would far exceed three times its input.
        EXPECT_LE(text.size(), 3 * xml.size()) << close;
        // One mark per opening tag: no dish is lost and none is listed twice.
        EXPECT_EQ(text.count(QStringLiteral("▣")), whole.count(QStringLiteral("<menuliner>"))) << close;
    }
}
