/*
 * Keeps a shop's SNS events and the applications made to them, and serves both to a logged-in
 * shop. The seed fills the two lists of SnsState. Events can be listed, read, added and edited;
 * applications can be filtered by state, read and moved to another state. The list answers carry a
 * number for each entry, and the other handlers use that number to find the entry again and work
 * on it in place.
 */
#include "shop_service/account.h"
#include "shop_service/numbered.h"
#include "shop_service/sns.h"

#include <QJsonArray>

#include <algorithm>

namespace shop {

namespace {

// Reads a seed value as text whether it was written as a number or a string: 7 and "7" both give
// "7". The default stands in for a missing key alone; a key that holds null gives an empty text.
QString text(const QJsonObject& o, const char* key, const QString& def = {})
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isUndefined() ? def : v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

// Shared by adding and editing, so both take the same fields. urlYN is left alone here: a new
// event keeps the default of SnsEvent, and the edit handler sets it by itself.
void takeEventFields(SnsEvent& e, const Request& request)
{
    e.snsName = request.field(QStringLiteral("SNSname"));
    e.eventName = request.field(QStringLiteral("EventName"));
    e.gift = request.field(QStringLiteral("Gift"));
    e.giftText = request.field(QStringLiteral("GiftText"));
    e.keyWord = request.field(QStringLiteral("KeyWord"));
    e.howT = request.field(QStringLiteral("HowT"));
    e.etcT = request.field(QStringLiteral("ETCT"));
    e.howT2 = request.field(QStringLiteral("HowT2"));
    e.use = request.field(QStringLiteral("USE"));
}

// The states a filter word of the application list selects ("전체" takes every application);
// the "+" of "대기+처리중" arrives as a blank.
QStringList statesOf(const QString& filter)
{
    if (filter == QStringLiteral("대기 처리중"))
        return {QStringLiteral("S"), QStringLiteral("Y")};
    if (filter == QStringLiteral("대기"))
        return {QStringLiteral("S")};
    if (filter == QStringLiteral("처리중"))
        return {QStringLiteral("Y")};
    if (filter == QStringLiteral("처리완료"))
        return {QStringLiteral("F")};
    if (filter == QStringLiteral("채택불가"))
        return {QStringLiteral("N")};
    // "전체" and unknown words both end here with no states. The caller therefore has to test for
    // "전체" itself; an unknown word then selects no application.
    return {};
}

} // namespace

// For an event whose gift is "쿠폰 지급", giftText holds the number of the coupon. The event's other
// fields play no part, so its use value makes no difference.
bool SnsState::paysOutCoupon(const QString& couponNum) const
{
    return std::any_of(events.begin(), events.end(), [&couponNum](const SnsEvent& e) {
        return e.gift == QStringLiteral("쿠폰 지급") && e.giftText == couponNum;
    });
}

SnsState SnsState::fromSeed(const QJsonObject& seed)
{
    SnsState state;
    for (const QJsonValue& value : seed.value(QStringLiteral("snsEvents")).toArray()) {
        const QJsonObject o = value.toObject();
        SnsEvent e;
        // An event without a number gets its place in the list, counted from 1: the third one
        // becomes "3". The size is read before the event is added, hence the + 1.
        e.num = text(o, "num", QString::number(state.events.size() + 1));
        e.snsName = text(o, "SNSname");
        e.eventName = text(o, "EventName");
        // Passing the field's own value as the default keeps what SnsEvent starts with when the
        // seed says nothing.
        e.gift = text(o, "Gift", e.gift);
        e.giftText = text(o, "GiftText");
        e.keyWord = text(o, "KeyWord");
        e.howT = text(o, "HowT");
        e.etcT = text(o, "ETCT");
        e.howT2 = text(o, "HowT2");
        e.urlYN = text(o, "URLYN", e.urlYN);
        e.use = text(o, "USE", e.use);
        state.events.push_back(e);
    }
    for (const QJsonValue& value : seed.value(QStringLiteral("snsApplications")).toArray()) {
        const QJsonObject o = value.toObject();
        SnsApplication a;
        // Numbered by place like the events, but counted apart from them, so an event and an
        // application can have the same number.
        a.num = text(o, "num", QString::number(state.applications.size() + 1));
        a.event = text(o, "Event");
        a.name = text(o, "name");
        a.phone = text(o, "phone");
        a.regdate = text(o, "regdate");
        a.yn = text(o, "YN", a.yn);
        a.gift = text(o, "Gift", a.gift);
        a.giftText = text(o, "GiftText");
        a.gifts = text(o, "gifts");
        a.comment = text(o, "comment");
        a.finish = text(o, "Finish");
        a.numm = text(o, "numm");
        a.etc = text(o, "etc");
        a.url = text(o, "url");
        state.applications.push_back(a);
    }
    return state;
}

void registerSnsEndpoints(ShopService& service)
{
    service.on("/vbPHP/SNSLoad.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        std::string answer;
        // The list gives just the number and the name; the rest of an event comes from
        // SNSLoading.php, asked with that number as "numt".
        for (const SnsEvent& e : service.state<SnsState>().events)
            answer += "<menuvlrs>" + token("num", e.num) + token("SNSname", e.snsName) + "</menuvlrs>";
        return answer;
    });
    service.on("/program/SNSLoading.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const SnsEvent* e = findByNum(service.state<SnsState>().events, request.field(QStringLiteral("numt")));
        // An unknown number answers an empty body, which a caller can tell from the "실패" of a
        // failed login.
        if (!e)
            return {};
        return token("SNSname", e->snsName) + token("EventName", e->eventName) + token("Gift", e->gift)
            + token("GiftText", e->giftText) + token("KeyWord", e->keyWord) + token("HowT", e->howT)
            + token("ETCT", e->etcT) + token("HowT2", e->howT2) + token("URLYN", e->urlYN) + token("USE", e->use);
    });
    service.on("/program/SNSOrder.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        // The new entry is already in the list when its fields are filled, so nothing has to be
        // stored afterwards.
        takeEventFields(appendNumbered(service.state<SnsState>().events), request);
        return "성공";
    });
    service.on("/program/SNSOrderEdit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        SnsEvent* e = findByNum(service.state<SnsState>().events, request.field(QStringLiteral("numt")));
        // The edit changes an existing event and does not add one, so an unknown number is
        // refused.
        if (!e)
            return "실패";
        takeEventFields(*e, request);
        // Comes from the edit request alone; adding an event does not read this parameter.
        e->urlYN = request.field(QStringLiteral("URLYN"));
        return "성공";
    });
    service.on("/Admin/snsorderLoad.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const QString filter = request.field(QStringLiteral("checktext"));
        const QStringList states = statesOf(filter);
        const bool all = filter == QStringLiteral("전체");
        std::string answer;
        for (const SnsApplication& a : service.state<SnsState>().applications) {
            // The stored order is kept and there are no pages: the answer holds all the
            // applications that match.
            if (!all && !states.contains(a.yn))
                continue;
            answer += "<menuvlr>" + token("num", a.num) + token("Event", a.event) + token("name", a.name)
                + token("regdate", a.regdate) + token("YN", a.yn) + token("gifts", a.gifts) + "</menuvlr>";
        }
        return answer;
    });
    service.on("/Admin/snsstateLoad.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const SnsApplication* a = findByNum(service.state<SnsState>().applications, request.field(QStringLiteral("snsnum")));
        if (!a)
            return {};
        // Gives the details the list leaves out, such as the phone, the comment and the finish
        // text.
        return token("YN", a->yn) + token("Gift", a->gift) + token("GiftText", a->giftText) + token("comment", a->comment)
            + token("Finish", a->finish) + token("numm", a->numm) + token("name", a->name) + token("phone", a->phone)
            + token("etc", a->etc) + token("url", a->url);
    });
    service.on("/Admin/SNSstatechangeYN.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        SnsApplication* a = findByNum(service.state<SnsState>().applications, request.field(QStringLiteral("snsnum")));
        if (!a)
            return "실패";
        a->yn = request.field(QStringLiteral("YNt"));
        a->comment = request.field(QStringLiteral("comment"));
        // The finish text is written when the application moves to "F", and other states leave an
        // earlier one standing. CheckPoint "A" with PointText "500" gives "A 500"; with no points
        // it is "A", without a blank at the end.
        if (a->yn == QLatin1String("F")) {
            const QString points = request.field(QStringLiteral("PointText"));
            a->finish = request.field(QStringLiteral("CheckPoint")) + (points.isEmpty() ? QString() : QStringLiteral(" ") + points);
        }
        return "성공";
    });
}

} // namespace shop
