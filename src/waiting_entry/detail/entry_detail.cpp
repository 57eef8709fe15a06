/*
 * Loads one waiting entry and turns the answer into what a detail view shows.
 * loadEntryDetailAnswer hands back the raw text once holdsEntry has found an entry in it;
 * readEntryDetail and entryOrderRows then each read that same text, one for the single fields and
 * one for the ordered menus. The caption functions work on fields already read, and
 * entryOrderTotal works on the finished rows.
 */
#include "waiting_entry/detail/entry_detail.h"

#include "foundation/text/conversions.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "waiting_entry/person_count.h"
#include "waiting_entry/registration_requests.h"

namespace tn {

namespace {

const QString kLoadProcedure = QStringLiteral("Load_웨이팅데이터");
const QString kLoadPath = QStringLiteral("/Admin/WaittingLoad.php");

// A missing tag and an empty field both come out as an empty string, so callers cannot tell them
// apart.
QString between(QStringView text, QStringView open, QStringView close)
{
    return textBetween(text, open, close).value_or(QStringView()).toString();
}

} // namespace

// The fields stay optional so that holdsEntry can see whether a token was found at all.
EntryDetail readEntryDetail(const QString& answer)
{
    EntryDetail detail;
    detail.regdate = optionalToken(answer, u"regdate");
    detail.timeeffect = optionalToken(answer, u"timeeffect");
    detail.names = optionalToken(answer, u"names");
    detail.phone = optionalToken(answer, u"phone");
    detail.YN = optionalToken(answer, u"YN");
    detail.paytype = optionalToken(answer, u"paytype");
    detail.SelectTable = optionalToken(answer, u"SelectTable");
    detail.personcounts = optionalToken(answer, u"personcounts");
    detail.CheckTable = optionalToken(answer, u"CheckTable");
    return detail;
}

// One token is enough, and an order line alone counts too, so an entry lacking some fields is
// still accepted.
bool holdsEntry(const QString& answer)
{
    const EntryDetail d = readEntryDetail(answer);
    return d.regdate || d.timeeffect || d.names || d.phone || d.YN || d.paytype || d.SelectTable || d.personcounts
        || d.CheckTable || answer.contains(u"<menuliner>");
}

// States other than the two completions are shown just as they came.
QString entryStateCaption(const QString& yn, const QString& paytype)
{
    if (yn == QStringLiteral("완료"))
        return QStringLiteral("입장완료");
    if (yn == QStringLiteral("완료2"))
        return QStringLiteral("계산완료(") + paytype + QStringLiteral(")");
    return yn;
}

// The "persontype" value picks which counts are read: with "1", sexmale 2 and sexfemale 3 give "남
// 2명 / 여 3명". An unknown or missing mode gives an empty caption.
QString entryPartyCaption(const QString& personCounts)
{
    const QString mode = personCountValue(personCounts, QStringLiteral("persontype"));
    const auto count = [&](const char* tag) { return personCountValue(personCounts, QLatin1String(tag)); };
    if (mode == QStringLiteral("0"))
        return count("totalcount") + QStringLiteral("명");
    if (mode == QStringLiteral("1"))
        return QStringLiteral("남 ") + count("sexmale") + QStringLiteral("명 / 여 ") + count("sexfemale") + QStringLiteral("명");
    if (mode == QStringLiteral("2"))
        return QStringLiteral("대 ") + count("big") + QStringLiteral("명 / 소 ") + count("small") + QStringLiteral("명");
    return {};
}

// A missing value does not equal "Y", so it reads as a party that may sit apart.
QString entrySeatingCaption(const std::optional<QString>& checkTable)
{
    return checkTable == QStringLiteral("Y") ? QStringLiteral("붙여서 앉아야 돼요.") : QStringLiteral("떨어져 앉아도 괜찮아요.");
}

QVector<OrderGridRow> entryOrderRows(const QString& answer)
{
    QVector<OrderGridRow> rows;
    RecordReader lines(answer, u"<menuliner>", u"</menuliner>");
    while (auto line = lines.next()) {
        // The tags inside a line can be read only after this decoding, so the option groups below
        // are taken from block, not from the answer.
        const QString block = VlmDecodeAA(line->toString());
        // entryOrderTotal parses this price text again, so its format must remain one that CLngEx
        // can read.
        rows.append({between(block, u"<mnuname>", u"</mnuname>"),
                     QStringLiteral("x ") + between(block, u"<mnucount>", u"</mnucount>"),
                     thousands(CLngEx(between(block, u"<mnuprice>", u"</mnuprice>"))) + QStringLiteral("원  "),
                     QStringLiteral("main")});
        RecordReader groups(block, u"<menuvlr>", u"</menuvlr>");
        while (auto group = groups.next()) {
            const QString title = between(*group, u"<field>", u"</field>");
            // Names and prices are two separate lists matched by position, so prices must advance
            // exactly once per option. With three names and two prices, the third row shows a
            // blank price.
            RecordReader options(*group, u"<submenu>", u"</submenu>");
            RecordReader prices(*group, u"<subprice>", u"</subprice>");
            while (auto option = options.next()) {
                const auto price = prices.next();
                rows.append({QStringLiteral("  ") + title + QStringLiteral(" - ") + option->toString(), QString(),
                             (price ? price->toString() : QString()) + QStringLiteral("  "), QStringLiteral("sub")});
            }
        }
    }
    return rows;
}

// Option rows are skipped: main rows of 8000 and 5000 with a 500 option total 13000.
qint64 entryOrderTotal(const QVector<OrderGridRow>& rows)
{
    qint64 total = 0;
    for (const OrderGridRow& row : rows) {
        if (row.kind == QLatin1String("main"))
            total += CLngEx(row.price);
    }
    return total;
}

// Returns the answer unparsed; a failure is reported under the same procedure name that the post
// is given.
Loaded<QString> loadEntryDetailAnswer(const LoginValues& login, int waitNumber, const std::atomic<bool>* cancel)
{
    const ServiceAnswer answer = postAndLog(login, kLoadProcedure, kLoadPath, entryLoadBody(login, waitNumber),
                                            QStringLiteral("_WinHttp"), cancel);
    // An error page, a refusal or a server's warning is no entry, even one that holds the
    // entry's tokens; nor is an answer that holds none of them.
    if (const Loaded<void> came = answer.loaded({}, holdsEntry(answer.text)); !came)
        return notLoaded(kLoadProcedure, came.error());
    return answer.text;
}

} // namespace tn
