/*
 * Answers the requests of the waiting board: the list of parties with its counts, the board's
 * settings and switches, state changes and an undo. Each handler checks the shop login first and
 * then works on the one WaitingState that the service holds. For the list, waitingList filters the
 * parties by period, counts them by state and lets appendRecord write the selected ones through
 * the appendToken overloads. Loading the list also changes state, since it uses up the pending
 * alarm.
 */
#include "shop_service/account.h"
#include "shop_service/waiting.h"

#include <QDate>
#include <QStringList>

#include <cstdio>
#include <string_view>

namespace shop {

namespace {

// Sent between the counts and the records, in one list answer per pending alarm.
const char* const kNewEntryMarker = "[알림해라]";

// Compares calendar days only, with both ends included: from and to both "2024-03-01" keep a party
// registered that day at 23:59. "all" leaves an end open, and so does a text that isn't a valid
// date, so a malformed bound widens the list instead of emptying it.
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

// Seconds of a local time, for differences (the shop's time has no daylight saving). Much cheaper
// than QDateTime::secsTo, which converts both sides to UTC: the history answers hold a million
// parties.
qint64 localSeconds(const QDateTime& moment)
{
    // The day number carries the difference across midnight: 23:59:30 to 00:00:30 the next day is
    // 86400 - 86370 + 30 = 60. Only differences mean something here, as the value isn't Unix time.
    return moment.date().toJulianDay() * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

// The waiting time as the service words it.
QString waitedText(const WaitingParty& party, qint64 nowSeconds)
{
    // Whole minutes, rounded down, so 59 seconds give 0. The lower limit keeps a party whose time
    // lies after "now", for instance once the clock was set back, from showing a negative wait.
    const qint64 minutes = std::max<qint64>(0, (nowSeconds - localSeconds(party.registered)) / 60);
    // 59 gives "59분" and 125 gives "2시간 5분". Hours aren't split into days, so 1500 gives "25시간
    // 0분".
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("분");
    return QString::number(minutes / 60) + QStringLiteral("시간 ") + QString::number(minutes % 60) + QStringLiteral("분");
}

// Writes name[value]name, so 7 under "num" becomes num[7]num. It appends to the caller's buffer,
// which spares a temporary string per token in a list of many parties.
void appendToken(std::string& out, const char* name, std::string_view value)
{
    out += name;
    out += '[';
    out += value;
    out += ']';
    out += name;
}

void appendToken(std::string& out, const char* name, const QString& value)
{
    // The view passed on points into these bytes, so they need a variable that outlives the call.
    const QByteArray utf8 = value.toUtf8();
    appendToken(out, name, std::string_view(utf8.constData(), size_t(utf8.size())));
}

void appendToken(std::string& out, const char* name, long long value)
{
    appendToken(out, name, std::string_view(std::to_string(value)));
}

// "yyyy-MM-dd HH:mm:ss" without QDateTime::toString, which parses its format every time.
std::string registeredText(const QDateTime& moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // The usual text takes 19 characters and the terminator; snprintf is given the size and would
    // cut a longer one.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                  t.second());
    return text;
}

// "num" first and "YN" second: readers take the first match, so no other token whose name ends
// in "num" or "YN" may stand before them.
void appendRecord(std::string& out, const WaitingParty& party, qint64 nowSeconds)
{
    out += "<menuvlrs>";
    appendToken(out, "num", party.num);
    appendToken(out, "YN", party.state);
    appendToken(out, "waitnums", party.waitNumber);
    appendToken(out, "phone", party.phone);
    appendToken(out, "Table", party.table);
    appendToken(out, "personcount", party.personCount);
    appendToken(out, "timeeffect", waitedText(party, nowSeconds));
    appendToken(out, "checkcount", party.visits);
    appendToken(out, "menu", party.menu);
    appendToken(out, "regdate", std::string_view(registeredText(party.registered)));
    // "SelectTables" carries the seat, while "Table" above carries the table field; the two are
    // separate values of a party.
    appendToken(out, "SelectTables", party.seat);
    // Despite its name, "waitname" carries the channel the party came by; the guest's name goes
    // out as "requestname".
    appendToken(out, "waitname", party.channel);
    appendToken(out, "requestname", party.name);
    out += "</menuvlrs>";
}

// Makes one pass over the parties. The counts cover everyone in the period, the records only those
// that match "select", so the board can show the totals of all states while it lists one.
std::string waitingList(WaitingState& waiting, const Request& request)
{
    const QString from = request.field(QStringLiteral("day"));
    const QString to = request.field(QStringLiteral("day2"));
    const QString select = request.field(QStringLiteral("select"));
    // Taken once, so that every record of an answer measures its wait against the same moment.
    const qint64 now = localSeconds(QDateTime::currentDateTime());

    // The position in this list is also the index into countNames and counts, so a new state has
    // to be added at the same place in both lists, and the size 8 raised. The empty text at 0 only
    // holds the place of the total.
    static const QStringList countStates = {
        QString(), QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("호출"),
        QStringLiteral("완료"), QStringLiteral("완료2"), QStringLiteral("취소"), QStringLiteral("noshow")};
    static const char* const countNames[] = {"allcount", "scount", "acount", "hcount",
                                              "fcount", "fcount2", "xcount", "nscounts"};
    long long counts[8] = {};
    // Collected apart from the answer, because the counts go out first and are known only after
    // the loop.
    std::string records;
    for (const WaitingParty& party : waiting.parties) {
        // An empty bound means the same as "all".
        if (!inPeriod(party, from.isEmpty() ? QStringLiteral("all") : from, to.isEmpty() ? QStringLiteral("all") : to))
            continue;
        ++counts[0];
        const qsizetype index = countStates.indexOf(party.state);
        // An unknown state gives -1 and an empty one gives 0. Both count in the total alone;
        // accepting 0 would count a party without a state twice.
        if (index > 0)
            ++counts[index];
        if (select.isEmpty() || select == QStringLiteral("all") || select == party.state)
            appendRecord(records, party, now);
    }
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += token(countNames[i], counts[i]);
    // The marker goes to the first list request after the alarm was set, whatever its period or
    // selection, and the flag is cleared with it. A second board that asks later doesn't get it.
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
        // Each setting held becomes a token under its own name, so a setting added to the state
        // appears here without a change.
        for (const auto& [name, value] : service.state<WaitingState>().settings)
            out += token(name.toStdString(), value);
        return out;
    });

    service.on("/vbPHP/waittingorderload.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        return waitingList(service.state<WaitingState>(), request);
    });

    service.on("/Admin/functioncheck.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        WaitingState& waiting = service.state<WaitingState>();
        std::string out;
        // Sent ahead of the rest, which is why the loop below leaves it out; otherwise it would go
        // out twice. The next two tokens come from the settings, not from the functions.
        out += token("zzimYN", waiting.function(QStringLiteral("zzimYN")));
        out += token("WaitYN", waiting.setting(QStringLiteral("WaitYN")));
        out += token("WaitYN2", waiting.setting(QStringLiteral("WaitYN2")));
        for (const auto& [name, value] : waiting.functions) {
            if (name != QStringLiteral("zzimYN"))
                out += token(name.toStdString(), value);
        }
        return out;
    });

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
        // An unknown switch leaves the key empty, so one test refuses both a wrong name and a
        // wrong value before anything is stored.
        if (key.isEmpty() || (value != QStringLiteral("ON") && value != QStringLiteral("OFF")))
            return "실패";
        // The request says ON or OFF, the setting keeps Y or N.
        service.state<WaitingState>().setSetting(key, value == QStringLiteral("ON") ? QStringLiteral("Y") : QStringLiteral("N"));
        return "성공";
    });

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
        // The same seven states that waitingList counts; a state accepted only here would show up
        // in the total alone.
        static const QStringList states = {QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("호출"),
                                           QStringLiteral("완료"), QStringLiteral("완료2"), QStringLiteral("취소"),
                                           QStringLiteral("noshow")};
        const QString state = request.field(QStringLiteral("msgt"));
        // Needed because toLongLong gives 0 for text that isn't a number, which would otherwise be
        // taken as a party's number.
        bool ok = false;
        const long long num = request.field(QStringLiteral("zzimnum")).toLongLong(&ok);
        if (!states.contains(state) || !ok)
            return "실패";
        WaitingState& waiting = service.state<WaitingState>();
        // Stops here for an unknown number. The lookup that follows relies on this, as it uses the
        // party without testing the pointer.
        if (!waiting.changeState(num, state, request.field(QStringLiteral("table"))))
            return "실패: 없는 대기번호";
        WaitingParty* party = waiting.find(num);
        // The presence of the field decides, not its content: a request without it keeps the
        // stored reason, one with an empty text clears it. The payment type below works alike.
        if (request.has(QStringLiteral("reason")))
            party->reason = request.field(QStringLiteral("reason"));
        if (request.has(QStringLiteral("paytype")))
            party->payType = request.field(QStringLiteral("paytype"));
        return "성공";
    });

    service.on("/Admin/waitstateOldNew.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        if (request.field(QStringLiteral("checkname")) != QStringLiteral("웨이팅"))
            return "실패";
        // "목록없음" is the answer when undoLast reports that it undid nothing.
        return service.state<WaitingState>().undoLast() ? "성공" : "목록없음";
    });
}

} // namespace shop
