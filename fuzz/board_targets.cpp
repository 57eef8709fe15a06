// The readers of the board's list and of the history's lists (visits and members).
#include "fuzz/fuzz_targets.h"

#include "foundation/service/server_answer.h"
#include "foundation/service/service_answer.h"
#include "waiting_board/board_loader.h"
#include "waiting_board/entry_texts.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/waiting_history.h"
#include "waiting_board/service_switches.h"
#include "waiting_board/waiting_entry_record.h"
#include "waiting_board/waiting_store.h"

#include <QDate>
#include <QString>

#include <vector>

using namespace Qt::StringLiterals;

namespace tn::fuzz {

namespace {

const QDate kToday(2025, 5, 9);

std::vector<std::vector<QString>> rowsOf(const WaitingStore& store)
{
    std::vector<std::vector<QString>> rows;
    for (const WaitingStore::Row row : store.rows())
        rows.emplace_back(row.begin(), row.end());
    return rows;
}

// The texts a row of the board shows, made from one record's fields.
void entryTexts(QStringView record)
{
    const WaitingEntry entry = WaitingEntry::fromRecord(record);
    static_cast<void>(entryStateText(entry.YN));
    static_cast<void>(entryPhoneText(QStringView(entry.phone)));
    static_cast<void>(entrySeparateSeatMark(entry.Table));
    static_cast<void>(entryMenuText(entry.menu));
    static_cast<void>(entryPartySizeText(entry.personcount));
    static_cast<void>(entryRegistrationText(entry.regdate, kToday));
    static_cast<void>(entryChannelText(entry.waitname));
}

} // namespace

// Byte 0: the fill's options (bit 0 the three lists, 1 party sizes, 2 running numbers, 3 each view
// its own states); the rest is the list answer. The store is filled from it, then filled again
// from the same answer, which must give the same rows; each record's fields read from its bytes
// are those read from its text.
void boardRecords(QByteArrayView input)
{
    const SteeredInput steered(input);
    const QByteArray answer = steered.rest.toByteArray();
    StoreFillOptions options;
    options.threeLists = steered.control & 1;
    options.인원사용 = steered.control & 2;
    options.showRunningNumbers = steered.control & 4;
    options.테이블사용 = steered.control & 8 ? u"N"_s : u"Y"_s;
    options.today = kToday;

    WaitingStore store;
    const int rows = fillWaitingStore(answer, options, store);
    expect(rows == store.rowCount(), "the fill's count differs from the store's rows");
    const std::vector<std::vector<QString>> first = rowsOf(store);
    fillWaitingStore(answer, options, store);
    expect(rowsOf(store) == first, "a refill of the same answer gave other rows");

    static_cast<void>(readBoardCounts(answer));
    static_cast<void>(newEntryAlarmCount(answer));
    ServiceAnswer list;
    list.status = 200;
    list.bytes = answer;
    static_cast<void>(boardListLoaded(list));

    const QString text = QString::fromUtf8(answer);
    WaitSettings settings;
    applyWaitSettings(text, settings);
    static_cast<void>(readReceptionSwitches(text));

    Utf8RecordReader records(answer, u"<menuvlrs>", u"</menuvlrs>");
    Utf8Tokens tokens;
    while (const std::optional<QByteArrayView> record = records.next()) {
        tokens.reset(*record);
        const Utf8WaitingEntryView view = Utf8WaitingEntryView::fromTokens(tokens);
        const QString recordText = QString::fromUtf8(*record);
        entryTexts(recordText);
        if (!roundTripsAsUtf8(*record))
            continue;
        const WaitingEntry entry = WaitingEntry::fromRecord(recordText);
        const bool same = answerText(view.num) == entry.num && answerText(view.YN) == entry.YN
            && answerText(view.phone) == entry.phone && answerText(view.menu) == entry.menu
            && answerText(view.regdate) == entry.regdate && answerText(view.waitname) == entry.waitname
            && answerText(view.timeeffect) == entry.timeeffect && answerText(view.personcount) == entry.personcount;
        expect(same, "a party's fields read from its bytes differ from those read from its text");
    }
}

// Byte 0: bit 0 the kind of member the records are read as; the rest is a list answer, its
// "<menuvlrs>" records read as the history reads them: every visit handed on has a day that is
// a date and a place among the phones seen; the member table read from the bytes holds the
// members read from each record's text.
void historyRecords(QByteArrayView input)
{
    const SteeredInput steered(input);
    const MemberKind kind = steered.control & 1 ? MemberKind::Associate : MemberKind::Full;
    int visits = 0;
    HistoryVisitReader visitReader(
        [&](const HistoryVisit& visit) {
            ++visits;
            expect(QDate::fromString(QString::fromLatin1(visit.dayText()), u"yyyy-MM-dd"_s).isValid(),
                   "a visit's day is no date");
            expect(visit.place >= 0 && visit.place < visits, "a visit's place lies past the phones seen");
            expect(visit.phoneless || !visit.phone.contains('-'), "a visit's phone kept its dashes");
        },
        size_t(steered.control >> 4));
    MemberReader memberReader;
    std::vector<MemberRow> fromText;
    bool allSameText = true;
    RecordStream stream(u"<menuvlrs>", u"</menuvlrs>", [&](QByteArrayView record) {
        visitReader.read(record);
        memberReader.add(record, kind);
        const QString text = QString::fromUtf8(record);
        fromText.push_back(memberFromRecord(text, kind));
        allSameText = allSameText && roundTripsAsUtf8(record);
        static_cast<void>(visitDay(ServerToken(QStringView(text), u"regdate")));
    });
    stream.feed(steered.rest);
    stream.finish();
    memberReader.close();
    const Loaded<MemberTable> members = memberReader.finish(false);
    expect(members.has_value(), "the member reader did not finish");
    if (!members)
        return;
    expect(members->rows.size() == qsizetype(fromText.size()), "the member table lost or gained members");
    if (allSameText && members->rows.size() == qsizetype(fromText.size())) {
        for (size_t i = 0; i < fromText.size(); ++i)
            expect(members->rows[qsizetype(i)] == fromText[i], "a member read from its bytes differs from its text's");
    }
    for (const MemberRow& row : members->rows)
        static_cast<void>(members->find(row.phone));
}

} // namespace tn::fuzz
