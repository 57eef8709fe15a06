// The touch menu pad's menu: "/shop/menuloading3.php" answers the shop's menu grouped by
// category, in the marker form the pad reads, from the same in-memory menu as the catalogue, so
// that a menu change shows at the pad's next opening.
#include "shop_service/account.h"
#include "shop_service/menu.h"

namespace shop {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// One item record: name, then the price after " !!!!" and five numbered segments (the category,
// the item's number, its composition text, its kind and its description), closed by
// "</submenuname>".
std::string padItemRecord(const MenuItem& item)
{
    return "<submenuname>" + utf8(item.value(QStringLiteral("title"))) + " !!!!" + utf8(item.value(QStringLiteral("price")))
        + "@@@@ !1!!!" + utf8(item.value(QStringLiteral("category"))) + "@1@@@ !2!!!" + std::to_string(item.num)
        + "@2@@@ !3!!!" + utf8(item.value(QStringLiteral("infotext1"))) + "@3@@@ !4!!!"
        + utf8(item.value(QStringLiteral("type"))) + "@4@@@ !5!!!" + utf8(item.value(QStringLiteral("infotext2")))
        + "@5@@@</submenuname>";
}

} // namespace

void registerPadEndpoints(ShopService& service)
{
    service.on("/shop/menuloading3.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const MenuState& menu = service.state<MenuState>();
        std::string answer = "<menuvlr>";
        for (const MenuCategory& category : menu.categories) {
            answer += "<mainmenuname>" + utf8(category.name) + "</mainmenuname>";
            for (const MenuItem& item : menu.items) {
                if (item.value(QStringLiteral("category")) == category.name)
                    answer += padItemRecord(item);
            }
        }
        return answer + "</menuvlr>";
    });
}

} // namespace shop
