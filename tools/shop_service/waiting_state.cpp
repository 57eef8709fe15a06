/*
 * Keeps the waiting list in memory: fromSeed fills the options, switches and parties from JSON,
 * and the other methods look up and change them. Options and switches are ordered name-value
 * lists, because their order is the order of the answer. Every seeded party goes through add(),
 * which hands out the missing keys and numbers. changeState() records the old state and seat in
 * history before it overwrites them, and undoLast() takes those records back, newest first.
 * Nothing here locks, so callers must hold the service's lock.
 */
#include "shop_service/waiting.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace shop {

namespace {

// The waiting options a new shop starts with, in the order the service answers them.
const std::vector<std::pair<QString, QString>>& defaultSettings()
{
    // Built once and then shared; fromSeed copies it, so changing one state's options leaves these
    // defaults as they are.
    static const std::vector<std::pair<QString, QString>> defaults = {
        {QStringLiteral("waitText"), QStringLiteral("잠시만 기다려 주세요.")},
        {QStringLiteral("WaitSCM"), QStringLiteral("접수가 완료되었습니다.")},
        {QStringLiteral("persontype"), QStringLiteral("0")},
        {QStringLiteral("waitnoshow"), QStringLiteral("3")},
        {QStringLiteral("WaitMinute"), QStringLiteral("10")},
        {QStringLiteral("WaitTableYN"), QStringLiteral("N")},
        {QStringLiteral("WaitGPSYN"), QStringLiteral("N")},
        {QStringLiteral("WaitGPSmt"), QStringLiteral("0")},
        {QStringLiteral("WaitTableBSkip1"), QStringLiteral("N")},
        {QStringLiteral("waitnotpersonuseYN"), QStringLiteral("N")},
        {QStringLiteral("WaitApp_010hide"), QStringLiteral("N")},
        {QStringLiteral("waitalramYN"), QStringLiteral("N")},
        {QStringLiteral("waitalramNum"), QStringLiteral("3")},
        {QStringLiteral("WaitYN"), QStringLiteral("Y")},
        {QStringLiteral("WaitYN2"), QStringLiteral("Y")},
        {QStringLiteral("WaitMaskingYN"), QStringLiteral("N")},
        {QStringLiteral("WaitEdit"), QStringLiteral("3")},
        {QStringLiteral("WaitTableCount"), QStringLiteral("4")},
        {QStringLiteral("WaitTableCountYN"), QStringLiteral("N")},
        {QStringLiteral("WaitMenu"), QStringLiteral("N")},
        {QStringLiteral("WaitDirectin"), QStringLiteral("N")},
    };
    return defaults;
}

// The seed may give the head count as ready XML or as an object whose "type" picks the form.
// {"type": 1, "men": 2, "women": 1} becomes persontype 1 with sexmale 2 and sexfemale 1. A missing
// value reads as an empty object, hence type 0 with a total of 2.
QString personCountFrom(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    const QJsonObject persons = value.toObject();
    switch (persons.value(QStringLiteral("type")).toInt()) {
    case 1:
        return QStringLiteral("<persontype>1</persontype><sexmale>%1</sexmale><sexfemale>%2</sexfemale>")
            .arg(persons.value(QStringLiteral("men")).toInt())
            .arg(persons.value(QStringLiteral("women")).toInt());
    case 2:
        return QStringLiteral("<persontype>2</persontype><big>%1</big><small>%2</small>")
            .arg(persons.value(QStringLiteral("adults")).toInt())
            .arg(persons.value(QStringLiteral("children")).toInt());
    default:
        return QStringLiteral("<persontype>0</persontype><totalcount>%1</totalcount>")
            .arg(persons.value(QStringLiteral("total")).toInt(2));
    }
}

// The seed may give the order as XML or as a list of lines {name, count, price, options:[{title,
// items:[{name, price}]}]}; the list is written the way the program's order XML is.
QString menuFrom(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    QString xml;
    const QString crlf = QStringLiteral("\r\n");
    // A missing or non-array value gives no lines and so an empty text, which means no pre-order.
    for (const QJsonValue& lineValue : value.toArray()) {
        const QJsonObject line = lineValue.toObject();
        const int count = line.value(QStringLiteral("count")).toInt(1);
        xml += QStringLiteral("<menuliner>") + crlf;
        xml += QStringLiteral("<mnuname>") + line.value(QStringLiteral("name")).toString() + QStringLiteral("</mnuname>") + crlf;
        xml += QStringLiteral("<mnucount>") + QString::number(count) + QStringLiteral("</mnucount>") + crlf;
        // mnuprice is the price of the whole line, not of one piece: count 2 at price 9000 writes
        // 18000. Option prices are not added in; they stand in their own subprice tags.
        xml += QStringLiteral("<mnuprice>") + QString::number(count * line.value(QStringLiteral("price")).toInt())
            + QStringLiteral("</mnuprice>") + crlf;
        for (const QJsonValue& groupValue : line.value(QStringLiteral("options")).toArray()) {
            const QJsonObject group = groupValue.toObject();
            xml += QStringLiteral("<menuvlr>") + crlf;
            xml += QStringLiteral("<field>") + group.value(QStringLiteral("title")).toString() + QStringLiteral("</field>") + crlf;
            for (const QJsonValue& itemValue : group.value(QStringLiteral("items")).toArray()) {
                const QJsonObject item = itemValue.toObject();
                xml += QStringLiteral("<submenu>") + item.value(QStringLiteral("name")).toString() + QStringLiteral("</submenu>") + crlf;
                // An option's price is written as a surcharge with sign and currency: 500 becomes
                // "+500원".
                xml += QStringLiteral("<subprice>+") + QString::number(item.value(QStringLiteral("price")).toInt())
                    + QStringLiteral("원</subprice>") + crlf;
            }
            xml += QStringLiteral("</menuvlr>") + crlf;
        }
        xml += QStringLiteral("</menuliner>") + crlf;
    }
    return xml;
}

// Lets phones compare equal however they are punctuated: "010-1234-5678" and "01012345678" both
// give "01012345678".
QString digitsOnly(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c.isDigit())
            out += c;
    }
    return out;
}

// The states in which a party still stands in line. The words are compared exactly, so a new
// waiting state must be added here or findWaitingByPhone will pass over its parties.
bool isWaiting(const QString& state)
{
    return state == QStringLiteral("접수") || state == QStringLiteral("안내") || state == QStringLiteral("호출");
}

} // namespace

// Each missing section of the seed reads as an empty object or array, so an empty seed gives the
// default options and switches and no parties.
WaitingState WaitingState::fromSeed(const QJsonObject& seed)
{
    const QJsonObject waiting = seed.value(QStringLiteral("waiting")).toObject();
    WaitingState state;
    state.settings = defaultSettings();
    const QJsonObject settings = waiting.value(QStringLiteral("settings")).toObject();
    // Overrides a default in its place and appends unknown names at the end. Going through
    // QVariant lets the seed write a number or a boolean as well as a string: 5 becomes "5".
    for (auto it = settings.begin(); it != settings.end(); ++it)
        state.setSetting(it.key(), it.value().toVariant().toString());

    // The defaults must be in place before the seed's values are applied, because setFunction
    // keeps the position of a name it finds.
    state.functions = {
        {QStringLiteral("zzimYN"), QStringLiteral("Y")},
        {QStringLiteral("opentime"), QStringLiteral("10")},
        {QStringLiteral("closetime"), QStringLiteral("22")},
        {QStringLiteral("opentimeM"), QStringLiteral("00")},
        {QStringLiteral("closetimeM"), QStringLiteral("30")},
    };
    const QJsonObject functions = waiting.value(QStringLiteral("functions")).toObject();
    for (auto it = functions.begin(); it != functions.end(); ++it)
        state.setFunction(it.key(), it.value().toVariant().toString());

    state.alarmPending = waiting.value(QStringLiteral("alarmPending")).toBool(false);

    // Taken once, so that all "minutesAgo" values count back from the same moment and keep their
    // distances.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonValue& value : waiting.value(QStringLiteral("parties")).toArray()) {
        const QJsonObject p = value.toObject();
        WaitingParty party;
        // 0 stands for "not given" here and in waitNumber; add() then assigns the value.
        party.num = p.value(QStringLiteral("num")).toInteger(0);
        party.waitNumber = p.value(QStringLiteral("waitNumber")).toInt(0);
        party.state = p.value(QStringLiteral("state")).toString(QStringLiteral("접수"));
        party.phone = p.value(QStringLiteral("phone")).toString();
        party.personCount = personCountFrom(p.value(QStringLiteral("persons")));
        party.menu = menuFrom(p.value(QStringLiteral("menu")));
        party.table = p.value(QStringLiteral("table")).toString(QStringLiteral("N"));
        // A fixed time wins over "minutesAgo". A text that doesn't fit the format gives an invalid
        // time, which add() replaces with the current one.
        if (p.contains(QStringLiteral("registered")))
            party.registered = QDateTime::fromString(p.value(QStringLiteral("registered")).toString(),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else
            party.registered = now.addSecs(-60 * p.value(QStringLiteral("minutesAgo")).toInt(0));
        party.seat = p.value(QStringLiteral("seat")).toString();
        party.channel = p.value(QStringLiteral("channel")).toString(QStringLiteral("현장주문"));
        party.visits = p.value(QStringLiteral("visits")).toInt(1);
        party.name = p.value(QStringLiteral("name")).toString();
        // Added without the alarm, so alarmPending keeps the value the seed gave it.
        state.add(party);
    }
    return state;
}

// An unknown name gives an empty string, the same as an option whose value is empty.
QString WaitingState::setting(const QString& name) const
{
    for (const auto& [key, value] : settings) {
        if (key == name)
            return value;
    }
    return {};
}

void WaitingState::setSetting(const QString& name, const QString& value)
{
    // Replacing the value in place keeps the option's position in the answer.
    for (auto& [key, current] : settings) {
        if (key == name) {
            current = value;
            return;
        }
    }
    settings.emplace_back(name, value);
}

QString WaitingState::function(const QString& name) const
{
    for (const auto& [key, value] : functions) {
        if (key == name)
            return value;
    }
    return {};
}

void WaitingState::setFunction(const QString& name, const QString& value)
{
    for (auto& [key, current] : functions) {
        if (key == name) {
            current = value;
            return;
        }
    }
    functions.emplace_back(name, value);
}

// The pointer leads into the parties vector, so it must not be kept across an add(), which may
// move the elements.
WaitingParty* WaitingState::find(long long num)
{
    auto it = std::find_if(parties.begin(), parties.end(), [num](const WaitingParty& p) { return p.num == num; });
    return it == parties.end() ? nullptr : &*it;
}

// Returns the first match in list order; finished, cancelled and no-show parties are skipped even
// when the phone matches. A phone without digits matches a waiting party whose phone has none
// either.
WaitingParty* WaitingState::findWaitingByPhone(const QString& phone)
{
    const QString wanted = digitsOnly(phone);
    for (WaitingParty& party : parties) {
        if (isWaiting(party.state) && digitsOnly(party.phone) == wanted)
            return &party;
    }
    return nullptr;
}

WaitingParty& WaitingState::add(WaitingParty party, bool alarm)
{
    if (party.num <= 0)
        party.num = nextNum;
    // Keeps nextNum above every num added so far: after a party with num 7 it is 8, and a later
    // one with num 3 leaves it at 8.
    nextNum = std::max(nextNum, party.num + 1);
    if (party.waitNumber <= 0) {
        // Parties of every state count, so the number of a cancelled party isn't given out again
        // while it is in the list. With 1, 2 and 5 present the next is 6; an empty list starts at
        // 1.
        int highest = 0;
        for (const WaitingParty& p : parties)
            highest = std::max(highest, p.waitNumber);
        party.waitNumber = highest + 1;
    }
    if (!party.registered.isValid())
        party.registered = QDateTime::currentDateTime();
    // Only ever raised here: a later party without an alarm must not cancel one still pending.
    if (alarm)
        alarmPending = true;
    parties.push_back(std::move(party));
    // The reference is good only until the next add().
    return parties.back();
}

bool WaitingState::changeState(long long num, const QString& state, const QString& seat)
{
    WaitingParty* party = find(num);
    if (!party)
        return false;
    // Must come before the assignments below, which overwrite what undo needs. The step holds the
    // num and not the pointer, since the vector may move its elements.
    history.push_back({num, party->state, party->seat});
    party->state = state;
    // An empty seat means "no change", so a party keeps its seat through moves that don't name
    // one.
    if (!seat.isEmpty())
        party->seat = seat;
    return true;
}

bool WaitingState::undoLast()
{
    // Steps whose party is no longer in the list are dropped and the next older one is tried. The
    // restoring itself isn't recorded, so repeated calls walk further back: after 접수, 호출, 완료 the
    // first call gives 호출 and the second 접수.
    while (!history.empty()) {
        const Change change = history.back();
        history.pop_back();
        if (WaitingParty* party = find(change.num)) {
            party->state = change.previousState;
            party->seat = change.previousSeat;
            return true;
        }
    }
    return false;
}

} // namespace shop
