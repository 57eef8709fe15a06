// The menu item requests of the catalogue page: register, modify and delete one item of the
// shop's menu, kept under the tags the menu loader answers with.
#include "shop_service/account.h"
#include "shop_service/menu.h"

#include <algorithm>
#include <utility>

namespace shop {

namespace {

// Request key -> the loader's tag, for the keys that are not written under their own name.
const std::vector<std::pair<QString, QString>>& renamedKeys()
{
    // The match is case-sensitive: the request's "SORegdate1" and the loader's "SOregdate1" differ
    // in one letter, and without this pair the value would not be stored under the tag the record
    // reads.
    static const std::vector<std::pair<QString, QString>> keys = {
        {QStringLiteral("menudis"), QStringLiteral("discountt")},
        {QStringLiteral("menusaving"), QStringLiteral("saving")},
        {QStringLiteral("mincount"), QStringLiteral("menumin")},
        {QStringLiteral("categoryt"), QStringLiteral("category")},
        {QStringLiteral("MenuinfoText1t"), QStringLiteral("infotext1")},
        {QStringLiteral("MenuinfoText2t"), QStringLiteral("infotext2")},
        {QStringLiteral("SOYN"), QStringLiteral("soldoutYN")},
        {QStringLiteral("SOCheckboxt1"), QStringLiteral("soldoutTO")},
        {QStringLiteral("SOCheckboxt2"), QStringLiteral("soldoutZZim")},
        {QStringLiteral("SOCheckboxt3"), QStringLiteral("soldoutWait")},
        {QStringLiteral("SOCheckboxt4"), QStringLiteral("soldoutDelivery")},
        {QStringLiteral("SOCheckboxt5"), QStringLiteral("soldoutQR")},
        {QStringLiteral("SORegdate1"), QStringLiteral("SOregdate1")},
        {QStringLiteral("SORegdate2"), QStringLiteral("SOregdate2")},
        {QStringLiteral("HourText1num"), QStringLiteral("SOregdate1num")},
        {QStringLiteral("MinuteText1num"), QStringLiteral("SOregdate1num2")},
        {QStringLiteral("HourText2num"), QStringLiteral("SOregdate2num")},
        {QStringLiteral("MinuteText2num"), QStringLiteral("SOregdate2num2")},
    };
    return keys;
}

// Keys that serve as request key and tag alike. Together with renamedKeys they decide what a
// request can write: a tag in neither list, such as "positemnumber", keeps its value through an
// edit.
const QStringList& ownNameKeys()
{
    static const QStringList keys = {
        QStringLiteral("type"), QStringLiteral("title"), QStringLiteral("price"), QStringLiteral("add1"),
        QStringLiteral("add2"), QStringLiteral("add3"), QStringLiteral("add4"), QStringLiteral("add5"),
        QStringLiteral("hallcheck"), QStringLiteral("round"), QStringLiteral("maxYN"), QStringLiteral("maxCount"),
        QStringLiteral("taxcheck"), QStringLiteral("TOMenuYN"), QStringLiteral("ZZimMenuYN"), QStringLiteral("WaitMenuYN"),
        QStringLiteral("DeliveryMenuYN"), QStringLiteral("QRMenuYN"), QStringLiteral("printtext"),
    };
    return keys;
}

// Copies just the keys the request carries. An edit that sends only "price" leaves the other
// values as they were, and a new item keeps the defaults of newItem for whatever was not sent.
void storeValues(MenuItem& item, const Request& request)
{
    for (const auto& [key, tag] : renamedKeys()) {
        if (request.has(key))
            item.values[tag] = request.field(key);
    }
    for (const QString& key : ownNameKeys()) {
        if (request.has(key))
            item.values[key] = request.field(key);
    }
}

// Finds an item by the number given as text; null when the text is no number or no item has it.
// The pointer leads into menu.items and is valid until that vector is changed.
MenuItem* findItem(MenuState& menu, const QString& number)
{
    bool ok = false;
    const long long num = number.toLongLong(&ok);
    // A failed conversion yields 0, so without this test unreadable text would be looked up as
    // item number 0.
    if (!ok)
        return nullptr;
    const auto it = std::find_if(menu.items.begin(), menu.items.end(), [num](const MenuItem& item) { return item.num == num; });
    return it == menu.items.end() ? nullptr : &*it;
}

} // namespace

void registerMenuItemEndpoints(ShopService& service)
{
    service.on("/Admin/menuadd.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        MenuState& menu = service.state<MenuState>();
        // The number comes from the menu's counter, not from the request. The defaults have to be
        // in place first, since storeValues writes over them.
        MenuItem item = menu.newItem();
        storeValues(item, request);
        menu.items.push_back(std::move(item));
        return "성공";
    });
    service.on("/Admin/menuaddedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        // Nothing adds or removes items between this lookup and storeValues, so the pointer stays
        // good.
        MenuItem* item = findItem(service.state<MenuState>(), request.field(QStringLiteral("number")));
        if (!item)
            return "실패";
        storeValues(*item, request);
        return "성공";
    });
    service.on("/Admin/menuadddelete.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        MenuState& menu = service.state<MenuState>();
        MenuItem* item = findItem(menu, request.field(QStringLiteral("number")));
        if (!item)
            return "실패";
        // The pointer's distance from data() is the item's index: for the third item it is 2, and
        // begin() + 2 is erased. The items behind it move up and keep their order, and the pointer
        // must not be used afterwards.
        menu.items.erase(menu.items.begin() + (item - menu.items.data()));
        return "성공";
    });
}

} // namespace shop
