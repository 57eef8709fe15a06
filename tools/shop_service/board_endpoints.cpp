/*
 * Answers the waiting board's requests: it lists the waiting parties, reports settings and
 * functions, and changes switches and party states. Every handler checks isShopLogin first and
 * then works on the WaitingState kept by the service, so handlers share their data through that
 * state and not with each other directly. They hold a reference to the service, which must
 * therefore outlive them. Loading the list is also a write, because it clears the new-entry alarm.
 */
#include "shop_service/account.h"
#include "shop_service/waiting.h"

#include <QDate>
#include <QStringList>

namespace shop {

namespace {

// Stands between the counts and the records of a list answer, and only while alarmPending is set.
const char* const kNewEntryMarker = "[알림해라]";

// Both bounds are inclusive and compare calendar days without the time, so equal bounds keep that
// whole day. The word all, or text that is not a yyyy-MM-dd date, sets no limit on its side.
bool inPeriod(const WaitingParty& party, const QString& from, const QString& to)
{
    const QDate day = party.registered.date();
    if (from != QStringLiteral("all")) {
        const QDate first = QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
        if (first.isValid() && day < first)
            return false;
    }
    if (to != QStringLiteral("all")) {
        const QDate last = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
        if (last.isValid() && day > last)
            return false;
    }
    return true;
}

// The waiting time as the service words it.
QString waitedText(const WaitingParty& party, const QDateTime& now)
{
    // Whole minutes, rounded down. A registration time ahead of now counts as 0 instead of a
    // negative wait. 59 minutes give 59분, and 135 give 2시간 15분.
    const qint64 minutes = std::max<qint64>(0, party.registered.secsTo(now) / 60);
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("분");
    return QString::number(minutes / 60) + QStringLiteral("시간 ") + QString::number(minutes % 60) + QStringLiteral("분");
}

// "num" first and "YN" second: readers take the first match, so no other token whose name ends
// in "num" or "YN" may stand before them.
std::string record(const WaitingParty& party, const QDateTime& now)
{
    std::string out = "<menuvlrs>";
    out += token("num", party.num);
    out += token("YN", party.state);
    out += token("waitnums", party.waitNumber);
    out += token("phone", party.phone);
    out += token("Table", party.table);
    out += token("personcount", party.personCount);
    out += token("timeeffect", waitedText(party, now));
    out += token("checkcount", party.visits);
    out += token("menu", party.menu);
    out += token("regdate", party.registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    out += token("SelectTables", party.seat);
    out += token("waitname", party.channel);
    out += token("requestname", party.name);
    out += "</menuvlrs>";
    return out;
}

// Builds the answer in a fixed order: eight count tokens, the marker if an alarm is pending, then
// the records. The state is taken by non-const reference because the alarm is cleared here.
std::string waitingList(WaitingState& waiting, const Request& request)
{
    const QString from = request.field(QStringLiteral("day"));
    const QString to = request.field(QStringLiteral("day2"));
    const QString select = request.field(QStringLiteral("select"));
    const QDateTime now = QDateTime::currentDateTime();

    // Runs parallel to countNames and counts, so a new state needs its entry at the same index in
    // both lists and a larger array. Index 0 is the total and has no state of its own.
    static const QStringList countStates = {
        QString(), QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("호출"),
        QStringLiteral("완료"), QStringLiteral("완료2"), QStringLiteral("취소"), QStringLiteral("noshow")};
    static const char* const countNames[] = {"allcount", "scount", "acount", "hcount",
                                              "fcount", "fcount2", "xcount", "nscounts"};
    long long counts[8] = {};
    std::string records;
    for (const WaitingParty& party : waiting.parties) {
        // A bound that was not sent or is empty means the same as all.
        if (!inPeriod(party, from.isEmpty() ? QStringLiteral("all") : from, to.isEmpty() ? QStringLiteral("all") : to))
            continue;
        // Counting comes before the select filter, so the counts cover the whole period even when
        // the records show a single state.
        ++counts[0];
        const qsizetype index = countStates.indexOf(party.state);
        // An unlisted state gives -1 and an empty one gives 0. Both stay in the total only, and
        // the test keeps an empty state from being added to it twice.
        if (index > 0)
            ++counts[index];
        if (select.isEmpty() || select == QStringLiteral("all") || select == party.state)
            records += record(party, now);
    }
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += token(countNames[i], counts[i]);
    // The marker goes out once per alarm: the first list loaded takes it, even if its period or
    // select leaves out the new party.
    if (waiting.alarmPending) {
        out += kNewEntryMarker;
        waiting.alarmPending = false;
    }
    return out + records;
}

} // namespace

void registerBoardEndpoints(ShopService& service)
{
    service.on("/program/waitloading.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        std::string out;
        for (const auto& [name, value] : service.state<WaitingState>().settings)
            out += token(name.toStdString(), value);
        return out;
    });

    service.on("/vbPHP/waittingorderload.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        return waitingList(service.state<WaitingState>(), request);
    });

    // Merges two sources into one answer: zzimYN and the remaining functions come from functions,
    // the two WaitYN switches from settings.
    service.on("/Admin/functioncheck.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        WaitingState& waiting = service.state<WaitingState>();
        std::string out;
        out += token("zzimYN", waiting.function(QStringLiteral("zzimYN")));
        out += token("WaitYN", waiting.setting(QStringLiteral("WaitYN")));
        out += token("WaitYN2", waiting.setting(QStringLiteral("WaitYN2")));
        for (const auto& [name, value] : waiting.functions) {
            // Already sent at the head of the answer, so it is skipped here to avoid a second
            // token of that name.
            if (name != QStringLiteral("zzimYN"))
                out += token(name.toStdString(), value);
        }
        return out;
    });

    // Translates the request's words into a stored setting: CheckT1 Wait2 with CheckT2 OFF stores
    // N under WaitYN2.
    service.on("/Admin/functionedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const QString which = request.field(QStringLiteral("CheckT1"));
        const QString value = request.field(QStringLiteral("CheckT2"));
        QString key;
        if (which == QStringLiteral("Wait"))
            key = QStringLiteral("WaitYN");
        else if (which == QStringLiteral("Wait2"))
            key = QStringLiteral("WaitYN2");
        // An unknown switch leaves key empty. It is refused together with any value but ON or OFF,
        // before the state is touched.
        if (key.isEmpty() || (value != QStringLiteral("ON") && value != QStringLiteral("OFF")))
            return "실패";
        service.state<WaitingState>().setSetting(key, value == QStringLiteral("ON") ? QStringLiteral("Y") : QStringLiteral("N"));
        return "성공";
    });

    // Takes Y or N as stored, unlike functionedit.php, which expects ON or OFF.
    service.on("/program/waitsaveDirect.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const QString value = request.field(QStringLiteral("WaitDirectin"));
        if (value != QStringLiteral("Y") && value != QStringLiteral("N"))
            return "실패";
        service.state<WaitingState>().setSetting(QStringLiteral("WaitDirectin"), value);
        return "성공";
    });

    service.on("/Admin/waitstatechange.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        static const QStringList states = {QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("호출"),
                                           QStringLiteral("완료"), QStringLiteral("완료2"), QStringLiteral("취소"),
                                           QStringLiteral("noshow")};
        const QString state = request.field(QStringLiteral("msgt"));
        bool ok = false;
        const long long num = request.field(QStringLiteral("zzimnum")).toLongLong(&ok);
        // Both inputs are checked before anything changes. An empty or non-numeric zzimnum clears
        // ok, so it does not pass as party 0.
        if (!states.contains(state) || !ok)
            return "실패";
        WaitingState& waiting = service.state<WaitingState>();
        if (!waiting.changeState(num, state, request.field(QStringLiteral("table"))))
            return "실패: 없는 대기번호";
        // The pointer is used without a null check, which relies on changeState having just
        // succeeded for the same number.
        WaitingParty* party = waiting.find(num);
        // Reason and payment type are written only when the request carries them, so a plain state
        // change keeps the earlier values.
        if (request.has(QStringLiteral("reason")))
            party->reason = request.field(QStringLiteral("reason"));
        if (request.has(QStringLiteral("paytype")))
            party->payType = request.field(QStringLiteral("paytype"));
        return "성공";
    });

    // Only the checkname 웨이팅 is accepted. When undoLast reports false the answer is 목록없음, which
    // tells that case apart from a refused request.
    service.on("/Admin/waitstateOldNew.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        if (request.field(QStringLiteral("checkname")) != QStringLiteral("웨이팅"))
            return "실패";
        return service.state<WaitingState>().undoLast() ? "성공" : "목록없음";
    });
}

} // namespace shop
