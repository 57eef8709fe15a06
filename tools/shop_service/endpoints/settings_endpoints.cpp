/*
 * Answers the paths that read and change a shop's settings, its staff requests and its history of
 * sent messages. Each handler checks the login first and then works on state the service holds:
 * SettingsState for most, WaitingState for the waiting options and opening times, MenuState for a
 * category's printers. Where a handler tests its input, it does so before the first change, so a
 * refused request leaves the state as it was. SettingsState is filled from the seed, which can
 * also ask for a long made-up message history.
 */
#include "shop_service/account.h"
#include "shop_service/menu.h"
#include "shop_service/settings.h"
#include "shop_service/waiting.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace shop {

namespace {

// waitsave.php parameters whose load token differs.
QString optionToken(const QString& parameter)
{
    // Settings are stored under the name the load answer uses, so a parameter spelled otherwise is
    // renamed here; the rest pass through unchanged.
    if (parameter == QStringLiteral("waitscm"))
        return QStringLiteral("WaitSCM");
    if (parameter == QStringLiteral("waituse1"))
        return QStringLiteral("WaitYN");
    if (parameter == QStringLiteral("waituse2"))
        return QStringLiteral("WaitYN2");
    return parameter;
}

// Both ends of the range are included, and "all" leaves its end open.
bool inDays(const QString& regdate, const QString& day, const QString& day2)
{
    // The first ten characters of "2024-05-01 13:00:00" are "2024-05-01". Dates in this form sort
    // as plain text in calendar order, so no parsing is needed; day and day2 must have the same
    // form.
    const QString date = regdate.left(10);
    return (day == QStringLiteral("all") || date >= day) && (day2 == QStringLiteral("all") || date <= day2);
}

// Tells whether toInt can read the text as an int. An empty text fails, a signed number passes,
// and no range is checked.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

SettingsState SettingsState::fromSeed(const QJsonObject& seed)
{
    const QJsonObject settings = seed.value(QStringLiteral("settings")).toObject();
    SettingsState state;
    // The default applies when the seed has no string here; an empty string in the seed is kept as
    // it is.
    state.smskakaoSetting = settings.value(QStringLiteral("smskakaoSetting"))
                                .toString(QStringLiteral("WC_1[Y]WC_1WC_2[Y]WC_2WC_3[N]WC_3WC_4[Y]WC_4RS_1[Y]RS_1"));
    state.smskakaoSettingText = settings.value(QStringLiteral("smskakaoSettingText")).toString(QStringLiteral("기본문구"));
    const QJsonObject templates = settings.value(QStringLiteral("templates")).toObject();
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        const QJsonObject t = it.value().toObject();
        state.templates[it.key()] = {t.value(QStringLiteral("top")).toString(), t.value(QStringLiteral("bottom")).toString()};
    }
    state.userLimit = settings.value(QStringLiteral("userLimit")).toInt(2);
    for (const QJsonValue& value : settings.value(QStringLiteral("staffRequests")).toArray()) {
        const QJsonObject r = value.toObject();
        // A request without "num" gets 0, and one without "yn" starts as "N", which does not count
        // towards userLimit.
        state.staffRequests.push_back({r.value(QStringLiteral("num")).toInteger(), r.value(QStringLiteral("phone")).toString(),
                                       r.value(QStringLiteral("name")).toString(),
                                       r.value(QStringLiteral("yn")).toString(QStringLiteral("N"))});
    }
    for (const QJsonValue& value : settings.value(QStringLiteral("messages")).toArray()) {
        const QJsonObject m = value.toObject();
        // A message without "num" gets 0 here and its real number in the last loop below.
        state.messages.push_back({m.value(QStringLiteral("num")).toInteger(), m.value(QStringLiteral("phone")).toString(),
                                  m.value(QStringLiteral("regdate")).toString(), m.value(QStringLiteral("text")).toString()});
    }
    // A long demo history: one message an hour back from the seed's "generatedUntil".
    const int generated = settings.value(QStringLiteral("generatedMessages")).toInt(0);
    const QDateTime until = QDateTime::fromString(settings.value(QStringLiteral("generatedUntil")).toString(),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Counting down puts the oldest message first: i = generated lies furthest back and i = 1 is
    // one hour before the end. smsload.php relies on this order, since it walks the list from the
    // back to show the newest first.
    for (int i = generated; i >= 1; --i) {
        // Without a valid "generatedUntil" the history ends at the present time. The LL suffix
        // makes the product a long long, so a large i does not overflow an int.
        const QDateTime at = (until.isValid() ? until : QDateTime::currentDateTime()).addSecs(-3600LL * i);
        // The 0 asks the loop below for a number. The phone parts are built from i, so i = 1 gives
        // 1001 and 2001, and the same seed gives the same phones.
        state.messages.push_back({0, QStringLiteral("010-%1-%2").arg(1000 + i % 9000, 4, 10, QLatin1Char('0')).arg(2000 + i, 4),
                                  at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                  QStringLiteral("[데모 식당] 고객님 차례입니다.\r\n매장 앞으로 와주세요.")});
    }
    // Numbers the messages that have none, going on from the highest number met so far. Seeded
    // numbers 5, 0, 3, 0 become 5, 6, 3, 7: the 3 does not pull next back, because of the max.
    long long next = 1;
    for (SentMessage& message : state.messages) {
        if (message.num <= 0)
            message.num = next;
        next = std::max(next, message.num + 1);
    }
    return state;
}

void registerSettingsEndpoints(ShopService& service)
{
    service.on("/program/waitsave.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        WaitingState& waiting = service.state<WaitingState>();
        for (const auto& [key, value] : request.fields) {
            // The login travels in the same fields as the options and must not end up among the
            // settings. Whatever else the request carries is stored, with no list of known names.
            if (key != QStringLiteral("ID") && key != QStringLiteral("PassWord"))
                waiting.setSetting(optionToken(key), value);
        }
        return "성공";
    });

    service.on("/Admin/opentimeedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        // The request's parameter comes first, the name the value is stored under second; the two
        // closing times differ.
        const std::pair<const char*, const char*> fields[] = {
            {"opentime", "opentime"}, {"endtime", "closetime"}, {"opentimem", "opentimeM"}, {"endtimem", "closetimeM"}};
        // All four values are checked before the first is stored, so one bad value cannot leave
        // the opening times half changed.
        for (const auto& [parameter, token] : fields) {
            if (!isWholeNumber(request.field(QString::fromLatin1(parameter))))
                return "실패";
        }
        WaitingState& waiting = service.state<WaitingState>();
        for (const auto& [parameter, token] : fields)
            waiting.setFunction(QString::fromLatin1(token), request.field(QString::fromLatin1(parameter)));
        return "성공";
    });

    service.on("/program/checkkakaosms.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const SettingsState& settings = service.state<SettingsState>();
        return "성공" + token("smskakaoSetting", settings.smskakaoSetting)
            + token("smskakaoSettingText", settings.smskakaoSettingText);
    });

    service.on("/program/smskakaosettingedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        SettingsState& settings = service.state<SettingsState>();
        // Both values are replaced together, so a caller that changes one has to send the other as
        // well.
        settings.smskakaoSetting = request.field(QStringLiteral("smskakaoSetting"));
        settings.smskakaoSettingText = request.field(QStringLiteral("smskakaoSettingText"));
        return "성공";
    });

    service.on("/program/shopkakaotemplateLoad.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const SettingsState& settings = service.state<SettingsState>();
        const auto it = settings.templates.find(request.field(QStringLiteral("typetext2")));
        // "웨이팅" is the one type with templates here. Another type and an unknown typetext2 give
        // the same answer.
        if (request.field(QStringLiteral("typetext")) != QStringLiteral("웨이팅") || it == settings.templates.end())
            return "없음";
        return token("toptext", it->second.top) + token("bottomtext", it->second.bottom);
    });

    service.on("/program/shopkakaotemplateEdit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        if (request.field(QStringLiteral("typetext")) != QStringLiteral("웨이팅"))
            return "실패";
        // Writes over the template of that name, or adds it when there is none yet, so an edit can
        // bring in a name the seed did not have.
        service.state<SettingsState>().templates[request.field(QStringLiteral("typetext2"))] = {
            request.field(QStringLiteral("toptext")), request.field(QStringLiteral("bottomtext"))};
        return "성공";
    });

    service.on("/qrform/TokenAdminLoadingWait.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        std::string out;
        // One line for each request, in stored order. The name goes out as "memo", and the edit
        // below takes it back as "memot".
        for (const SettingsState::StaffRequest& r : service.state<SettingsState>().staffRequests)
            out += token("num", r.num) + token("ph", r.phone) + token("memo", r.name) + token("YN", r.yn) + "\n";
        return out;
    });

    service.on("/qrform/TokenAdminStateEditWait.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        SettingsState& settings = service.state<SettingsState>();
        bool ok = false;
        const long long num = request.field(QStringLiteral("numt")).toLongLong(&ok);
        auto it = std::find_if(settings.staffRequests.begin(), settings.staffRequests.end(),
                               [num](const SettingsState::StaffRequest& r) { return r.num == num; });
        // The result of the parse has to count too: text that is no number gives 0, which would
        // match a request seeded without a number.
        if (!ok || it == settings.staffRequests.end())
            return "실패";
        const QString yn = request.field(QStringLiteral("YNt"));
        // The limit is tested just when a request turns to "Y". With userLimit 2 and two requests
        // at "Y", a third is answered "초과", while one of those two can still be renamed or set
        // back.
        if (yn == QStringLiteral("Y") && it->yn != QStringLiteral("Y")) {
            const auto approved = std::count_if(settings.staffRequests.begin(), settings.staffRequests.end(),
                                                [](const SettingsState::StaffRequest& r) { return r.yn == QStringLiteral("Y"); });
            if (approved >= settings.userLimit)
                return "초과";
        }
        // Reached after all the checks, so a request over the limit keeps its old name as well as
        // its old state.
        it->name = request.field(QStringLiteral("memot"));
        it->yn = yn;
        return "성공";
    });

    service.on("/vbPHP/smsload.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const QString day = request.field(QStringLiteral("day"));
        const QString day2 = request.field(QStringLiteral("day2"));
        // A missing, unreadable or negative page becomes page 1, which also keeps the subtraction
        // below from going under zero.
        const int page = std::max(1, request.field(QStringLiteral("page")).toInt());
        // Holds pointers into the message list rather than copies. They stay good because nothing
        // in this handler changes the list.
        std::vector<const SettingsState::SentMessage*> found;
        const auto& messages = service.state<SettingsState>().messages;
        // Newest first, thirty a page.
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (inDays(it->regdate, day, day2))
                found.push_back(&*it);
        }
        // The total counts all the messages in the range, not just this page's, so the caller can
        // work out the number of pages.
        std::string out = "<totalrow>" + std::to_string(found.size()) + "</totalrow>";
        // Page 2 starts at index 30 and ends at 59 at the latest. A page past the end answers the
        // total and no rows.
        const size_t first = size_t(page - 1) * 30;
        for (size_t i = first; i < found.size() && i < first + 30; ++i) {
            const SettingsState::SentMessage& m = *found[i];
            out += "<menuvlrs>" + token("num", m.num) + token("Phone", m.phone) + token("regdate", m.regdate)
                + token("MSG", m.text) + "</menuvlrs>";
        }
        return out;
    });

    // The kitchen printers of a whole category: every item of it gets them.
    service.on("/Admin/categoryeditprint.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        MenuState& menu = service.state<MenuState>();
        bool ok = false;
        const long long num = request.field(QStringLiteral("categorynum")).toLongLong(&ok);
        auto category = std::find_if(menu.categories.begin(), menu.categories.end(),
                                     [num](const MenuCategory& c) { return c.num == num; });
        const QString printers = request.field(QStringLiteral("print"));
        // The text must hold exactly two semicolons, so three parts. The parts may be empty: ";;"
        // is accepted.
        if (!ok || category == menu.categories.end() || printers.count(QLatin1Char(';')) != 2)
            return "실패";
        category->printers = printers;
        // Items refer to their category by its name, not its number. Each keeps its own copy of
        // the printers, so changing the category alone would leave them with the old ones.
        for (MenuItem& item : menu.items) {
            if (item.value(QStringLiteral("category")) == category->name)
                item.values[QStringLiteral("printtext")] = printers;
        }
        return "성공";
    });
}

} // namespace shop
