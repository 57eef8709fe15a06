/*
 * Checks how the records of a waiting list become rows of the history file, and the tables of
 * members and phones that work leans on. Records are spelled out as text, go through a
 * HistoryVisitReader into the copy a HistoryWriter fills, and meet the members in finish(); the
 * rows are then read back from the stored file. A write goes begin(), add(), finish(), and one
 * that is stopped, fails or is given up has to leave the earlier file byte for byte and no copy
 * beside it. The plain TESTs need no file: they hold the code that reads raw bytes to what the
 * decoded text gives.
 */
#include "foundation/local_database.h"
#include "foundation/service/server_answer.h"
#include "testsupport/data/history_seed.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/service/loaded_checks.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_rebuild.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/phone_table.h"
#include "waiting_board/history/waiting_history.h"

#include <QFile>

#include <chrono>
#include <future>
#include <new>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace tn;

namespace {

// name[value]name for each given pair; a token left out is simply not in the record.
QString record(std::initializer_list<std::pair<const char*, const char*>> tokens)
{
    // One pair {"num", "7"} gives <menuvlrs>num[7]num</menuvlrs>. The pairs follow one another
    // with nothing between them, and a value goes in as it stands, so one with "]" in it would end
    // its token early.
    QString out = QStringLiteral("<menuvlrs>");
    for (const auto& [name, value] : tokens) {
        const QString n = QString::fromUtf8(name);
        out += n + QStringLiteral("[") + QString::fromUtf8(value) + QStringLiteral("]") + n;
    }
    return out + QStringLiteral("</menuvlrs>");
}

// An empty name still writes requestname[]requestname, which is a token with an empty value; a
// test that needs the token absent builds its record with record() itself.
QString entry(const char* num, const char* state, const char* phone, const char* regdate, const char* name = "손님")
{
    return record({{"num", num}, {"YN", state}, {"phone", phone}, {"regdate", regdate}, {"requestname", name}});
}

// Two full members (one without a phone) and an associate.
MemberTable members()
{
    // A full member's birthday stands under "birthdays" and an associate's under "birthday". The
    // associate has neither name nor level, so the cases can tell what fills these: the entry's
    // requestname and "(준)", where a full member keeps the name and level of the table.
    MemberTable table;
    table.add(memberFromRecord(record({{"num", "101"}, {"name", "김민지"}, {"level", "VIP"}, {"phone", "010-1234-5678"},
                                       {"sex", "여"}, {"age", "34"}, {"birthdays", "1992-04-17"}, {"memo", "창가"}}),
                               MemberKind::Full));
    table.add(memberFromRecord(record({{"num", "102"}, {"name", "이서준"}, {"level", "일반"}, {"phone", ""}, {"sex", "남"},
                                       {"age", "41"}, {"birthdays", "1985-11-02"}, {"memo", ""}}),
                               MemberKind::Full));
    table.add(memberFromRecord(record({{"num", "201"}, {"name", ""}, {"level", ""}, {"phone", "010-5555-6666"}, {"sex", "남"},
                                       {"age", "50"}, {"birthday", "1976-01-01"}, {"memo", "준회원 메모"}}),
                               MemberKind::Associate));
    // Built after the last add, so that the index covers all three rows.
    table.buildIndex();
    return table;
}

// The records handed through a reader to a writer, as a rebuild does with the list's answer;
// *unregistered gets the writer's count of unregistered guests.
HistoryWrite writeRecords(const QStringList& records, const MemberTable& table, int* unregistered = nullptr,
                          const std::atomic<bool>* stop = nullptr)
{
    // One writer makes one rebuild. The flag is handed over here, before begin(), so a stop that
    // is already set is met by the first step that looks at it.
    HistoryWriter writer(stop);
    // Nothing may be added to a writer that did not begin. Its outcome goes back as it is
    // (NoDatabase when there is nothing to copy from), and *unregistered then keeps the caller's
    // value.
    const HistoryWrite begun = writer.begin();
    if (begun != HistoryWrite::Written)
        return begun;
    // One reader serves the whole answer, because it compares a record's num with that of the
    // record before; a new reader for every record would count a repeated entry twice. The visits
    // it accepts go straight on to the writer.
    HistoryVisitReader reader([&writer](const HistoryVisit& visit) { writer.add(visit); });
    // The count ahead of the first record stands outside the <menuvlrs> marks, so the splitting
    // has to pass over it.
    const QString answer = QStringLiteral("allcount[9]allcount") + records.join(QString());
    RecordReader split(answer, u"<menuvlrs>", u"</menuvlrs>");
    while (auto one = split.next())
        reader.read(one->toUtf8());
    // The members come in at the end: visits are added while nothing is known of whose phone they
    // carry, and the rows get their member columns from here.
    const HistoryWrite written = writer.finish(HistoryMembers(table));
    if (unregistered)
        *unregistered = writer.unregisteredGuests();
    return written;
}

// One answer and what must be stored for it. The rows are expected in the order of their records,
// since they are compared as one text.
struct HistoryCase
{
    const char* name;
    QStringList records;
    // NUM|방문일|cPhoneT|cNum|cNameT|cLevelT|cSexT|cAgeT|cBirthdayT|cMemoT|cKindT|최초방문일|총방문수, "-" for null
    QStringList rows;
    // Guests, not rows: two visits of one unregistered phone count 1, while two guests without a
    // phone count 2.
    int unregistered;
};

// GoogleTest finds this by the type's namespace, so it has to stay in the same one as HistoryCase;
// without it a failure would print the bytes of the struct in place of the case's name.
void PrintTo(const HistoryCase& c, std::ostream* out)
{
    *out << c.name;
}

// The columns cLevelT to cKindT of a guest who is no member, with the separators at both ends: a
// row is written as everything up to the name, this, then the first visit's day and the total.
const QString kGuest = QStringLiteral("|(미)|-|-|-|-|미등록|");

// A case's place in this list is its number in the test's name, so a new one is best put at the
// end: the numbers of the others then stay as they are.
std::vector<HistoryCase> historyCases()
{
    // In the first case the nums run 5, 5, 6, 5. The second record repeats the num before it and
    // is passed over; 6 is cancelled and gives no row, yet it parts the run, so the last 5 is a
    // visit again: two rows, both with total 2 and first day 2021-03-01. In the fifth case a guest
    // without a phone gets the num as cPhoneT; as it equals the associate's phone, both rows show
    // total 2 and first day 2021-03-02, but the guest's cNum stays null.
    return {
        {"consecutive equal nums count once; the same num after another counts again",
         {entry("5", "호출", "010-7777-0001", "2021-03-01 12:00:00"), entry("5", "완료", "010-7777-0001", "2021-03-01 12:30:00"),
          entry("6", "취소", "010-7777-0002", "2021-03-02 12:00:00"), entry("5", "완료", "010-7777-0001", "2021-03-03 12:00:00")},
         {QStringLiteral("5|2021-03-01|01077770001|-|손님") + kGuest + QStringLiteral("2021-03-01|2"),
          QStringLiteral("5|2021-03-03|01077770001|-|손님") + kGuest + QStringLiteral("2021-03-01|2")},
         1},
        {"only 호출 and 완료 are visits",
         {entry("1", "완료2", "010-7777-0001", "2021-03-01"), entry("2", "안내", "010-7777-0001", "2021-03-01"),
          entry("3", "접수", "010-7777-0001", "2021-03-01"), entry("4", "취소", "010-7777-0001", "2021-03-01"),
          entry("5", "noshow", "010-7777-0001", "2021-03-01"), entry("6", "완료 ", "010-7777-0001", "2021-03-01"),
          entry("7", "완료", "010-7777-0001", "2021-03-01")},
         {QStringLiteral("7|2021-03-01|01077770001|-|손님") + kGuest + QStringLiteral("2021-03-01|1")},
         1},
        {"a guest without a phone stands alone and is never the member without a phone",
         {entry("8", "완료", "", "2021-03-01"), entry("9", "완료", "", "2021-03-01", "")},
         {QStringLiteral("8|2021-03-01|8|-|손님") + kGuest + QStringLiteral("2021-03-01|1"),
          QStringLiteral("9|2021-03-01|9|-|") + kGuest + QStringLiteral("2021-03-01|1")},
         2},
        {"members by kind, found by a phone with \"-\"",
         {entry("10", "완료", "010-1234-5678", "2021-03-01", "민지"), entry("11", "호출", "01055556666", "2021-03-02", "박준"),
          entry("12", "완료", "010-5555-6666", "2021-03-04", "")},
         {QStringLiteral("10|2021-03-01|01012345678|101|김민지|VIP|여|34|1992-04-17|창가|정회원|2021-03-01|1"),
          QStringLiteral("11|2021-03-02|01055556666|201|박준|(준)|남|50|1976-01-01|준회원 메모|준회원|2021-03-02|2"),
          QStringLiteral("12|2021-03-04|01055556666|201||(준)|남|50|1976-01-01|준회원 메모|준회원|2021-03-02|2")},
         0},
        {"a guest without a phone whose num is a member's phone shares its cPhoneT, not its member",
         {entry("01055556666", "완료", "", "2021-03-03"), entry("50", "완료", "010-5555-6666", "2021-03-02", "")},
         {QStringLiteral("01055556666|2021-03-03|01055556666|-|손님") + kGuest + QStringLiteral("2021-03-02|2"),
          QStringLiteral("50|2021-03-02|01055556666|201||(준)|남|50|1976-01-01|준회원 메모|준회원|2021-03-02|2")},
         1},
        {"three visits of one phone on two days",
         {entry("20", "완료", "010-3333-4444", "2021-03-05 19:00:00"), entry("21", "완료", "010-3333-4444", "2021-03-01 11:00:00"),
          entry("22", "호출", "010-3333-4444", "2021-03-05 20:10:00")},
         {QStringLiteral("20|2021-03-05|01033334444|-|손님") + kGuest + QStringLiteral("2021-03-01|3"),
          QStringLiteral("21|2021-03-01|01033334444|-|손님") + kGuest + QStringLiteral("2021-03-01|3"),
          QStringLiteral("22|2021-03-05|01033334444|-|손님") + kGuest + QStringLiteral("2021-03-01|3")},
         1},
        {"a regdate with a time of day gives its day; one that is no date is skipped",
         {entry("30", "완료", "010-1000-0001", "2021-12-31 23:59:59"), entry("31", "완료", "010-1000-0002", "어제"),
          entry("32", "완료", "010-1000-0003", "2021-02-30 10:00:00"), entry("33", "완료", "010-1000-0004", "2021-03-01 25:00"),
          entry("34", "완료", "010-1000-0005", "2021/3/7 9:05")},
         {QStringLiteral("30|2021-12-31|01010000001|-|손님") + kGuest + QStringLiteral("2021-12-31|1"),
          QStringLiteral("34|2021-03-07|01010000005|-|손님") + kGuest + QStringLiteral("2021-03-07|1")},
         2},
        {"phones longer than a mobile's keep their own totals and texts, each of them",
         {entry("60", "완료", "010-1234-5678 내선 12", "2021-04-01"), entry("61", "완료", "010-9999-8888 내선 3", "2021-04-02"),
          entry("62", "완료", "0101234567890123", "2021-04-03"), entry("63", "완료", "010-1234-5678 내선 12", "2021-03-30")},
         {QStringLiteral("60|2021-04-01|01012345678 내선 12|-|손님") + kGuest + QStringLiteral("2021-03-30|2"),
          QStringLiteral("61|2021-04-02|01099998888 내선 3|-|손님") + kGuest + QStringLiteral("2021-04-02|1"),
          QStringLiteral("62|2021-04-03|0101234567890123|-|손님") + kGuest + QStringLiteral("2021-04-03|1"),
          QStringLiteral("63|2021-03-30|01012345678 내선 12|-|손님") + kGuest + QStringLiteral("2021-03-30|2")},
         3},
        {"a token missing from a record never takes the previous record's value",
         {entry("40", "완료", "010-2000-0001", "2021-03-01", "홍길동"),
          record({{"num", "41"}, {"YN", "완료"}, {"regdate", "2021-03-02"}}),
          record({{"YN", "완료"}, {"phone", "010-2000-0003"}, {"regdate", "2021-03-03"}}),
          record({{"num", "43"}, {"phone", "010-2000-0004"}, {"regdate", "2021-03-04"}})},
         {QStringLiteral("40|2021-03-01|01020000001|-|홍길동") + kGuest + QStringLiteral("2021-03-01|1"),
          QStringLiteral("41|2021-03-02|41|-|") + kGuest + QStringLiteral("2021-03-02|1"),
          QStringLiteral("|2021-03-03|01020000003|-|") + kGuest + QStringLiteral("2021-03-03|1")},
         3},
    };
}

} // namespace

class WaitingHistoryTest : public test::ProgramFolderTest, public ::testing::WithParamInterface<HistoryCase>
{
};

// Runs once for each entry of historyCases(), with the same three members every time.
TEST_P(WaitingHistoryTest, WritesOneRowPerVisit)
{
    const HistoryCase& c = GetParam();
    const MemberTable table = members();
    // No case expects -1, so a count that was not handed back shows as a difference.
    int unregistered = -1;
    ASSERT_EQ(writeRecords(c.records, table, &unregistered), HistoryWrite::Written);
    // Compared as one text, so a failure shows all rows side by side and a missing, extra or
    // misplaced row counts as much as a wrong value.
    EXPECT_EQ(test::storedHistoryRows().join(QLatin1Char('\n')).toStdString(), c.rows.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(unregistered, c.unregistered);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
}

// GoogleTest takes only letters, digits and underscores in these names, and the cases' own
// descriptions have spaces and quotes; hence the number, from Case0 on.
INSTANTIATE_TEST_SUITE_P(Answers, WaitingHistoryTest, ::testing::ValuesIn(historyCases()),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) { return "Case" + std::to_string(info.index); });

class HistoryDatabaseTest : public test::ProgramFolderTest
{
protected:
    // Every table and index of the file with its definition, a line each, sorted.
    static std::string schema(const QString& file)
    {
        // A file that cannot be opened or queried gives an empty text. Two such texts would be
        // equal, which is why the test first makes sure that the template's schema has an index in
        // it.
        JetDatabase db;
        JetRecordset rs;
        QStringList out;
        if (JetOpenDB(db, file) && JetOpenRST(db, rs, JetQuery("SELECT type, name, tbl_name, sql FROM sqlite_master")))
            for (int r = 0; r < rs.RecordCount(); ++r)
                out << rs.text(r, 0) + u'|' + rs.text(r, 1) + u'|' + rs.text(r, 2) + u'|' + rs.text(r, 3);
        // The master table lists objects in no promised order, and indexes made anew after the
        // rows may stand elsewhere than in the template; sorted, only the definitions are
        // compared.
        out.sort();
        return out.join(u'\n').toStdString();
    }

    // Notes the boxes shown, which tells the silence of the writer from the one box
    // takeHistoryResult() brings up.
    test::MessageBoxScript m_boxes;
};

TEST_F(HistoryDatabaseTest, EachRebuildStartsFromTheTemplateAndWithoutOneFromTheDatabase)
{
    const MemberTable table = members();
    const QStringList first = {entry("1", "완료", "010-9000-0001", "2021-03-01"), entry("2", "완료", "010-9000-0002", "2021-03-01")};
    const QStringList second = {entry("3", "완료", "010-9000-0003", "2021-03-02")};
    // Kept as text before anything is written, since the template itself is removed further down
    // and the later files are still compared with it.
    const std::string templateSchema = schema(historyTemplatePath());
    ASSERT_NE(templateSchema.find("index|웨이팅_방문일|웨이팅|CREATE INDEX"), std::string::npos) << templateSchema;
    ASSERT_EQ(writeRecords(first, table), HistoryWrite::Written);
    // The rows go in without the indexes; the file then holds the template's own again.
    EXPECT_EQ(schema(historyDatabasePath()), templateSchema);
    ASSERT_EQ(writeRecords(second, table), HistoryWrite::Written);

    // From here the database itself is what the next rebuild is copied from, with the row of entry
    // 3 already in it.
    QFile::remove(historyTemplatePath());
    ASSERT_EQ(writeRecords(second, table), HistoryWrite::Written);
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    JetRecordset rs;
    ASSERT_TRUE(JetOpenRST(db, rs, JetQuery("SELECT NUM FROM 웨이팅")));
    // The file copied from held one row and one was written: 2 here would mean that the old rows
    // were not cleared from the copy.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.value(0, 0).toString(), QStringLiteral("3"));
    EXPECT_EQ(schema(historyDatabasePath()), templateSchema);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    // Closed before the file's bytes are read and the file itself is removed below.
    db.close();

    // Stopped while it writes: the copy is dropped, the history stays as it was.
    {
        QFile file(historyDatabasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // Set before the writer exists, so the stop may be met in begin() or in finish();
        // writeRecords() gives back the outcome of either.
        const std::atomic<bool> stop {true};
        EXPECT_EQ(writeRecords(first, table, nullptr, &stop), HistoryWrite::Cancelled);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
        file.close();

        // Rows already written into the copy, then a stop, or a writer that ends unfinished (a
        // failed list, the end of the program): the same.
        std::atomic<bool> later {false};
        // Both ways of giving up after rows have gone in: with the flag set, finish() is called
        // and reports the stop; without it, finish() is not called at all and the writer's end
        // alone has to clear up.
        for (const bool stopped : {true, false}) {
            SCOPED_TRACE(stopped ? "stopped" : "unfinished");
            // The first pass leaves the flag set; a writer begun with it still set could be
            // cancelled before it had any rows.
            later = false;
            {
                // The block ends the writer's life before the files are looked at, as in the
                // unfinished pass it is the destructor that removes the copy.
                HistoryWriter writer(&later);
                ASSERT_EQ(writer.begin(), HistoryWrite::Written);
                HistoryVisitReader reader([&writer](const HistoryVisit& visit) { writer.add(visit); });
                // The nums run from 10 to 5009, all different: a num equal to the one before would
                // not be a visit, and no rows would pile up.
                for (int n = 0; n < 5000; ++n)
                    reader.read(entry(QByteArray::number(n + 10).constData(), "완료", "010-9000-0004", "2021-03-03").toUtf8());
                // The copy is there before finish(), so its absence after the block shows a
                // removal and not a copy that was never made.
                EXPECT_TRUE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
                later = stopped;
                if (stopped) {
                    EXPECT_EQ(writer.finish(HistoryMembers(table)), HistoryWrite::Cancelled);
                }
            }
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before);
            file.close();
            EXPECT_FALSE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
        }
    }

    // Neither the template nor a database: nothing created, nothing shown by the writer (it
    // runs off the window's thread); the window's thread then shows the database layer's box.
    QFile::remove(historyDatabasePath());
    // With neither file to copy from, begin() ends the write, and no visit reaches the writer.
    EXPECT_EQ(writeRecords(second, table), HistoryWrite::NoDatabase);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(historyDatabasePath()));
    // Filled in by hand to stand for what a preparation without a database hands over; any outcome
    // put here other than Ready would do for the false below, but the box belongs to this one.
    HistoryResult result;
    result.outcome = HistoryResult::Outcome::NoDatabase;
    EXPECT_FALSE(takeHistoryResult(result));
    EXPECT_EQ(m_boxes.shown().size(), 1);
}

// The insert fails while far more rows wait to go in than are gathered ahead of it: the writer
// ends (no thread is left waiting to hand rows on), the copy goes and the history stays whole.
// The same when the insert ends in an exception (memory running out, say): it comes out of the
// writer once the gathering of the rows has ended, and the program goes on.
TEST_F(HistoryDatabaseTest, AFailedInsertEndsTheWriteAndKeepsTheHistory)
{
    const MemberTable table = members();
    // The earlier history that both failures below have to leave alone.
    ASSERT_EQ(writeRecords({entry("1", "완료", "010-9000-0001", "2021-03-01")}, table), HistoryWrite::Written);
    QFile file(historyDatabasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "an exception" : "a failure");
        {
            // A new writer for each pass, in a block of its own: it has to be gone before the
            // copy's absence is checked.
            HistoryWriter writer;
            ASSERT_EQ(writer.begin(), HistoryWrite::Written);
            HistoryVisitReader reader([&writer](const HistoryVisit& visit) { writer.add(visit); });
            for (int n = 0; n < 30000; ++n)
                reader.read(entry(QByteArray::number(n + 10).constData(), "완료", "010-9000-0004", "2021-03-03").toUtf8());
            // Set after begin() and the adding, and limited to the insert into 웨이팅: every other
            // call gets SQLITE_OK and runs as usual, so the failure falls in finish(). The flag is
            // captured by value, as the hook is kept beyond this statement.
            setJetFaultForTest([throws](JetCall call, const QString& target) {
                if (call != JetCall::Exec || !target.startsWith(QStringLiteral("INSERT INTO 웨이팅")))
                    return SQLITE_OK;
                if (throws)
                    throw std::bad_alloc();
                // SQLite's code for a full disk: an ordinary failure, which finish() reports as
                // Failed instead of throwing.
                return SQLITE_FULL;
            });
            if (throws)
                EXPECT_THROW(writer.finish(HistoryMembers(table)), std::bad_alloc);
            else
                EXPECT_EQ(writer.finish(HistoryMembers(table)), HistoryWrite::Failed);
            // Taken out while the writer still stands, so that neither its clearing up nor the
            // next pass or a later test meets the fault.
            setJetFaultForTest({});
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
    }
}

// Rows are numbered from 0 in the order they are added, so member num 5 is row 4; find() answers
// with the row, not the num.
TEST(MemberTable, ReadsMembersByKindWithoutCarryingTokensOver)
{
    MemberTable table;
    table.add(memberFromRecord(QStringLiteral("num[1]num name[가]name phone[010-1-2]phone birthdays[2000-01-01]birthdays"),
                               MemberKind::Full));
    // Has nothing but a num and follows a full record: a token carried over would show in the
    // empty fields expected of row 1.
    table.add(memberFromRecord(QStringLiteral("num[2]num"), MemberKind::Full));
    // Shares its phone with the first member and has both birthday tokens: an associate's is read
    // from "birthday", so the "x" under "birthdays" must not turn up.
    table.add(memberFromRecord(QStringLiteral("num[3]num phone[010-1-2]phone birthday[1999-09-09]birthday birthdays[x]birthdays"),
                               MemberKind::Associate));
    table.add(memberFromRecord(QStringLiteral("num[4]num phone[0104444]phone"), MemberKind::Associate));
    // A phone that sorts before those added ahead of it: the lookup must find it whatever the
    // order of adding.
    table.add(memberFromRecord(QStringLiteral("num[5]num phone[0100000]phone"), MemberKind::Associate));
    table.buildIndex();

    EXPECT_EQ(table.fullCount, 2);
    EXPECT_EQ(table.tempCount, 3);
    EXPECT_EQ(table.rows.at(0).phone, QStringLiteral("01012"));
    EXPECT_EQ(table.rows.at(1), (MemberRow {QStringLiteral("2"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("정회원")}));
    EXPECT_EQ(table.rows.at(2).birthday, QStringLiteral("1999-09-09"));
    EXPECT_EQ(table.rows.at(2).kind, QStringLiteral("준회원"));
    // The same phone twice: both rows are in the index, the lookup finds one of them.
    EXPECT_EQ(table.index.size(), 5);
    const int found = table.find(QStringLiteral("01012"));
    // Which of the two rows comes out is left open; nothing may count on the first.
    EXPECT_TRUE(found == 0 || found == 2);
    EXPECT_EQ(table.find(QStringLiteral("0100000")), 4);
    EXPECT_EQ(table.find(QStringLiteral("0109999")), -1);
    // Member 2 has no phone, yet an empty phone is nobody's.
    EXPECT_EQ(table.find(QString()), -1);
}

// A regdate with a bad time gives no day at all, even when its date is good: "2021-03-05 24:00" is
// refused, while " 2021-3-5 8:05 " passes with its outer spaces and single digits.
TEST(MemberTable, VisitDaysAreReadAsDates)
{
    const struct {
        const char* regdate;
        QDate day;
    } cases[] = {
        {"2021-03-05", QDate(2021, 3, 5)},
        {"2021-03-05 18:30:12", QDate(2021, 3, 5)},
        {" 2021-3-5 8:05 ", QDate(2021, 3, 5)},
        {"2021.03.05", QDate(2021, 3, 5)},
        {"2021-13-05", QDate()},
        {"2021-03-05 오후", QDate()},
        // The time after the day: H:mm, H:mm:ss or H:mm:ss.zzz, each part in range.
        {"2021-03-05 08:05:09.123", QDate(2021, 3, 5)},
        {"2021-03-05 23:59:59", QDate(2021, 3, 5)},
        {"2021-03-05 0:00", QDate(2021, 3, 5)},
        {"2021-03-05 24:00", QDate()},
        {"2021-03-05 8:60", QDate()},
        {"2021-03-05 8:5", QDate()},
        {"2021-03-05 123:00", QDate()},
        {"2021-03-05 8:05:7", QDate()},
        {"2021-03-05 8:05:09.12", QDate()},
        {"2021-03-05 8:05:09.1234", QDate()},
        {"2021-03-05 8:05:09x", QDate()},
        {"2021-03-05 :05", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regdate);
        // No day becomes a null QDate, which equals the null QDate of the table, so one comparison
        // serves both kinds of case.
        EXPECT_EQ(visitDay(QString::fromUtf8(c.regdate)).value_or(QDate()), c.day);
    }
}

// Each regdate gives through the reader the day visitDay reads (the service's own forms are read
// from the bytes, any other through visitDay), and bytes that are no UTF-8 are written as the
// decoded record has them.
TEST(MemberTable, TheReaderReadsTheBytesAsTheDecodedRecord)
{
    const MemberTable table = members();
    // No days are written beside these: visitDay() gives the expected one, so a form can be added
    // by its text alone. 2021-02-29 and 2020-02-29 differ by the leap year.
    const char* const regdates[] = {"2021-03-05", "2021-03-05 18:30:12", " 2021-3-5 8:05 ", "2021.03.05", "2021-13-05",
                                    "2021-02-29", "2020-02-29 23:59:59", "2021-03-05 24:00:00", "2021-03-05 12:60:00",
                                    "2021-03-05 12:00:60", "2021-03-05T12:00:00", "0000-01-01", "2021-03-05 8:05:09.123"};
    for (const char* regdate : regdates) {
        SCOPED_TRACE(regdate);
        std::vector<std::string> days;
        // A new reader for each regdate: all the entries have num 1, and a single reader would
        // pass over the second as a repeat of the first. The day's text is copied inside the call.
        HistoryVisitReader reader([&](const HistoryVisit& visit) { days.emplace_back(visit.dayText().toByteArray().toStdString()); });
        reader.read(entry("1", "완료", "010-7777-0001", regdate).toUtf8());
        const std::optional<QDate> day = visitDay(QString::fromUtf8(regdate));
        // Asserted, since days[0] is read below when there is a day.
        ASSERT_EQ(days.size(), day ? 1u : 0u);
        if (day) {
            EXPECT_EQ(days[0], day->toString(Qt::ISODate).toStdString());
        }
    }

    // Broken bytes in the name, the num and the phone (a dash between the bytes of a character).
    const QByteArray broken = "<menuvlrs>num[7\xff]numYN[" + QStringLiteral("완료").toUtf8() + "]YNphone[010-\xe2-\x82\xac-5]phone"
        + "regdate[2021-03-05]regdaterequestname[\xc3(" + QStringLiteral("김").toUtf8() + "]requestname</menuvlrs>";
    // Cuts off the marks, 10 bytes in front and 11 behind, 21 together: what is left is the inside
    // of the record.
    const QByteArray record = broken.mid(10, broken.size() - 21);
    const QString decoded = QString::fromUtf8(record);
    const RecordTokens tokens(decoded);
    // Holds copies of its own, because the values are compared after the reader has gone on to the
    // next record.
    struct Seen
    {
        QByteArray num, phone, name;
        bool phoneless;
    };
    std::vector<Seen> seen;
    HistoryVisitReader reader([&](const HistoryVisit& visit) {
        seen.push_back({visit.num.toByteArray(), visit.phone.toByteArray(), visit.requestName.toByteArray(), visit.phoneless});
    });
    reader.read(record);
    // The same num once more, as bytes that decode alike: not a visit of its own.
    reader.read(QByteArray(record).replace("7\xff", "7\xfe"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].num, tokens.text(u"num").toUtf8());
    // Decoding has to come before the dashes go. Taken from the raw bytes, the dash between e2 and
    // 82 ac would leave the three bytes of a euro sign; decoded first, they are replacement
    // characters.
    EXPECT_EQ(seen[0].phone, tokens.text(u"phone").remove(QLatin1Char('-')).toUtf8());
    EXPECT_EQ(seen[0].name, tokens.text(u"requestname").toUtf8());
    EXPECT_FALSE(seen[0].phoneless);
    // A phone whose bytes are no UTF-8 is no member's.
    EXPECT_EQ(MemberPhones(table).memberOf(seen[0].phone), -1);
}

// Every phone keeps a value of its own: texts of digits as long as the longest phone and longer,
// ones that differ only by their leading zeros, and texts that are no digits.
TEST(PhoneTable, EveryPhoneKeepsItsOwnValue)
{
    // A phone's place here is its value. "5", "05" and the seventeen characters ending in 5 are
    // one number but three phones, so a key made of the number alone would mix them up; the empty
    // text is a key like the others.
    const QByteArray phones[] = {
        "5", "05", "00000000000000005", "12", "000000000000000012", "0", "0000000000000000",
        "01012345678", "999999999999999", "1000000000000000", "123456789012345678", "1234567890123456789",
        "", "010-1234-5678", "abc",
    };
    PhoneTable<int> table;
    // The maker gives i for a new phone. Had the phone been taken for an earlier one, the earlier
    // and smaller value would come back: 0 for "05", say, in place of 1.
    for (int i = 0; i < int(std::size(phones)); ++i)
        EXPECT_EQ(table.findOrAdd(phones[i], [i] { return i; }), i) << "a new phone found another's value: " << phones[i].constData();
    // Looked up again once all are in, so a value lost or moved while the table grew would show.
    for (int i = 0; i < int(std::size(phones)); ++i) {
        const int* value = table.find(phones[i]);
        ASSERT_NE(value, nullptr) << phones[i].constData();
        EXPECT_EQ(*value, i) << phones[i].constData();
    }
    // A phone that was not added gives null, though "5" is there.
    EXPECT_EQ(table.find("55"), nullptr);
}

// A closed reader makes its table whole on its own thread, before anyone waits for it; a reader
// stopped after it was closed gives nothing.
TEST(MemberReader, AClosedReaderMakesItsTableWithoutBeingWaitedFor)
{
    for (const bool stopped : {false, true}) {
        // Declared before the reader, so it outlives it: the callback holds a reference and runs
        // on the reader's thread. A promise takes one value, hence a new one for each pass.
        std::promise<int> indexed;
        MemberReader reader([&indexed](const MemberTable& table) { indexed.set_value(int(table.index.size())); });
        // Each member as the record reads alone, whatever the others share with it.
        QList<MemberRow> expected;
        // Nums and phones all differ, while level has three values and sex two. Even numbers are
        // full members and odd ones associates, so both kinds alternate and the order of the rows
        // is tested too.
        for (int i = 0; i < 3000; ++i) {
            const QByteArray record = "num[" + QByteArray::number(i) + "]num phone[010" + QByteArray::number(i)
                + "]phone level[" + QByteArray::number(i % 3) + "]level sex[" + (i % 2 ? "남" : "여") + "]sex memo["
                + QByteArray::number(i) + "]memo birthday[19" + QByteArray::number(i % 90 + 10) + "-01-01]birthday";
            const MemberKind kind = i % 2 ? MemberKind::Associate : MemberKind::Full;
            reader.add(record, kind);
            expected.append(memberFromRecord(QString::fromUtf8(record), kind));
        }
        // Bytes that are no UTF-8 at a value's edges, a token missing or given twice, a phone
        // with dashes, the birthday of the other kind.
        const QByteArray odd[] = {
            "num[\xe0]num name[\xff\xfe\xc3]name phone[010-\xed\xa0\x80-1]phone level[]level",
            "num[7]num name[x]name name[y]name birthdays[2000-01-01]birthdays birthday[1999-01-01]birthday",
            "name[\xf0\x9f]name memo[a]memo]memo sex[\xc3\xa9]sex age[3",
        };
        // Three records, each as both kinds: 6 more rows, 3006 in all.
        for (const QByteArray& record : odd) {
            for (const MemberKind kind : {MemberKind::Full, MemberKind::Associate}) {
                reader.add(record, kind);
                expected.append(memberFromRecord(QString::fromUtf8(record), kind));
            }
        }
        reader.close();
        std::future<int> whole = indexed.get_future();
        // Waited for before finish() is called; a table made only when asked for would run into
        // the 30 seconds here.
        ASSERT_EQ(whole.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the table waited for finish()";
        EXPECT_EQ(whole.get(), expected.size());
        // In the stopped pass the table is already whole, and finish() still has to withhold it
        // and give the reason for a stop.
        const Loaded<MemberTable> table = reader.finish(stopped);
        ASSERT_EQ(test::reasonOf(table), stopped ? QStringLiteral("취소됨") : QString());
        if (table) {
            // Row by row in the order of adding, each equal to what its record gives when decoded
            // and read alone.
            EXPECT_EQ(table->rows, expected);
            // 1500 even numbers below 3000, and the three odd records once each as full members.
            EXPECT_EQ(table->fullCount, 1503);
            EXPECT_EQ(table->find(QStringLiteral("0102999")), 2999);
        }
    }
}
