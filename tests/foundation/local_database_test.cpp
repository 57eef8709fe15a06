/*
 * Runs the Jet calls against a real SQLite file: opening, reading whole record sets or row by row,
 * keeping rows in a batch, and executing statements once or many times. Each test starts from a
 * fresh copy of the history template, opens its own connection and passes it to the calls.
 * Failures that are hard to bring about, such as a busy database, come from a fault hook that
 * stands in for SQLite's answer; the tests then compare the number of attempts with the lines in
 * the log and the message boxes shown.
 */
#include "foundation/local_database.h"
#include "waiting_board/history/history_database.h"

#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace tn;

namespace {

int countOf(const QString& text, const QString& part)
{
    return int(text.count(part));
}

} // namespace

// Gives each test its own copy of the template, so rows written by one test are not seen by the
// next, and a way to make one kind of call fail while counting its attempts.
class LocalDatabaseTest : public test::ProgramFolderTest
{
protected:
    // QFile::copy does not overwrite, so a database already at the target fails the set-up, and
    // the body of the test is then skipped.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(QFile::copy(historyTemplatePath(), historyDatabasePath()));
    }
    // The hook from failAlways holds a pointer to this fixture, which is gone after the test. Left
    // in place, it would count into a dead object and make the calls of later tests fail.
    void TearDown() override
    {
        setJetFaultForTest({});
        ProgramFolderTest::TearDown();
    }

    // Fails every attempt of one kind of call with code.
    void failAlways(JetCall which, int code)
    {
        // SQLITE_OK lets the other kinds of call go on, so a test can open its database normally
        // and have only its reads or statements fail. Only the failed attempts are counted.
        setJetFaultForTest([this, which, code](JetCall call, const QString&) {
            if (call != which)
                return SQLITE_OK;
            ++m_attempts;
            return code;
        });
    }

    test::MessageBoxScript m_boxes;
    // Attempts failed by the hook since the start of the test; a test that changes the fault
    // midway has to set it back to 0 itself.
    int m_attempts = 0;
};

TEST_F(LocalDatabaseTest, TheTemplateHoldsTheEmptyVisitTable)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    JetRecordset rs;
    // With kJetTable the query text is the bare name of a table and not a SELECT.
    ASSERT_TRUE(JetOpenRST(db, rs, JetQuery("웨이팅"), kJetTable));
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.fields(), QStringList({QStringLiteral("NUM"), QStringLiteral("방문일"), QStringLiteral("cPhoneT"),
                                        QStringLiteral("cNum"), QStringLiteral("cNameT"), QStringLiteral("cLevelT"),
                                        QStringLiteral("cSexT"), QStringLiteral("cAgeT"), QStringLiteral("cBirthdayT"),
                                        QStringLiteral("cMemoT"), QStringLiteral("cKindT"), QStringLiteral("최초방문일"),
                                        QStringLiteral("총방문수")}));
    // The exact count matters as well: an index that SQLite makes by itself for a UNIQUE
    // constraint would be listed here too. The name with the Latin letter comes first because
    // names sort by their bytes.
    ASSERT_TRUE(JetOpenRST(db, rs, JetQuery("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '웨이팅' ORDER BY name")));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.value(0, 0).toString(), QStringLiteral("웨이팅_cPhoneT"));
    EXPECT_EQ(rs.value(1, 0).toString(), QStringLiteral("웨이팅_방문일"));
}

TEST_F(LocalDatabaseTest, ValuesAreBoundAndNeverChangeTheStatement)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    // Pasted into the statement, this text would close its quote and empty the table. Bound as a
    // value it has to come back letter for letter.
    const QString hostile = QStringLiteral("x'); DELETE FROM 웨이팅; --");
    int affected = 0;
    ASSERT_TRUE(JetExec(db, JetQuery("INSERT INTO 웨이팅 (NUM, 방문일, cNameT, 총방문수) VALUES (?, ?, ?, ?)",
                                     {QStringLiteral("1"), QDate(2021, 3, 5), hostile, 3}),
                        kJetFailOnError, affected));
    EXPECT_EQ(affected, 1);
    ASSERT_TRUE(JetExec(db, JetQuery("INSERT INTO 웨이팅 (NUM, 방문일) VALUES (?, ?)", {QStringLiteral("2"), QStringLiteral("2021-03-01")}),
                        kJetFailOnError, affected));

    JetRecordset rs;
    // A bound QDate and a date given as text must compare with each other in both directions: the
    // row of 2021-03-05, stored from a QDate, lies inside the range, and the one of 2021-03-01,
    // stored from a text, falls before its start.
    ASSERT_TRUE(JetOpenRST(db, rs, JetQuery("SELECT NUM, cNameT, 총방문수 FROM 웨이팅 WHERE 방문일 >= ? AND 방문일 <= ?",
                                            {QDate(2021, 3, 2), QStringLiteral("2021-03-31")})));
    ASSERT_EQ(rs.RecordCount(), 1);
    // Column names are found without regard to case.
    EXPECT_EQ(rs.value(0, QStringLiteral("cnamet")).toString(), hostile);
    EXPECT_EQ(rs.value(0, QStringLiteral("총방문수")).toLongLong(), 3);
    EXPECT_FALSE(rs.value(0, QStringLiteral("없는열")).isValid());

    // A query on nothing is a success with no rows; a value count that does not match the
    // placeholders is refused rather than run.
    ASSERT_TRUE(JetOpenRST(db, rs, JetQuery("SELECT * FROM 웨이팅 WHERE cPhoneT = ?", {QStringLiteral("없음")})));
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.RecordCount(), 0);
    // SQLite itself would treat the unbound placeholder as NULL and find no rows, which would look
    // just like the empty success above.
    EXPECT_FALSE(JetOpenRST(db, rs, JetQuery("SELECT * FROM 웨이팅 WHERE cPhoneT = ?")));
    // The record set was open from the query before; a refused one closes it, so no old result can
    // be taken for the new one.
    EXPECT_FALSE(rs.isOpen());
}

TEST_F(LocalDatabaseTest, ARecordSetKeepsEveryValueAsTheDatabaseGaveIt)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    JetRecordset rs;
    // SQLite types each value and not the column, so the two rows put different types into the
    // same column: column 4 holds NULL and then a text, column 5 NULL and then an integer.
    // -9000000000 does not fit in 32 bits.
    ASSERT_TRUE(JetOpenRST(db, rs, JetQuery("SELECT ?, ?, ?, x'0102', NULL, NULL UNION ALL SELECT -9000000000, 2.5, '', x'00ff', 'b', 7",
                                            {qint64(42), 0.125, QStringLiteral("한글 ✓")})));
    ASSERT_EQ(rs.RecordCount(), 2);
    ASSERT_EQ(rs.fieldCount(), 6);
    const QVariant first[] = {qint64(42), 0.125, QStringLiteral("한글 ✓"), QByteArray("\x01\x02", 2), QVariant(), QVariant()};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(rs.value(0, c), first[c]) << c;
    EXPECT_EQ(rs.value(1, 0), QVariant(qint64(-9000000000)));
    EXPECT_EQ(rs.value(1, 1), QVariant(2.5));
    // The zero byte comes first, so a blob read as a C string would come back empty.
    EXPECT_EQ(rs.value(1, 3), QVariant(QByteArray("\x00\xff", 2)));
    // Texts as the callers show a field: NULL and outside the result give "".
    const QStringList texts = {rs.text(0, 0), rs.text(0, 1), rs.text(0, 2), rs.text(0, 4), rs.text(1, 2), rs.text(1, 5), rs.text(2, 0)};
    EXPECT_EQ(texts, QStringList({QStringLiteral("42"), QStringLiteral("0.125"), QStringLiteral("한글 ✓"), QString(), QString(),
                                  QStringLiteral("7"), QString()}));
    // An empty text is a text, not a NULL; its bytes are an empty view that is not null.
    EXPECT_FALSE(rs.isNull(1, 2));
    EXPECT_FALSE(rs.utf8(1, 2).isNull());
    EXPECT_TRUE(rs.isNull(0, 4));
    // utf8 gives bytes for texts only; an integer yields a null view, although text() shows it as
    // "42".
    EXPECT_TRUE(rs.utf8(0, 0).isNull());
    EXPECT_EQ(rs.utf8(0, 2), QStringLiteral("한글 ✓").toUtf8());
    rs.close();
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_FALSE(rs.value(0, 0).isValid());
}

TEST_F(LocalDatabaseTest, RowsReadOneAtATimeReadAsARecordSetKeepsThem)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    // The names of a UNION come from its first SELECT, so column 5 is called 빈칸 in both rows, with
    // an empty text in the first and 7 in the second.
    const JetQuery query("SELECT ?, ?, ?, x'0102', NULL, '' AS 빈칸 UNION ALL SELECT -9000000000, 2.5, '', x'00ff', 'b', 7",
                         {qint64(42), 0.125, QStringLiteral("한글 ✓")});
    JetRecordset rs;
    // The record set is the yardstick: it reads the same query first, and each row handed to the
    // callback below is compared with its row of the same number.
    ASSERT_TRUE(JetOpenRST(db, rs, query));
    QStringList fields;
    int rows = 0;
    // Columns -1 and 6 lie outside the result.
    ASSERT_TRUE(JetReadRows(
        db, query, [&](const QStringList& names) { fields = names; },
        [&](const JetRow& row) {
            for (int c = -1; c <= 6; ++c) {
                SCOPED_TRACE(testing::Message() << rows << "," << c);
                EXPECT_EQ(row.value(c), rs.value(rows, c));
                EXPECT_EQ(row.text(c), rs.text(rows, c));
                EXPECT_EQ(row.isNull(c), rs.isNull(rows, c));
                EXPECT_EQ(row.utf8(c), rs.utf8(rows, c));
                // Views compare equal when both are empty, even if only one is null, so the null
                // state needs a check of its own.
                EXPECT_EQ(row.utf8(c).isNull(), rs.utf8(rows, c).isNull());
                // The value read once says the same as the readers above.
                const JetCell cell = row.cellOf(c);
                const QVariant value = row.value(c);
                EXPECT_EQ(cell.type == JetCell::Type::Null, row.isNull(c));
                EXPECT_EQ(cell.type == JetCell::Type::Integer, value.metaType().id() == QMetaType::LongLong);
                EXPECT_EQ(cell.type == JetCell::Type::Real, value.metaType().id() == QMetaType::Double);
                EXPECT_EQ(cell.type == JetCell::Type::Blob, value.metaType().id() == QMetaType::QByteArray);
                if (cell.type == JetCell::Type::Integer) {
                    EXPECT_EQ(cell.integer, value.toLongLong());
                }
                EXPECT_EQ(cell.utf8, row.utf8(c));
                EXPECT_EQ(cell.utf8.isNull(), row.utf8(c).isNull());
                // This form takes the cell already read, and must show the same text as the one
                // that reads the column itself.
                EXPECT_EQ(row.text(cell, c), row.text(c));
            }
            // Counted last, because rows is also the index into the record set during the checks.
            ++rows;
        }));
    // Without this the test would pass even if no row had reached the callback.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(fields, rs.fields());
    EXPECT_EQ(JetFieldIndex(fields, QStringLiteral("빈칸")), 5);
    EXPECT_EQ(JetFieldIndex(fields, QStringLiteral("없음")), -1);
}

// A batch keeps each row as the statement gave it, past the step that read it; emptied, it keeps
// its room and holds only what it is filled with next, whether the new rows are shorter or
// longer than the ones before.
TEST_F(LocalDatabaseTest, RowsKeptInABatchReadAsTheStatementGaveThemAndAnEmptiedBatchHoldsOnlyItsNewRows)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    // Owns its text and bytes, because what SQLite returns for a column lasts only until the
    // statement steps on.
    struct Read
    {
        QString text;
        JetCell::Type type;
        qint64 integer;
        QByteArray utf8;
    };
    // Appends the result of a query to the batch and compares only after the read has ended, when
    // the statement's own memory can no longer help. The batch must be empty on entry, since its
    // size and row numbers are matched against this one query.
    const auto keepAndCompare = [&](JetRowBatch& batch, const JetQuery& query) {
        std::vector<std::vector<Read>> given;
        int columns = 0;
        ASSERT_TRUE(JetReadRows(
            db, query, [&](const QStringList& names) { columns = int(names.size()); },
            [&](const JetRow& row) {
                batch.append(row);
                std::vector<Read>& values = given.emplace_back();
                for (int c = 0; c < columns; ++c) {
                    const JetCell cell = row.cellOf(c);
                    values.push_back({row.text(c), cell.type, cell.integer, cell.utf8.toByteArray()});
                }
            }));
        ASSERT_EQ(batch.size(), qsizetype(given.size()));
        for (size_t r = 0; r < given.size(); ++r) {
            const JetRowBatch::Row row = batch.row(qsizetype(r));
            for (int c = 0; c < columns; ++c) {
                SCOPED_TRACE(testing::Message() << r << "," << c);
                const JetCell cell = row.cellOf(c);
                EXPECT_EQ(row.text(c), given[r][size_t(c)].text);
                EXPECT_EQ(cell.type, given[r][size_t(c)].type);
                EXPECT_EQ(cell.integer, given[r][size_t(c)].integer);
                EXPECT_EQ(cell.utf8.toByteArray(), given[r][size_t(c)].utf8);
            }
        }
    };
    const JetQuery longRows("SELECT '첫째 행의 긴 글자 값', 42, 2.5, x'0102', NULL"
                            " UNION ALL SELECT 'b', -9000000000, 0.125, x'00ff', 'c'");
    const JetQuery shortRows("SELECT 'x', 1, NULL, NULL, ''");
    // Counts from 1 to 300, so its texts run from '행 1' to '행 300' and the real column from 0.25
    // to 75.0: enough rows to outgrow the room left by the earlier queries.
    const JetQuery manyRows("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                            " SELECT printf('행 %d', i), i, i / 4.0, NULL, hex(i) FROM n");
    // Five columns, which is what each of the three queries returns.
    JetRowBatch batch(5);
    batch.reserve(1, 4);  // less room than the rows need: they grow it
    keepAndCompare(batch, longRows);
    batch.clear();
    EXPECT_EQ(batch.size(), 0);
    // One short row after two long ones: anything left over from the first filling would show up
    // in its text or in its NULL columns.
    keepAndCompare(batch, shortRows);
    batch.clear();
    keepAndCompare(batch, manyRows);
    batch.clear();
    // The first query again, now in a batch that has held 300 rows.
    keepAndCompare(batch, longRows);
}

// A connection opened for one thread leaves out SQLite's lock around each call, and only that:
// it reads what any other connection reads. Every other connection keeps the lock, for the
// connections that threads share.
TEST_F(LocalDatabaseTest, AConnectionForOneThreadReadsWithoutSQLitesLock)
{
    JetDatabase shared, own;
    ASSERT_TRUE(JetOpenDB(shared, historyDatabasePath()));
    // The last argument asks for a connection used by one thread alone.
    ASSERT_TRUE(JetOpenDB(own, historyDatabasePath(), false, false, {}, {}, true));
    EXPECT_NE(sqlite3_db_mutex(shared.handle()), nullptr);
    // SQLite returns a null mutex for a connection that does no locking of its own.
    EXPECT_EQ(sqlite3_db_mutex(own.handle()), nullptr);
    const JetQuery query("SELECT name, type FROM sqlite_master ORDER BY name", {});
    JetRecordset a, b;
    ASSERT_TRUE(JetOpenRST(shared, a, query));
    ASSERT_TRUE(JetOpenRST(own, b, query));
    // Two empty results would agree as well and prove nothing.
    ASSERT_GT(a.RecordCount(), 0);
    ASSERT_EQ(a.RecordCount(), b.RecordCount());
    for (int r = 0; r < a.RecordCount(); ++r)
        EXPECT_EQ(a.text(r, 0), b.text(r, 0));
}

// A statement that fails after some rows is a failed read, however many rows came before; a
// busy one is tried as a record set is.
TEST_F(LocalDatabaseTest, ARowReadThatFailsHalfwayIsAFailure)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    int affected = 0;
    // A temporary table belongs to this connection, so the copied database file stays as it was.
    ASSERT_TRUE(JetExec(db, JetQuery("CREATE TEMP TABLE 값 (v INTEGER)"), kJetFailOnError, affected));
    // The second value is the smallest 64-bit integer, whose absolute value does not fit: abs(1)
    // gives a row, and the next step fails with an integer overflow.
    ASSERT_TRUE(JetExec(db, JetQuery("INSERT INTO 값 VALUES (1), (-9223372036854775807 - 1)"), kJetFailOnError, affected));
    int rows = 0;
    EXPECT_FALSE(JetReadRows(db, JetQuery("SELECT abs(v) FROM 값 ORDER BY rowid"), {}, [&](const JetRow&) { ++rows; }));
    // The first row was already handed over when the read failed, so a caller has to discard what
    // it collected whenever the result is false.
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(readLog().contains(QStringLiteral("integer overflow")));

    failAlways(JetCall::OpenRST, SQLITE_BUSY);
    int starts = 0;
    EXPECT_FALSE(JetReadRows(
        db, JetQuery("SELECT 1"), [&](const QStringList&) { ++starts; }, [&](const JetRow&) { ++rows; }));
    EXPECT_EQ(m_attempts, 4);
    // The field names are announced only once the statement can be read, so failed attempts never
    // reach this callback.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(countOf(readLog(), QStringLiteral("e)JetReadRows[1]SELECT 1:3 Tries DONE.")), 1);
}

TEST_F(LocalDatabaseTest, ABusyRecordSetIsTriedFourTimes)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    failAlways(JetCall::OpenRST, SQLITE_BUSY);
    JetRecordset rs;
    EXPECT_FALSE(JetOpenRST(db, rs, JetQuery("SELECT * FROM 웨이팅")));
    // One first attempt and three repeats. Each of the first three failures logs a wait, numbered
    // 0 to 2 below, and the fourth logs that the tries are done.
    EXPECT_EQ(m_attempts, 4);
    const QString log = readLog();
    EXPECT_EQ(countOf(log, QStringLiteral(" Tries/Waits")), 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(log.contains(QStringLiteral("e)JetOpenRST[1]SELECT * FROM 웨이팅:%1/").arg(n))) << n;
    EXPECT_EQ(countOf(log, QStringLiteral("e)JetOpenRST[1]SELECT * FROM 웨이팅:3 Tries DONE.")), 1);
    // The line after the wait starts with SQLite's code; 5 is SQLITE_BUSY.
    EXPECT_TRUE(log.contains(QStringLiteral(" Tries/Waits\r\n(5) ")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(LocalDatabaseTest, ALockedDatabaseIsOpenedThreeTimesAtMost)
{
    failAlways(JetCall::OpenDB, SQLITE_LOCKED);
    JetDatabase db;
    EXPECT_FALSE(JetOpenDB(db, historyDatabasePath()));
    EXPECT_FALSE(db.isOpen());
    // Opening gets one attempt fewer than reading or executing: two waits and then the closing
    // line.
    EXPECT_EQ(m_attempts, 3);
    const QString log = readLog();
    EXPECT_EQ(countOf(log, QStringLiteral(" Tries/Waits")), 2);
    EXPECT_EQ(countOf(log, QStringLiteral("e)JetOpenDB[2]") + historyDatabasePath() + QStringLiteral(":2 Tries DONE.")), 1);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(LocalDatabaseTest, ABusyStatementIsRunFourTimesAndOtherErrorsGiveUpAtOnce)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    failAlways(JetCall::Exec, SQLITE_BUSY);
    int affected = -1;
    EXPECT_FALSE(JetExec(db, JetQuery("DELETE FROM 웨이팅"), kJetFailOnError, affected));
    EXPECT_EQ(m_attempts, 4);
    EXPECT_TRUE(readLog().contains(QStringLiteral("e)JetExec[1]DELETE FROM 웨이팅:3 Tries DONE.")));

    // From here on SQLite itself answers, with errors that waiting cannot cure.
    setJetFaultForTest({});
    m_attempts = 0;
    EXPECT_FALSE(JetExec(db, JetQuery("DELETE FROM 없는표"), kJetFailOnError, affected));
    JetRecordset rs;
    EXPECT_FALSE(JetOpenRST(db, rs, JetQuery("SELECT 없는열 FROM 웨이팅")));
    const QString log = readLog();
    EXPECT_TRUE(log.contains(QStringLiteral("e)JetExec[1]DELETE FROM 없는표: (1) no such table: 없는표")));
    EXPECT_TRUE(log.contains(QStringLiteral("e)JetOpenRST[1]SELECT 없는열 FROM 웨이팅: (1) no such column: 없는열")));
    // The log still holds the three waits of the busy statement above, so a total of 3 means that
    // neither of the later errors was tried again.
    EXPECT_EQ(countOf(log, QStringLiteral("Tries/Waits")), 3);
}

TEST_F(LocalDatabaseTest, AMissingFileIsReportedOnceAndNeverCreated)
{
    const QString missing = path(QStringLiteral("없는.db"));
    JetDatabase db;
    EXPECT_FALSE(JetOpenDB(db, missing));
    // An assertion that stops the test, because front() below needs an entry.
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown().front().text, QStringLiteral("데이터베이스 '") + missing
                                                + QStringLiteral("'에 접근할 수 없습니다.파일이 없거나, 네트웍이 끊긴 상태입니다."));
    EXPECT_EQ(m_boxes.shown().front().icon, MsgIcon::None);
    EXPECT_EQ(m_boxes.shown().front().buttons, MsgButtons::Ok);
    const QString log = readLog();
    EXPECT_EQ(countOf(log, QStringLiteral(" 파일을 열 수 없어 Open Function 종료......")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("e))JetOpenDB[1/]") + missing + QStringLiteral(" 파일을 열 수 없어")));
    EXPECT_FALSE(log.contains(QStringLiteral("Tries")));
    // SQLite can create a missing file on opening, and an empty database would then hide the loss
    // of the real one.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(LocalDatabaseTest, ManyRowsGoThroughOnePreparedStatement)
{
    JetDatabase db;
    ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
    const QList<QByteArray> names = {"김민준", "이서연", "박도윤"};
    qsizetype next = 0;
    int affected = 0;
    // The callback fills the placeholders, numbered from 1, before each run and ends the series by
    // returning false, which runs nothing more. Here next goes 0, 1, 2 and cNum becomes 0, NULL
    // and 20.
    ASSERT_TRUE(JetExecMany(db, QStringLiteral("INSERT INTO 웨이팅 (NUM, cNameT, cNum) VALUES (?, ?, ?)"),
                            [&](JetBinder& bind) {
                                if (next >= names.size())
                                    return false;
                                bind.text(1, QString::number(next + 1));
                                bind.utf8(2, names.at(next));
                                if (next == 1)
                                    bind.null(3);
                                else
                                    bind.integer(3, next * 10);
                                ++next;
                                return true;
                            },
                            affected));
    // The sum over the three runs, not the count of the last one.
    EXPECT_EQ(affected, 3);
    JetRecordset rs;
    ASSERT_TRUE(JetOpenRST(db, rs, JetQuery("SELECT NUM, cNameT, cNum FROM 웨이팅 ORDER BY NUM")));
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.value(2, 1).toString(), QStringLiteral("박도윤"));
    // The second row bound NULL right after a row that bound a number, so the earlier value must
    // not remain in the reused statement.
    EXPECT_FALSE(rs.value(1, 2).isValid());
    EXPECT_EQ(rs.value(2, 2).toLongLong(), 20);
}
