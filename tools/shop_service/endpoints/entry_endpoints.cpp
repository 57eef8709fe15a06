/*
 * Serves the entry of waiting parties at the counter: finding a member by phone, registering a
 * party, loading it again and editing it, and adding an associate member. It also holds the seed
 * loading and phone lookup of MemberState. Phone numbers are compared without hyphens but stored
 * with them, so either spelling finds the same member. A new party passes the field checks and the
 * check for a waiting phone before it gets a member's name and joins the list.
 */
#include "shop_service/account.h"
#include "shop_service/members.h"
#include "shop_service/waiting.h"

#include <QDateTime>
#include <QJsonArray>

namespace shop {

namespace {

// Removes hyphens only; spaces, a plus sign or letters stay in the text. It works on a copy
// because remove() changes the string in place.
QString digitsOnly(const QString& phone)
{
    QString digits = phone;
    digits.remove(QLatin1Char('-'));
    return digits;
}

using WaitingList = WaitingState;
using Party = WaitingParty;

// The answer of the entry load: value tokens, then the stored order blocks as they were sent.
std::string entryDetail(const Party& party)
{
    // A plain number of minutes, rounded down: after 125 minutes it is 125, where the board's list
    // words the same wait in hours and minutes.
    const qint64 minutes = party.registered.secsTo(QDateTime::currentDateTime()) / 60;
    return token("regdate", party.registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        + token("timeeffect", minutes) + token("names", party.name) + token("phone", party.phone)
        + token("YN", party.state) + token("paytype", party.payType) + token("SelectTable", party.seat)
        + token("personcounts", party.personCount) + token("CheckTable", party.table) + party.menu.toStdString();
}

} // namespace

MemberState MemberState::fromSeed(const QJsonObject& seed)
{
    MemberState state;
    const QJsonArray members = seed.value(QStringLiteral("members")).toArray();
    for (const QJsonValue& value : members) {
        const QJsonObject member = value.toObject();
        // The values are matched to the fields of MemberRecord by position, so their order must
        // follow the struct. Number and age go through a variant, so the seed may hold them as 31
        // or "31".
        state.members.push_back({member.value(QStringLiteral("phone")).toString(),
                                 member.value(QStringLiteral("name")).toString(),
                                 member.value(QStringLiteral("memo")).toString(),
                                 member.value(QStringLiteral("associate")).toBool(),
                                 member.value(QStringLiteral("num")).toVariant().toString(),
                                 member.value(QStringLiteral("level")).toString(),
                                 member.value(QStringLiteral("sex")).toString(),
                                 member.value(QStringLiteral("age")).toVariant().toString(),
                                 member.value(QStringLiteral("birthday")).toString()});
    }
    return state;
}

// "010-1234-5678" and "01012345678" find the same member, and the first match wins. The pointer
// leads into the vector of members, so don't keep it across an addition.
MemberRecord* MemberState::findByPhone(const QString& phone)
{
    const QString wanted = digitsOnly(phone);
    // Without this an empty search, or one of hyphens alone, would match a member stored without a
    // phone.
    if (wanted.isEmpty())
        return nullptr;
    for (MemberRecord& member : members) {
        if (digitsOnly(member.phone) == wanted)
            return &member;
    }
    return nullptr;
}

// Groups the digits 3-4-rest: "01012345678" becomes "010-1234-5678", and the ten digits
// "0212345678" become "021-2345-678".
QString formatStoredPhone(const QString& phone)
{
    const QString digits = digitsOnly(phone);
    // Seven digits would leave nothing after the second hyphen, so anything shorter than eight is
    // stored without hyphens.
    if (digits.size() < 8)
        return digits;
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, 4) + QLatin1Char('-') + digits.mid(7);
}

void registerEntryEndpoints(ShopService& service)
{
    service.on("/program/SearchMember1DetailPhone.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const MemberRecord* member = service.state<MemberState>().findByPhone(request.field(QStringLiteral("phonet")));
        if (!member)
            return "회원정보없음";
        // "준회원" stands in only for an associate without a name; an associate who has one is
        // answered by it.
        return token("name", member->associate && member->name.isEmpty() ? QStringLiteral("준회원") : member->name)
            + token("memo", member->memo);
    });

    service.on("/vbPHP/Waittingorder.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const QString phone = request.field(QStringLiteral("phone"));
        const QString personCount = request.field(QStringLiteral("personcount"));
        // The person count is kept as the markup that was sent; only its opening tag is checked.
        if (phone.isEmpty() || !personCount.startsWith(QLatin1String("<persontype>")))
            return "실패";
        WaitingList& list = service.state<WaitingList>();
        // A phone that is already waiting gets "이미" and the list stays as it was.
        if (list.findWaitingByPhone(phone))
            return "이미";
        Party party;
        party.channel = QStringLiteral("수기등록");
        party.phone = formatStoredPhone(phone);
        party.personCount = personCount;
        party.menu = request.field(QStringLiteral("menu"));
        party.table = request.field(QStringLiteral("table"));
        // A phone that belongs to no member isn't an error; the party just gets no name from here.
        if (const MemberRecord* member = service.state<MemberState>().findByPhone(phone))
            party.name = member->name;
        // Number, state and registration time aren't set in this handler; they are left to the
        // party's defaults and to add().
        list.add(party);
        return "성공";
    });

    service.on("/program/RecommendPhoneShopMoveNoSMS.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const QString phone = request.field(QStringLiteral("phonet"));
        if (phone.isEmpty())
            return "실패";
        MemberState& members = service.state<MemberState>();
        // Full members count as well as associates, so this request never adds a second record for
        // a known phone.
        if (members.findByPhone(phone))
            return "이미";
        MemberRecord associate;
        associate.phone = formatStoredPhone(phone);
        associate.memo = request.field(QStringLiteral("memotext"));
        associate.associate = true;
        members.members.push_back(associate);
        return "성공";
    });

    service.on("/Admin/WaittingLoad.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        // Text that isn't a number turns into 0 and is looked up as such; no match gives an empty
        // answer.
        const Party* party = service.state<WaitingList>().find(request.field(QStringLiteral("WaitNum")).toLongLong());
        if (!party)
            return "";
        return entryDetail(*party);
    });

    service.on("/vbPHP/Waittingorderedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        Party* party = service.state<WaitingList>().find(request.field(QStringLiteral("waitnum")).toLongLong());
        const QString personCount = request.field(QStringLiteral("personcount"));
        // Both checks come before the first write, so a refused edit leaves the party untouched.
        // Phone, name and state aren't part of an edit.
        if (!party || !personCount.startsWith(QLatin1String("<persontype>")))
            return "실패";
        party->personCount = personCount;
        party->menu = request.field(QStringLiteral("menu"));
        party->table = request.field(QStringLiteral("table"));
        return "성공";
    });
}

} // namespace shop
