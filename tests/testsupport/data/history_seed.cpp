/*
 * Builds a fixed shop as JSON and lists by hand the rows its history must give, while a third
 * function reads the real table into the same text form, so that a test can compare two lists of
 * strings. Seed and expected rows are tied by position: an entry's place among the parties,
 * counted from 1, is the first column of its row. Inserting, moving or removing an entry therefore
 * shifts the numbers after it and can change the visit totals.
 */
#include "testsupport/data/history_seed.h"

#include "foundation/local_database.h"
#include "waiting_board/history/history_database.h"

#include <QJsonArray>

namespace tn::test {

namespace {

QJsonObject party(const char* state, const char* phone, const char* registered, const char* name)
{
    return QJsonObject {{QStringLiteral("state"), QString::fromUtf8(state)},
                        {QStringLiteral("phone"), QString::fromUtf8(phone)},
                        {QStringLiteral("registered"), QString::fromUtf8(registered)},
                        {QStringLiteral("name"), QString::fromUtf8(name)}};
}

} // namespace

QJsonObject historySeed()
{
    QJsonArray members;
    members.append(QJsonObject {{QStringLiteral("num"), QStringLiteral("11")}, {QStringLiteral("phone"), QStringLiteral("010-1234-5678")},
                                {QStringLiteral("name"), QStringLiteral("김민지")}, {QStringLiteral("level"), QStringLiteral("VIP")},
                                {QStringLiteral("sex"), QStringLiteral("여")}, {QStringLiteral("age"), QStringLiteral("34")},
                                {QStringLiteral("birthday"), QStringLiteral("1992-04-17")}, {QStringLiteral("memo"), QStringLiteral("창가")}});
    // This member's phone is empty, and so is the seventh entry's. The two must not be matched:
    // row 7 keeps "-" as its member number.
    members.append(QJsonObject {{QStringLiteral("num"), QStringLiteral("12")}, {QStringLiteral("phone"), QString()},
                                {QStringLiteral("name"), QStringLiteral("이서준")}, {QStringLiteral("level"), QStringLiteral("일반")}});
    members.append(QJsonObject {{QStringLiteral("num"), QStringLiteral("21")}, {QStringLiteral("phone"), QStringLiteral("010-5555-6666")},
                                {QStringLiteral("associate"), true}, {QStringLiteral("sex"), QStringLiteral("남")},
                                {QStringLiteral("age"), QStringLiteral("50")}, {QStringLiteral("birthday"), QStringLiteral("1976-01-01")}});
    QJsonArray parties;
    parties.append(party("완료", "010-1234-5678", "2021-03-01 12:00:00", "민지"));
    parties.append(party("호출", "010-5555-6666", "2021-03-02 13:00:00", "박준"));
    // The third and fourth entries give no row but still use up their numbers, so the expected
    // rows go from 2 to 5.
    parties.append(party("완료2", "010-9999-0000", "2021-03-02 14:00:00", "계산"));
    parties.append(party("취소", "010-9999-0001", "2021-03-02 15:00:00", "취소"));
    parties.append(party("완료", "010-7777-8888", "2021-03-03 18:00:00", "손님"));
    parties.append(party("완료", "010-7777-8888", "2021-03-04 18:30:00", "손님"));
    parties.append(party("완료", "", "2021-03-04 19:00:00", ""));
    parties.append(party("완료", "010-1234-5678", "2021-03-05 12:00:00", "민지"));
    return QJsonObject {{QStringLiteral("members"), members},
                        {QStringLiteral("waiting"), QJsonObject {{QStringLiteral("parties"), parties}}}};
}

// First visit and total cover all rows of a phone, not just those up to the row itself:
// 01012345678 comes on 2021-03-01 and 2021-03-05, so both its rows say 2021-03-01 and 2. Row 7 has
// no phone and carries its own number in that column.
QStringList historySeedRows()
{
    return {
        QStringLiteral("1|2021-03-01|01012345678|11|김민지|VIP|여|34|1992-04-17|창가|정회원|2021-03-01|2"),
        QStringLiteral("2|2021-03-02|01055556666|21|박준|(준)|남|50|1976-01-01||준회원|2021-03-02|1"),
        QStringLiteral("5|2021-03-03|01077778888|-|손님|(미)|-|-|-|-|미등록|2021-03-03|2"),
        QStringLiteral("6|2021-03-04|01077778888|-|손님|(미)|-|-|-|-|미등록|2021-03-03|2"),
        QStringLiteral("7|2021-03-04|7|-||(미)|-|-|-|-|미등록|2021-03-04|1"),
        QStringLiteral("8|2021-03-05|01012345678|11|김민지|VIP|여|34|1992-04-17|창가|정회원|2021-03-01|2"),
    };
}

QStringList storedHistoryRows()
{
    JetDatabase db;
    if (!JetOpenDB(db, historyDatabasePath()))
        return {};
    JetRecordset rs;
    if (!JetOpenRST(db, rs, JetQuery("SELECT * FROM 웨이팅 ORDER BY rowid")))
        return {};
    QStringList rows;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            // An empty text stays empty and only an invalid value becomes "-", so row 2 shows its
            // empty memo as "||" while row 5, without a member, shows "-".
            const QVariant value = rs.value(r, c);
            cells.append(value.isValid() ? value.toString() : QStringLiteral("-"));
        }
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace tn::test
