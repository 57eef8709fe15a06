// The rows and the schema a rebuild writes, compared byte for byte with those the rebuild wrote
// when it still held every visit before writing (tests/waiting_board/data/history_rebuild_rows.txt,
// made then from the same generated shop). To make the file again from the present code:
//   TN_WRITE_HISTORY_FIXTURE=<file> build/bin/test_waiting_board --gtest_filter='HistoryRebuildRows*'
#include "foundation/local_database.h"
#include "foundation/settings/app_state.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_rebuild.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <atomic>
#include <random>

using namespace tn;

namespace {

// A shop of 60 members (a quarter associates, some without a phone, two sharing one) and 900
// waiting entries of every state over 400 days: member phones written with and without "-",
// guests who come back, guests without a phone. Made from a fixed seed with the generator's own
// numbers only (the standard's distributions differ between libraries).
QJsonObject generatedShop()
{
    std::mt19937 rng(71);
    const auto below = [&rng](unsigned n) { return unsigned(rng() % n); };
    static const char* const names[] = {"김민지", "이서준", "박하은", "최도윤", "정유나", "강시우", "", "손님"};
    static const char* const levels[] = {"VIP", "일반", "골드", ""};
    QJsonArray members;
    QStringList memberPhones;
    for (int i = 0; i < 60; ++i) {
        QString phone = QStringLiteral("010-4%1-%2").arg(i / 10, 3, 10, QLatin1Char('0')).arg(1000 + i * 7, 4, 10, QLatin1Char('0'));
        if (i % 17 == 5)
            phone.clear();
        if (i == 33)
            phone = memberPhones.value(31);
        memberPhones << phone;
        const bool associate = below(4) == 0;
        members.append(QJsonObject {{QStringLiteral("num"), QString::number(500 + i)},
                                    {QStringLiteral("phone"), phone},
                                    {QStringLiteral("associate"), associate},
                                    {QStringLiteral("name"), associate ? QString() : QString::fromUtf8(names[below(6)])},
                                    {QStringLiteral("level"), associate ? QString() : QString::fromUtf8(levels[below(4)])},
                                    {QStringLiteral("sex"), below(2) ? QStringLiteral("남") : QStringLiteral("여")},
                                    {QStringLiteral("age"), QString::number(20 + below(50))},
                                    {QStringLiteral("birthday"), QStringLiteral("19%1-0%2-1%3").arg(60 + below(40)).arg(1 + below(9)).arg(below(10))},
                                    {QStringLiteral("memo"), below(5) == 0 ? QStringLiteral("단골 손님") : QString()}});
    }
    static const char* const states[] = {"완료", "완료", "완료", "호출", "완료2", "취소", "noshow", "접수"};
    const QDateTime first(QDate(2021, 1, 1), QTime(11, 0));
    QJsonArray parties;
    for (int i = 0; i < 900; ++i) {
        const unsigned kind = below(20);
        QString phone;
        if (kind < 10) {
            phone = memberPhones.value(int(below(60)));
            if (below(2))
                phone.remove(QLatin1Char('-'));
        } else if (kind < 17) {
            phone = QStringLiteral("010-8%1-%2").arg(below(9), 3, 10, QLatin1Char('0')).arg(below(14), 4, 10, QLatin1Char('0'));
        }
        const QDateTime registered = first.addDays(below(400)).addSecs(qint64(below(36000)));
        parties.append(QJsonObject {{QStringLiteral("state"), QString::fromUtf8(states[below(8)])},
                                    {QStringLiteral("phone"), phone},
                                    {QStringLiteral("registered"), registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                    {QStringLiteral("name"), QString::fromUtf8(names[below(8)])}});
    }
    return QJsonObject {{QStringLiteral("members"), members},
                        {QStringLiteral("waiting"), QJsonObject {{QStringLiteral("parties"), parties}}}};
}

// Every table and index of the history file with its definition, sorted, then every row of 웨이팅
// by rowid with each value as SQLite quotes it (its type shows: 'text', 12, NULL).
QStringList historyDump()
{
    JetDatabase db;
    if (!JetOpenDB(db, historyDatabasePath()))
        return {};
    QStringList schema;
    JetRecordset master;
    if (JetOpenRST(db, master, JetQuery("SELECT type, name, tbl_name, sql FROM sqlite_master")))
        for (int r = 0; r < master.RecordCount(); ++r)
            schema << QStringLiteral("schema|%1|%2|%3|%4").arg(master.text(r, 0), master.text(r, 1), master.text(r, 2), master.text(r, 3));
    schema.sort();
    JetRecordset rows;
    if (!JetOpenRST(db, rows,
                    JetQuery("SELECT rowid, quote(NUM), quote(방문일), quote(cPhoneT), quote(cNum), quote(cNameT), quote(cLevelT), "
                             "quote(cSexT), quote(cAgeT), quote(cBirthdayT), quote(cMemoT), quote(cKindT), quote(최초방문일), "
                             "quote(총방문수) FROM 웨이팅 ORDER BY rowid")))
        return {};
    for (int r = 0; r < rows.RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.fieldCount(); ++c)
            cells << rows.text(r, c);
        schema << cells.join(QLatin1Char('|'));
    }
    return schema;
}

} // namespace

class HistoryRebuildRowsTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override { return generatedShop(); }

    test::MessageBoxScript m_boxes;
};

TEST_F(HistoryRebuildRowsTest, AreThoseOfTheRebuildThatHeldEveryVisit)
{
    const std::atomic<bool> running {false};
    const HistoryResult result = prepareHistory(session().login(), running);
    ASSERT_TRUE(takeHistoryResult(result));
    // The counts the statistics show come from the same rows.
    const HistoryCounts counts = result.counts();
    const QStringList dump = historyDump() << QStringLiteral("members|%1|%2|unregistered|%3").arg(counts.fullMembers).arg(counts.tempMembers).arg(counts.unregisteredGuests);
    ASSERT_GT(dump.size(), 400);
    const QString write = qEnvironmentVariable("TN_WRITE_HISTORY_FIXTURE");
    if (!write.isEmpty()) {
        QFile out(write);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(dump.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    QFile fixture(QStringLiteral(TNHALL_HISTORY_FIXTURE));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << TNHALL_HISTORY_FIXTURE;
    const QString expected = QString::fromUtf8(fixture.readAll());
    EXPECT_EQ(QString(dump.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString(), expected.toStdString());
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}
