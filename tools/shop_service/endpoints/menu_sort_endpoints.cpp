// The order windows' requests: "tests" lists "<change1>" key "</change1><change2>" position
// "</change2>" pairs, and the service puts the named categories (by name, as the program lists
// them) or items (by number) in the order of their positions. Those not named keep their places;
// one unknown key refuses the whole request and changes nothing.
#include "shop_service/account.h"
#include "shop_service/menu.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace shop {

namespace {

struct OrderPair
{
    QString key;
    long long position = 0;
};

// The pairs of a "tests" value in the order they came; nothing when the list is malformed.
std::optional<std::vector<OrderPair>> readOrderList(const QString& list)
{
    const QString open1 = QStringLiteral("<change1>"), close1 = QStringLiteral("</change1>");
    const QString open2 = QStringLiteral("<change2>"), close2 = QStringLiteral("</change2>");
    std::vector<OrderPair> pairs;
    qsizetype at = 0;
    while (at < list.size()) {
        if (!list.mid(at).startsWith(open1))
            return std::nullopt;
        const qsizetype keyEnd = list.indexOf(close1, at + open1.size());
        if (keyEnd < 0 || list.mid(keyEnd + close1.size(), open2.size()) != open2)
            return std::nullopt;
        const qsizetype posStart = keyEnd + close1.size() + open2.size();
        const qsizetype posEnd = list.indexOf(close2, posStart);
        if (posEnd < 0)
            return std::nullopt;
        bool ok = false;
        const long long position = list.mid(posStart, posEnd - posStart).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        pairs.push_back({list.mid(at + open1.size(), keyEnd - at - open1.size()), position});
        at = posEnd + close2.size();
    }
    return pairs;
}

// A stored name as the program lists it: the program's token escaping read back, with an "&"
// that was sent coming back full-width.
QString listedName(QString stored)
{
    stored.replace(QStringLiteral("ddee!!"), QStringLiteral("%"));
    stored.replace(QStringLiteral("ccdd!!"), QStringLiteral("+"));
    stored.replace(QStringLiteral("플랏뚜ㅋ"), QStringLiteral("+"));
    stored.replace(QStringLiteral("!123!"), QStringLiteral("＆"));
    stored.replace(QStringLiteral("!줄바꿈!"), QStringLiteral("\r\n"));
    stored.replace(QStringLiteral("!줄!"), QStringLiteral("\r\n"));
    return stored;
}

// Puts the entries named in pairs (keyOf gives an entry's key) into the order of their
// positions, in the places the named entries held. False, changing nothing, when a key names no
// entry or names one twice.
template <typename T, typename KeyOf>
bool reorder(std::vector<T>& entries, const std::vector<OrderPair>& pairs, KeyOf keyOf)
{
    std::vector<size_t> places;
    std::vector<std::pair<long long, size_t>> named;  // position, entry index
    for (const OrderPair& pair : pairs) {
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const T& e) { return keyOf(e) == pair.key; });
        if (it == entries.end())
            return false;
        const size_t index = size_t(it - entries.begin());
        if (std::find(places.begin(), places.end(), index) != places.end())
            return false;
        places.push_back(index);
        named.emplace_back(pair.position, index);
    }
    std::sort(places.begin(), places.end());
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> moved;
    moved.reserve(named.size());
    for (const auto& entry : named)
        moved.push_back(entries[entry.second]);
    for (size_t i = 0; i < places.size(); ++i)
        entries[places[i]] = moved[i];
    return true;
}

} // namespace

void registerMenuSortEndpoints(ShopService& service)
{
    service.on("/Admin/categorysortedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const auto pairs = readOrderList(request.field(QStringLiteral("tests")));
        if (!pairs)
            return "실패";
        auto& categories = service.state<MenuState>().categories;
        return reorder(categories, *pairs, [](const MenuCategory& c) { return listedName(c.name); }) ? "성공" : "실패";
    });
    service.on("/Admin/menusortedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const auto pairs = readOrderList(request.field(QStringLiteral("tests")));
        if (!pairs)
            return "실패";
        auto& items = service.state<MenuState>().items;
        return reorder(items, *pairs, [](const MenuItem& item) { return QString::number(item.num); }) ? "성공" : "실패";
    });
}

} // namespace shop
