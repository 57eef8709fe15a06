/*
 * Serves the administration's member list and the POS flags of one member. AdminState comes from
 * the seed and has its own ID and password, so a shop's login is not checked against it. A client
 * takes a num from memberloading.php and sends it as membersrl to memberstate.php.
 */
#include "shop_service/account.h"
#include "shop_service/admin.h"

#include <QJsonArray>

namespace shop {

// The fallback member depends on the members key being absent. An empty array counts as a list and
// leaves the administration without members.
AdminState AdminState::fromSeed(const QJsonObject& seed)
{
    const QJsonObject admin = seed.value(QStringLiteral("admin")).toObject();
    AdminState state;
    state.id = admin.value(QStringLiteral("id")).toString(QStringLiteral("admin"));
    state.password = admin.value(QStringLiteral("password")).toString(QStringLiteral("admin-demo"));
    if (admin.contains(QStringLiteral("members"))) {
        for (const QJsonValue& value : admin.value(QStringLiteral("members")).toArray()) {
            const QJsonObject o = value.toObject();
            AdminMember m;
            // Going through QVariant accepts the number as JSON text or as a JSON number, so 501
            // and "501" both match later.
            m.num = o.value(QStringLiteral("num")).toVariant().toString();
            m.id = o.value(QStringLiteral("ID")).toString();
            m.storeName = o.value(QStringLiteral("storename")).toString();
            // The struct's N stays when the flag is missing or not a string.
            m.ezposcheck = o.value(QStringLiteral("ezposcheck")).toString(m.ezposcheck);
            m.okposcheck = o.value(QStringLiteral("okposcheck")).toString(m.okposcheck);
            m.okposnumber = o.value(QStringLiteral("okposnumber")).toVariant().toString();
            state.members.push_back(m);
        }
    } else {
        // Without a list of its own the administration knows the seed's shop, on the second POS.
        const AccountState account = AccountState::fromSeed(seed);
        // Values follow the declaration order of AdminMember, so reordering its fields would
        // silently mix them up. ID and store name match the shop's account, including its
        // defaults.
        state.members.push_back({QStringLiteral("501"), account.id, account.storeName, QStringLiteral("N"),
                                 QStringLiteral("Y"), QStringLiteral("1")});
    }
    return state;
}

namespace {
// Reads the same field names as isShopLogin but compares them with the administration's account.
bool isAdminLogin(ShopService& service, const Request& request)
{
    const AdminState& admin = service.state<AdminState>();
    return request.field(QStringLiteral("ID")) == admin.id && request.field(QStringLiteral("PassWord")) == admin.password;
}
} // namespace

void registerAdminEndpoints(ShopService& service)
{
    service.on("/bestAdmin/memberloading.php", [&service](const Request& request) -> std::string {
        if (!isAdminLogin(service, request))
            return "실패";
        std::string answer;
        for (const AdminMember& member : service.state<AdminState>().members)
            answer += "<vlr>" + token("num", member.num) + token("ID", member.id) + token("storename", member.storeName)
                + "</vlr>";
        return answer;
    });
    // Compares num as text, and the first match wins if a number occurs twice.
    service.on("/bestAdmin/memberstate.php", [&service](const Request& request) -> std::string {
        if (!isAdminLogin(service, request))
            return "실패";
        const QString wanted = request.field(QStringLiteral("membersrl"));
        for (const AdminMember& member : service.state<AdminState>().members) {
            if (member.num == wanted)
                return token("storename", member.storeName) + token("ezposcheck", member.ezposcheck)
                    + token("okposcheck", member.okposcheck) + token("okposnumber", member.okposnumber);
        }
        // An unknown number gives an empty answer, distinct from the 실패 of a failed login.
        return {};
    });
}

} // namespace shop
