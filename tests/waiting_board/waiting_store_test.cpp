#include "waiting_board/board_loader.h"
#include "waiting_board/waiting_entry_record.h"
#include "waiting_board/waiting_store.h"

#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <span>
#include <array>
#include <utility>
#include <vector>

using namespace tn;

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

QString record(const Fields& fields)
{
    QString out = QStringLiteral("<menuvlrs>");
    for (const auto& [name, value] : fields)
        out += name + QStringLiteral("[") + value + QStringLiteral("]") + name;
    return out + QStringLiteral("</menuvlrs>");
}

Fields party(const QString& num, const QString& state, const QString& regdate)
{
    return {{QStringLiteral("num"), num},
            {QStringLiteral("YN"), state},
            {QStringLiteral("waitnums"), QStringLiteral("1") + num},
            {QStringLiteral("phone"), QStringLiteral("010-1234-") + num.rightJustified(4, QLatin1Char('0'))},
            {QStringLiteral("Table"), QStringLiteral("Y")},
            {QStringLiteral("personcount"), QStringLiteral("<persontype>0</persontype><totalcount>3</totalcount>")},
            {QStringLiteral("timeeffect"), QStringLiteral("12분")},
            {QStringLiteral("checkcount"), QStringLiteral("4")},
            {QStringLiteral("menu"), QStringLiteral("<menuliner><mnuname>김밥!123!라면</mnuname><mnucount>2</mnucount></menuliner>")},
            {QStringLiteral("regdate"), regdate},
            {QStringLiteral("SelectTables"), QStringLiteral("A1")},
            {QStringLiteral("waitname"), QStringLiteral("웹주문")}};
}

const QDate kToday(2026, 3, 4);

StoreFillOptions threeLists()
{
    StoreFillOptions options;
    options.today = kToday;
    return options;
}

QStringList column(const WaitingStore& store, int col)
{
    QStringList out;
    for (const WaitingStore::Row row : store.rows())
        out.append(row[size_t(col)]);
    return out;
}

} // namespace

TEST(WaitingEntryTest, MissingTokensGiveEmptyFieldsNotThePreviousParty)
{
    const QString answer = record(party(QStringLiteral("7"), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:00:00")))
        + record({{QStringLiteral("num"), QStringLiteral("8")}, {QStringLiteral("YN"), QStringLiteral("안내")},
                  {QStringLiteral("regdate"), QStringLiteral("2026-03-04 09:00:00")}});
    WaitingStore store;
    ASSERT_EQ(fillWaitingStore(answer.toUtf8(), threeLists(), store), 2);
    const auto& second = store.row(1); // the older registration sorts below
    ASSERT_EQ(second[board::Col_num], QStringLiteral("8"));
    for (int col : {board::Col_연락처, board::Col_인원, board::Col_메뉴, board::Col_방문, board::Col_좌석, board::Col_경과, board::Col_순번, board::Col_번호})
        EXPECT_EQ(second[size_t(col)], QString()) << "column " << col;
    EXPECT_EQ(second[board::Col_분리], QStringLiteral("O"));
}

TEST(WaitingEntryTest, KeyTokensAreNotTakenFromLongerNames)
{
    // "waitnums" ends like "num" and "requestname" like "waitname": neither may be read for them.
    const WaitingEntry entry = WaitingEntry::fromRecord(QStringLiteral(
        "requestname[홍길동]requestname waitnums[15]waitnums num[42]num waitname[현장주문]waitname"));
    EXPECT_EQ(entry.num, QStringLiteral("42"));
    EXPECT_EQ(entry.waitnums, QStringLiteral("15"));
    EXPECT_EQ(entry.waitname, QStringLiteral("현장주문"));
}

TEST(WaitingStoreTest, RowHoldsTheDisplayTextsInTheirColumns)
{
    WaitingStore store;
    fillWaitingStore(QString(record(party(QStringLiteral("7"), QStringLiteral("완료"), QStringLiteral("2026-03-04 10:00:00")))).toUtf8(),
                     threeLists(), store);
    ASSERT_EQ(store.rowCount(), 1);
    const auto& cells = store.row(0);
    EXPECT_EQ(cells[board::Col_번호], QStringLiteral("17")); // the waiting number while past entries are hidden
    EXPECT_EQ(cells[board::Col_num], QStringLiteral("7"));
    EXPECT_EQ(cells[board::Col_체크], QString());
    EXPECT_EQ(cells[board::Col_순번], QStringLiteral("17"));
    EXPECT_EQ(cells[board::Col_접수시간], QStringLiteral("10:00:00"));
    EXPECT_EQ(cells[board::Col_연락처], QStringLiteral("1234-0007"));
    EXPECT_EQ(cells[board::Col_인원], QStringLiteral("3"));
    EXPECT_EQ(cells[board::Col_경과], QStringLiteral("12분"));
    EXPECT_EQ(cells[board::Col_방문], QStringLiteral("4"));
    EXPECT_EQ(cells[board::Col_형태], QStringLiteral("웹"));
    EXPECT_EQ(cells[board::Col_좌석], QStringLiteral("A1"));
    EXPECT_EQ(cells[board::Col_메뉴], QStringLiteral("▣김밥＆라면 x2")); // decoded before it is shown
    EXPECT_EQ(cells[board::Col_상태], QStringLiteral("입장완료"));
    EXPECT_EQ(cells[board::Col_분리], QStringLiteral("X"));
}

// The list's own count reserves the rows at once, but a count the answer cannot hold (a record
// of the list takes at least its tags and its fields' tags) reserves only what it can.
TEST(WaitingStoreTest, AFalseCountReservesNoMoreThanTheAnswerCanHold)
{
    const QString records = record(party(QStringLiteral("7"), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:00:00")))
        + record(party(QStringLiteral("8"), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:01:00")));
    // The answer as it comes, its UTF-8: the bound is on its bytes.
    const QByteArray answer = (QStringLiteral("allcount[100000000]allcount") + QString(100000, u' ') + records).toUtf8();
    WaitingStore store;
    ASSERT_EQ(fillWaitingStore(answer, threeLists(), store), 2);
    EXPECT_LE(store.capacity(), std::size_t(answer.size() / smallestWaitingRecordSize()));
    // That least size is a record of the service's shape with every value empty.
    Fields empty = party({}, {}, {});
    for (auto& field : empty)
        field.second.clear();
    EXPECT_EQ(smallestWaitingRecordSize(), record(empty).size());
}

TEST(WaitingStoreTest, ViewAndOptionsDecideWhatIsWritten)
{
    const QString answer = record(party(QStringLiteral("7"), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:00:00")));
    StoreFillOptions options = threeLists();
    options.threeLists = false;
    options.인원사용 = false;
    options.showRunningNumbers = true;
    WaitingStore store;
    fillWaitingStore(answer.toUtf8(), options, store);
    const auto& cells = store.row(0);
    EXPECT_EQ(cells[board::Col_번호], QStringLiteral("1"));
    EXPECT_EQ(cells[board::Col_경과], QString());
    EXPECT_EQ(cells[board::Col_인원], QString());
    EXPECT_EQ(cells[board::Col_분리], QString());
}

TEST(WaitingStoreTest, NewestFirstOnTheFullTimeAcrossDays)
{
    // Today's rows show only the time and earlier days show "yy-MM-dd": ordering on the shown
    // text would put yesterday above today.
    QString answer;
    answer += record(party(QStringLiteral("1"), QStringLiteral("접수"), QStringLiteral("2026-03-03 23:50:00")));
    answer += record(party(QStringLiteral("2"), QStringLiteral("접수"), QStringLiteral("2026-03-04 08:00:00")));
    answer += record(party(QStringLiteral("3"), QStringLiteral("접수"), QStringLiteral("2026-03-04 12:30:00")));
    answer += record(party(QStringLiteral("4"), QStringLiteral("접수"), QStringLiteral("2026-02-28 09:00:00")));
    WaitingStore store;
    fillWaitingStore(answer.toUtf8(), threeLists(), store);
    EXPECT_EQ(column(store, board::Col_num), (QStringList {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("4")}));
}

TEST(WaitingStoreTest, TimesOfAnotherShapeOrderAsTheirTexts)
{
    // A time the service never writes (no seconds, one digit) orders by its text among the
    // others; a number listed again with a time of the usual shape drops its odd one.
    QString answer;
    answer += record(party(QStringLiteral("1"), QStringLiteral("접수"), QStringLiteral("2026-03-04 9:30")));
    answer += record(party(QStringLiteral("2"), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:00:00")));
    answer += record(party(QStringLiteral("3"), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:00:00")));
    answer += record(party(QStringLiteral("4"), QStringLiteral("접수"), QStringLiteral("2026-03-03 23:00")));
    WaitingStore store;
    fillWaitingStore(answer.toUtf8(), threeLists(), store);
    EXPECT_EQ(column(store, board::Col_num), (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    answer += record(party(QStringLiteral("1"), QStringLiteral("호출"), QStringLiteral("2026-03-04 09:30:00")));
    answer += record(party(QStringLiteral("4"), QStringLiteral("호출"), QStringLiteral("2026-03-04 11:00:00")));
    fillWaitingStore(answer.toUtf8(), threeLists(), store);
    EXPECT_EQ(column(store, board::Col_num), (QStringList {QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
}

TEST(RegistrationOrderTest, NewestFirstAsTheStableOrderOfTheTexts)
{
    // Lists of the service's shape whose times lie close together (many equal moments), spread
    // over every digit, or far apart in a list too long to hold a time and a position in one
    // number; beside them lists with one time of another shape somewhere. Each must order as the
    // stable sort of the texts, newest first: a tie keeps the earlier row first.
    struct Case
    {
        const char* name;
        int rows;
        int distinctTimes;    // 0: any fourteen digits
        int otherShapeAt = -1; // the row given a time without its seconds
    } cases[] = {
        {"one row", 1, 1},
        {"two rows at one moment", 2, 1},
        {"a short list of few moments", 40, 3},
        {"a list that all shares one moment", 600, 1},
        {"a day of moments", 5000, 86400},
        {"moments across every digit", 3000, 0},
        {"a list too long to pack, across every digit", (1 << 17) + 5, 0},
        {"another shape first", 300, 7, 0},
        {"another shape last", 300, 7, 299},
    };
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> times;
        times.reserve(size_t(c.rows));
        for (int i = 0; i < c.rows; ++i) {
            QString digits;
            if (c.distinctTimes > 0) {
                const quint32 second = next() % quint32(c.distinctTimes);
                digits = QStringLiteral("202603%1%2").arg(4 + second / 86400, 2, 10, QLatin1Char('0'))
                             .arg(QTime(0, 0).addSecs(int(second % 86400)).toString(QStringLiteral("HHmmss")));
            } else {
                for (int d = 0; d < 14; ++d)
                    digits += QChar(u'0' + next() % 10);
            }
            QString time = digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2) + u' ' + digits.mid(8, 2)
                + u':' + digits.mid(10, 2) + u':' + digits.mid(12, 2);
            if (i == c.otherShapeAt)
                time.chop(3);
            times.push_back(time);
        }
        std::vector<int> expected(times.size());
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = int(i);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return times[size_t(a)] > times[size_t(b)]; });

        // The times as the list answer's UTF-8 holds them.
        std::vector<QByteArray> utf8;
        for (const QString& time : times)
            utf8.push_back(time.toUtf8());
        RegistrationOrder order;
        order.reserve(c.rows);
        for (int i = 0; i < c.rows; ++i)
            order.set(i, utf8[size_t(i)]);
        const RoomVector<int> newest = order.newestFirst();
        EXPECT_TRUE(std::equal(newest.begin(), newest.end(), expected.begin(), expected.end()));
    }
}

TEST(WaitingStoreTest, SameNumberTwiceKeepsOneRowWithTheLastValues)
{
    QString answer = record(party(QStringLiteral("5"), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:00:00")));
    answer += record(party(QStringLiteral("6"), QStringLiteral("접수"), QStringLiteral("2026-03-04 11:00:00")));
    answer += record(party(QStringLiteral("5"), QStringLiteral("호출"), QStringLiteral("2026-03-04 10:00:00")));
    WaitingStore store;
    EXPECT_EQ(fillWaitingStore(answer.toUtf8(), threeLists(), store), 2);
    EXPECT_EQ(column(store, board::Col_상태), (QStringList {QStringLiteral("접수"), QStringLiteral("호출")}));
}

TEST(WaitingStoreTest, ALongListSortsStablyAndKeepsEachNumberOnItsRow)
{
    // Parties over a few times (many ties), number 7 listed again later with a new time: a short
    // list, and long ones with and without the service's count before them (the count gives the
    // store its room at once, without it the rows grow into it).
    struct Case
    {
        int parties;
        bool counted;
    } cases[] = {{60, false}, {60, true}, {700, false}, {700, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parties << (c.counted ? " counted" : ""));
        struct Party
        {
            QString num;
            QString regdate;
        };
        std::vector<Party> parties;
        QString answer = c.counted ? QStringLiteral("allcount[%1]allcount").arg(c.parties + 1) : QString();
        for (int i = 0; i < c.parties; ++i) {
            const Party p {QString::number(i), QStringLiteral("2026-03-04 1%1:00:00").arg((i * 7) % 5)};
            parties.push_back(p);
            answer += record(party(p.num, QStringLiteral("접수"), p.regdate));
        }
        answer += record(party(QStringLiteral("7"), QStringLiteral("호출"), QStringLiteral("2026-03-04 19:00:00")));
        parties[7].regdate = QStringLiteral("2026-03-04 19:00:00");
        std::stable_sort(parties.begin(), parties.end(), [](const Party& a, const Party& b) { return a.regdate > b.regdate; });
        QStringList expected;
        for (const Party& p : parties)
            expected.append(p.num);

        // Refilled as the board does: the rows handed over to the grid each time and its previous
        // ones taken back to be written into.
        WaitingStore store;
        GridTexts shown;
        for (int refill = 0; refill < 3; ++refill) {
            ASSERT_EQ(fillWaitingStore(answer.toUtf8(), threeLists(), store), c.parties);
            EXPECT_EQ(column(store, board::Col_num), expected);
            EXPECT_EQ(store.row(0)[board::Col_상태], QStringLiteral("호출"));
            EXPECT_EQ(column(store, board::Col_연락처).value(5), QStringLiteral("1234-") + expected.value(5).rightJustified(4, QLatin1Char('0')));
            EXPECT_EQ(store.entryNumber(c.parties - 1), expected.last());
            GridTexts given = store.handOver();
            ASSERT_EQ(given.size(), size_t(c.parties + 1) * kBoardColumnCount);
            EXPECT_EQ(given[kBoardColumnCount + board::Col_num], expected.first());
            store.takeBack(std::exchange(shown, std::move(given)));
        }
    }
}

TEST(WaitingStoreTest, RefillsIntoTheBuffersGivenBackShowOnlyTheirOwnTexts)
{
    // The grid's previous texts come back at each hand-over, and the next fill writes into
    // them: its rows must read as those of a new store, whatever came back, and a text that
    // someone else still holds must never change.
    constexpr size_t width = kBoardColumnCount;
    QString full;
    for (int i = 1; i <= 6; ++i)
        full += record(party(QString::number(i), QStringLiteral("접수"), QStringLiteral("2026-03-04 1%1:00:00").arg(i)));
    const QString shorter = record(party(QStringLiteral("9"), QStringLiteral("호출"), QStringLiteral("2026-03-03 08:00:00")))
        + record({{QStringLiteral("num"), QStringLiteral("10")}, {QStringLiteral("YN"), QStringLiteral("안내")},
                  {QStringLiteral("regdate"), QStringLiteral("2026-03-04 09:00:00")}});
    StoreFillOptions plain = threeLists();
    plain.threeLists = false;
    plain.인원사용 = false;
    plain.showRunningNumbers = true;
    struct Fill
    {
        const QString* answer;
        StoreFillOptions options;
    } fills[] = {{&full, threeLists()}, {&shorter, plain}, {&full, plain}, {&full, threeLists()}, {&shorter, threeLists()}};

    // What the grid holds before the first hand-over, in its layout after the header row's
    // places: texts that are not the store's, one shared by two cells of a row and one kept
    // elsewhere as well.
    GridTexts grid((8 + 1) * width);
    for (size_t cell = width; cell < grid.size(); ++cell)
        grid[cell] = QStringLiteral("지난 글자 ") + QString::number(cell % width);
    grid[width + board::Col_순번] = grid[width + board::Col_번호];
    const QString heldElsewhere = grid[2 * width + board::Col_연락처];
    const QString heldText = QStringLiteral("지난 글자 ") + QString::number(board::Col_연락처);

    // Every list fits the room that came back first: no refill makes room of its own.
    const QString* room = grid.data();
    WaitingStore store;
    store.takeBack(std::move(grid));
    for (const Fill& fill : fills) {
        const int rows = fillWaitingStore(QString(*fill.answer).toUtf8(), fill.options, store);
        WaitingStore fresh;
        ASSERT_EQ(fillWaitingStore(QString(*fill.answer).toUtf8(), fill.options, fresh), rows);
        for (int index = 0; index < rows; ++index) {
            EXPECT_TRUE(std::ranges::equal(store.row(index), fresh.row(index))) << "row " << index;
            EXPECT_EQ(store.entryNumber(index), fresh.entryNumber(index));
        }
        grid = store.handOver();
        ASSERT_EQ(grid.size(), (size_t(rows) + 1) * width);
        EXPECT_EQ(grid.data(), room);
        for (int index = 0; index < rows; ++index) {
            const std::span<const QString> shown(grid.data() + (size_t(index) + 1) * width, width);
            EXPECT_TRUE(std::ranges::equal(shown, fresh.row(index))) << "row " << index;
            EXPECT_EQ(store.entryNumber(index), fresh.entryNumber(index));
        }
        EXPECT_EQ(heldElsewhere, heldText);
        store.takeBack(std::move(grid));
    }
}

TEST(WaitingStoreTest, TableModeKeepsOnlyTheViewsStates)
{
    const char* states[] = {"접수", "안내", "호출", "완료", "완료2", "취소", "noshow"};
    QString answer;
    int n = 0;
    for (const char* state : states) {
        ++n;
        answer += record(party(QString::number(n), QString::fromUtf8(state), QStringLiteral("2026-03-04 10:0%1:00").arg(n)));
    }

    StoreFillOptions options = threeLists();
    options.테이블사용 = QStringLiteral("N");
    options.showRunningNumbers = true;
    WaitingStore store;
    fillWaitingStore(answer.toUtf8(), options, store);
    EXPECT_EQ(column(store, board::Col_상태), (QStringList {QStringLiteral("호출"), QStringLiteral("안내"), QStringLiteral("접수")}));
    // Skipped records take no running number.
    EXPECT_EQ(column(store, board::Col_번호), (QStringList {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));

    options.threeLists = false;
    fillWaitingStore(answer.toUtf8(), options, store);
    EXPECT_EQ(column(store, board::Col_상태), (QStringList {QStringLiteral("noshow"), QStringLiteral("취소"), QStringLiteral("계산완료"),
                                                     QStringLiteral("입장완료")}));

    options.테이블사용 = QStringLiteral("Y");
    fillWaitingStore(answer.toUtf8(), options, store);
    EXPECT_EQ(store.rowCount(), 7);
}

TEST(WaitingStoreTest, BlockPadsPastTheLastRow)
{
    QString answer;
    for (int i = 1; i <= 25; ++i)
        answer += record(party(QString::number(i), QStringLiteral("접수"), QStringLiteral("2026-03-04 10:%1:00").arg(i, 2, 10, QLatin1Char('0'))));
    WaitingStore store;
    fillWaitingStore(answer.toUtf8(), threeLists(), store);
    const auto block = store.block(20, 10);
    ASSERT_EQ(block.size(), 10u);
    EXPECT_EQ(block[4][board::Col_num], QStringLiteral("1"));
    EXPECT_EQ(block[5][board::Col_num], QString());
}

TEST(PageComboTest, ItemsAndSpacing)
{
    const QString space(QChar(0x3000));
    EXPECT_EQ(pageComboItems(0), QStringList {space + QStringLiteral("1 / 1")});
    EXPECT_EQ(pageComboItems(20), QStringList {space + QStringLiteral("1 / 1")});
    EXPECT_EQ(pageComboItems(21), (QStringList {space + QStringLiteral("1 / 2"), space + QStringLiteral("2 / 2")}));
    const QStringList hundred = pageComboItems(2000);
    ASSERT_EQ(hundred.size(), 100);
    EXPECT_EQ(hundred.first(), QStringLiteral("1 / 100"));
    EXPECT_EQ(hundred.last(), QStringLiteral("100 / 100"));
    EXPECT_EQ(pageComboItems(200).first(), QStringLiteral("1 / 10"));
}

TEST(PageComboTest, KeepsThePageWhileItExists)
{
    EXPECT_EQ(pageToSelect(2, 5), 2);
    EXPECT_EQ(pageToSelect(4, 2), 0);
    EXPECT_EQ(pageToSelect(-1, 3), 0);
}

TEST(CountsTest, FirstOccurrenceWinsAndLabelsGroupThousands)
{
    const QString joined = QStringLiteral("allcount[2500]allcount scount[3]scount nscounts[1]nscounts")
        + QStringLiteral(" allcount[9]allcount scount[9]scount acount[4]acount");
    const BoardCounts counts = readBoardCounts(joined.toUtf8());
    EXPECT_EQ(counts, (BoardCounts {2500, 3, 4, 0, 0, 0, 0, 1}));
    EXPECT_EQ(countLabelText(0), QString());
    EXPECT_EQ(countLabelText(2500), QStringLiteral("2,500"));
    EXPECT_EQ(countLabelText(999), QStringLiteral("999"));
    EXPECT_EQ(countLabelText(1234567), QStringLiteral("1,234,567"));
}

TEST(CountsTest, WaitingSummaryColour)
{
    EXPECT_EQ(waitingSummary(0).text, QStringLiteral("대기: 0건"));
    EXPECT_EQ(waitingSummary(0).colour, QColor(23, 67, 155));
    EXPECT_EQ(waitingSummary(3).text, QStringLiteral("대기: 3건"));
    EXPECT_EQ(waitingSummary(3).colour, QColor(128, 0, 0));
    EXPECT_EQ(countTileColour(true), QColor(255, 0, 0));
    EXPECT_EQ(countTileColour(false), QColor(153, 153, 240));
}

TEST(WaitSettingsTest, MissingTokensLeaveTheValues)
{
    WaitSettings settings;
    applyWaitSettings(QStringLiteral("persontype[2]persontype waitnotpersonuseYN[Y]waitnotpersonuseYN WaitMenu[Y]WaitMenu "
                                     "WaitDirectin[Y]WaitDirectin"),
                      settings);
    EXPECT_EQ(settings.인원구분, 2);
    EXPECT_FALSE(settings.인원사용);
    EXPECT_TRUE(settings.메뉴사용);
    EXPECT_TRUE(settings.바로입장);
    applyWaitSettings(QStringLiteral("WaitMenu[N]WaitMenu"), settings);
    EXPECT_EQ(settings.인원구분, 2);
    EXPECT_FALSE(settings.인원사용);
    EXPECT_FALSE(settings.메뉴사용);
    EXPECT_TRUE(settings.바로입장);
}

TEST(RoundGateTest, TicksAreSkippedWhileARoundIsOutAndUsersStartTheirsAtOnce)
{
    RoundGate gate;
    ASSERT_TRUE(gate.begin(RoundGate::Trigger::Timer));
    EXPECT_FALSE(gate.begin(RoundGate::Trigger::Timer)); // a tick during a round is dropped, not replayed
    EXPECT_TRUE(gate.begin(RoundGate::Trigger::User));   // a press's round goes beside it
    EXPECT_TRUE(gate.begin(RoundGate::Trigger::User));
    gate.finish();
    gate.finish();
    EXPECT_TRUE(gate.running());
    EXPECT_FALSE(gate.begin(RoundGate::Trigger::Timer));
    gate.finish();
    EXPECT_FALSE(gate.running());
    EXPECT_TRUE(gate.begin(RoundGate::Trigger::Timer));
    gate.reset();
    EXPECT_FALSE(gate.running());
}

TEST(WaitingStoreTest, TimesOfAnotherShapeSortAsTexts)
{
    // One time without its seconds and one without any: the whole list orders on the texts
    // (code unit by code unit, a shorter text before its longer continuation), newest first.
    const char* times[] = {"2026-03-04 10:00:00", "2026-03-04 10:00", "", "2026-03-04 9:00:00", "2026-03-04 10:00:00"};
    QString answer;
    for (int i = 0; i < int(std::size(times)); ++i)
        answer += record(party(QString::number(i), QStringLiteral("접수"), QString::fromUtf8(times[i])));
    WaitingStore store;
    fillWaitingStore(answer.toUtf8(), threeLists(), store);
    EXPECT_EQ(column(store, board::Col_num), (QStringList {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("4"),
                                                           QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(WaitingStoreTest, ARefillKeepsTheRowsOfUnchangedRecordsAndShowsWhatANewStoreShows)
{
    // The store hands its rows to the grid and takes them back before the next fill, as the
    // board does. Whatever changed between two lists, the rows must read as a new store's; the
    // rows of records that came again unchanged keep their texts (the very same ones).
    const auto list = [](const std::vector<Fields>& parties) {
        QString out = QStringLiteral("allcount[%1]allcount").arg(parties.size());
        for (const Fields& fields : parties)
            out += record(fields);
        return out.toUtf8();
    };
    const auto at = [](int num, int hour) {
        return party(QString::number(num), QStringLiteral("접수"), QStringLiteral("2026-03-04 %1:00:00").arg(hour, 2, 10, QLatin1Char('0')));
    };
    std::vector<Fields> before;
    for (int i = 1; i <= 40; ++i)
        before.push_back(at(i, i % 24));
    const auto changed = [&](auto change) {
        std::vector<Fields> after = before;
        change(after);
        return after;
    };
    Fields moreGuests = at(7, 7);
    moreGuests[5].second = QStringLiteral("<persontype>0</persontype><totalcount>5</totalcount>");
    StoreFillOptions tomorrow = threeLists();
    tomorrow.today = kToday.addDays(1);
    struct Case
    {
        const char* name;
        std::vector<Fields> after;
        StoreFillOptions options;
        int keptAtLeast; // rows of the refill that must be the rows shown before
    } cases[] = {
        {"none changed", before, threeLists(), 40},
        {"one field changed", changed([&](auto& p) { p[6] = moreGuests; }), threeLists(), 39},
        {"a record added", changed([&](auto& p) { p.push_back(at(41, 23)); }), threeLists(), 40},
        {"a record added first", changed([&](auto& p) { p.insert(p.begin(), at(41, 23)); }), threeLists(), 40},
        {"a record removed", changed([&](auto& p) { p.erase(p.begin() + 10); }), threeLists(), 39},
        {"records removed together", changed([&](auto& p) { p.erase(p.begin() + 5, p.begin() + 25); }), threeLists(), 20},
        {"a record moved", changed([&](auto& p) { std::rotate(p.begin() + 3, p.begin() + 4, p.begin() + 30); }), threeLists(), 38},
        {"a number listed twice", changed([&](auto& p) { p.push_back(moreGuests); }), threeLists(), 0},
        // Every minute each party's minutes since registration grow, the rest of it stays.
        {"every party a minute on", changed([&](auto& p) { for (Fields& f : p) f[6].second = QStringLiteral("13분"); }), threeLists(), 40},
        {"minutes of another length", changed([&](auto& p) { for (Fields& f : p) f[6].second = QStringLiteral("100분"); }), threeLists(), 40},
        {"a minute on and more guests",
         changed([&](auto& p) {
             for (Fields& f : p)
                 f[6].second = QStringLiteral("13분");
             p[6][5].second = QStringLiteral("<persontype>0</persontype><totalcount>5</totalcount>");
         }),
         threeLists(), 39},
        {"minutes holding a tag", changed([&](auto& p) { p[3][6].second = QStringLiteral("]timeeffect 13분"); }), threeLists(), 39},
        {"minutes gone", changed([&](auto& p) { p[3].erase(p[3].begin() + 6); }), threeLists(), 39},
        {"minutes come", changed([&](auto& p) { p[3].insert(p[3].begin() + 6, {QStringLiteral("timeeffect"), QStringLiteral("1분")}); }), threeLists(), 39},
        {"a new day", before, tomorrow, 0},
        {"running numbers", before, [] { StoreFillOptions o = threeLists(); o.showRunningNumbers = true; return o; }(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingStore store;
        GridTexts shown = store.handOver();
        store.takeBack(std::exchange(shown, {}));
        fillWaitingStore(list(before), threeLists(), store);
        shown = store.handOver();
        const GridTexts earlier = shown; // what the grid showed, shared
        store.takeBack(std::exchange(shown, {}));

        const QByteArray answer = list(c.after);
        const int rows = fillWaitingStore(answer, c.options, store);
        WaitingStore fresh;
        ASSERT_EQ(fillWaitingStore(answer, c.options, fresh), rows);
        std::vector<QString> numbers(store.entryNumbers().begin(), store.entryNumbers().end());
        shown = store.handOver();
        ASSERT_EQ(shown.size(), size_t(rows + 1) * kBoardColumnCount);
        int kept = 0;
        for (int index = 0; index < rows; ++index) {
            const std::span<const QString> row(shown.data() + size_t(index + 1) * kBoardColumnCount, kBoardColumnCount);
            EXPECT_TRUE(std::ranges::equal(row, fresh.row(index))) << "row " << index;
            EXPECT_EQ(numbers[size_t(index)], fresh.entryNumber(index)) << "row " << index;
            kept += int(std::ranges::any_of(std::views::iota(0, int(earlier.size() / kBoardColumnCount)), [&](int e) {
                return earlier[size_t(e) * kBoardColumnCount + board::Col_접수시간].constData()
                    == row[board::Col_접수시간].constData();
            }));
        }
        if (c.keptAtLeast == 0) {
            EXPECT_EQ(kept, 0);
        } else {
            EXPECT_GE(kept, c.keptAtLeast);
        }
    }
}

TEST(WaitingStoreTest, RowsChangedInTheGridAreMadeAnew)
{
    // The cells given back are the ones handed over, but emptied meanwhile (as a grid that
    // dropped and grew its rows again): nothing of them is kept.
    QString answer = QStringLiteral("allcount[3]allcount");
    for (int i = 1; i <= 3; ++i)
        answer += record(party(QString::number(i), QStringLiteral("접수"), QStringLiteral("2026-03-04 1%1:00:00").arg(i)));
    const QByteArray bytes = answer.toUtf8();
    WaitingStore store;
    fillWaitingStore(bytes, threeLists(), store);
    GridTexts shown = store.handOver();
    std::fill(shown.begin(), shown.end(), QString());
    store.takeBack(std::move(shown));
    ASSERT_EQ(fillWaitingStore(bytes, threeLists(), store), 3);
    WaitingStore fresh;
    fillWaitingStore(bytes, threeLists(), fresh);
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(std::ranges::equal(store.row(index), fresh.row(index))) << "row " << index;
}
