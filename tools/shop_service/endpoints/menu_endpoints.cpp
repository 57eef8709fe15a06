/*
 * Keeps the shop's menu in memory and answers the requests that list it and edit its categories.
 * MenuState::fromSeed builds the state from the seed, and the handlers reach it through
 * service.state, so an edit shows in the next listing. An item holds its fields as a map from tag
 * to text and belongs to a category by that category's name, not its number, which is why renaming
 * or deleting a category must also go through moveItems. menuRecord and categoryRecord turn the
 * state into marker text. Each handler checks the shop login before it touches the menu.
 */
#include "shop_service/menu.h"

#include "shop_service/account.h"

#include <QJsonArray>

#include <algorithm>

namespace shop {

namespace {

// The category name items are given when their own category is deleted. categoryAdd refuses it as
// a new name.
const QString kNoCategory = QStringLiteral("분류없음");

// The wire form of one option group of the seed:
// {"required": "Y", "title": "맵기", "min": "1", "choices": [["순한맛", "0"], ["매운맛", "500"]]}
QString optionGroupFromSeed(int slot, const QJsonObject& group)
{
    // The slot is part of the tag itself, so the group for slot 2 stands between <menuadd2> and
    // </menuadd2>.
    const QString tag = QStringLiteral("menuadd") + QString::number(slot);
    // The fallbacks "N" and "0" also apply when the seed holds something other than a string: a
    // "min" written as the number 1 comes out as "0", so it has to be written "1".
    QString xml = QLatin1Char('<') + tag + QStringLiteral("><yn>Y</yn><nooption>")
        + group.value(QStringLiteral("required")).toString(QStringLiteral("N")) + QStringLiteral("</nooption><field>")
        + group.value(QStringLiteral("title")).toString() + QStringLiteral("</field><mincount>")
        + group.value(QStringLiteral("min")).toString(QStringLiteral("0")) + QStringLiteral("</mincount>");
    // A group without choices adds nothing here. In a choice with one entry, at(1) is undefined
    // and gives an empty subprice.
    for (const QJsonValue& choice : group.value(QStringLiteral("choices")).toArray()) {
        const QJsonArray pair = choice.toArray();
        xml += QStringLiteral("<subtitle>") + pair.at(0).toString() + QStringLiteral("</subtitle><subprice>")
            + pair.at(1).toString() + QStringLiteral("</subprice>");
    }
    return xml + QStringLiteral("</") + tag + QLatin1Char('>');
}

// Lets a seed write a value as a number or as text: 5000 and "5000" both give "5000". A number
// with a fraction gives "0", and a value that is neither number nor string gives empty text.
QString seedText(const QJsonValue& value)
{
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

} // namespace

// Looks the tag up with find because operator[] would insert it and cannot be used on a const
// item. A tag that is absent and one stored empty look the same to the caller.
QString MenuItem::value(const QString& tag) const
{
    const auto it = values.find(tag);
    return it == values.end() ? QString() : it->second;
}

// The tags of an item record, in the order menuRecord writes them. A value stored under a tag that
// is not listed here stays in the item but does not reach the record.
const std::vector<QString>& menuRecordTags()
{
    static const std::vector<QString> tags = {
        QStringLiteral("num"), QStringLiteral("title"), QStringLiteral("price"), QStringLiteral("category"),
        QStringLiteral("type"), QStringLiteral("menumin"), QStringLiteral("discountt"), QStringLiteral("saving"),
        QStringLiteral("round"), QStringLiteral("add1"), QStringLiteral("add2"), QStringLiteral("add3"),
        QStringLiteral("add4"), QStringLiteral("add5"), QStringLiteral("maxYN"), QStringLiteral("maxCount"),
        QStringLiteral("soldoutYN"), QStringLiteral("SOregdate1"), QStringLiteral("SOregdate2"),
        QStringLiteral("infotext1"), QStringLiteral("infotext2"), QStringLiteral("soldoutTO"),
        QStringLiteral("soldoutZZim"), QStringLiteral("soldoutWait"), QStringLiteral("soldoutDelivery"),
        QStringLiteral("SOregdate1num"), QStringLiteral("SOregdate1num2"), QStringLiteral("SOregdate2num"),
        QStringLiteral("SOregdate2num2"), QStringLiteral("printtext"), QStringLiteral("hallcheck"),
        QStringLiteral("TOMenuYN"), QStringLiteral("ZZimMenuYN"), QStringLiteral("WaitMenuYN"),
        QStringLiteral("DeliveryMenuYN"), QStringLiteral("taxcheck"), QStringLiteral("poscategorynumber"),
        QStringLiteral("positemnumber"), QStringLiteral("QRMenuYN"), QStringLiteral("soldoutQR"),
    };
    return tags;
}

// The text an option slot holds while it has no group: slot 3 gives <menuadd3>없어</menuadd3>.
QString unusedOptionGroup(int slot)
{
    const QString tag = QStringLiteral("menuadd") + QString::number(slot);
    return QLatin1Char('<') + tag + QStringLiteral(">없어</") + tag + QLatin1Char('>');
}

// Makes an item with its defaults but does not add it to items; that is the caller's step. The
// number is used up at once, even if the caller drops the item or gives it another number. Title,
// price and category get no default and read as empty until they are stored.
MenuItem MenuState::newItem()
{
    MenuItem item;
    item.num = nextItemNum++;
    const QString no = QStringLiteral("N");
    const QString yes = QStringLiteral("Y");
    item.values = {
        {QStringLiteral("type"), QStringLiteral("단품")}, {QStringLiteral("menumin"), QStringLiteral("1")},
        {QStringLiteral("discountt"), no}, {QStringLiteral("saving"), no}, {QStringLiteral("round"), QStringLiteral("0")},
        {QStringLiteral("maxYN"), no}, {QStringLiteral("maxCount"), QStringLiteral("999999999999999999")},
        {QStringLiteral("soldoutYN"), no}, {QStringLiteral("soldoutTO"), no}, {QStringLiteral("soldoutZZim"), no},
        {QStringLiteral("soldoutWait"), no}, {QStringLiteral("soldoutDelivery"), no}, {QStringLiteral("soldoutQR"), no},
        {QStringLiteral("SOregdate1"), QStringLiteral("2024-01-01 00:00:00")},
        {QStringLiteral("SOregdate2"), QStringLiteral("2024-01-01 00:00:00")},
        {QStringLiteral("SOregdate1num"), QStringLiteral("0")}, {QStringLiteral("SOregdate1num2"), QStringLiteral("0")},
        {QStringLiteral("SOregdate2num"), QStringLiteral("0")}, {QStringLiteral("SOregdate2num2"), QStringLiteral("0")},
        {QStringLiteral("printtext"), QStringLiteral(";;")}, {QStringLiteral("hallcheck"), no},
        {QStringLiteral("TOMenuYN"), yes}, {QStringLiteral("ZZimMenuYN"), yes}, {QStringLiteral("WaitMenuYN"), yes},
        {QStringLiteral("DeliveryMenuYN"), yes}, {QStringLiteral("QRMenuYN"), yes}, {QStringLiteral("taxcheck"), no},
    };
    for (int slot = 1; slot <= 5; ++slot)
        item.values[QStringLiteral("add") + QString::number(slot)] = unusedOptionGroup(slot);
    return item;
}

// Builds the menu from the seed's "menu" object. A missing object or list reads as empty, so a
// seed without a menu gives a state with no categories and no items.
MenuState MenuState::fromSeed(const QJsonObject& seed)
{
    MenuState state;
    const QJsonObject menu = seed.value(QStringLiteral("menu")).toObject();
    for (const QJsonValue& value : menu.value(QStringLiteral("categories")).toArray()) {
        const QJsonObject object = value.toObject();
        MenuCategory category;
        // A category without a number takes the next free one. Since the counter is raised after
        // each entry, one that follows a category numbered 7 gets at least 8.
        category.num = object.value(QStringLiteral("num")).toInteger(state.nextCategoryNum);
        category.name = object.value(QStringLiteral("name")).toString();
        // The key is tested first so that an absent discount or saving leaves the value
        // MenuCategory starts with, rather than empty text.
        if (object.contains(QStringLiteral("discount")))
            category.discount = seedText(object.value(QStringLiteral("discount")));
        if (object.contains(QStringLiteral("saving")))
            category.saving = seedText(object.value(QStringLiteral("saving")));
        category.useYN = object.value(QStringLiteral("useYN")).toString(category.useYN);
        category.foldYN = object.value(QStringLiteral("foldYN")).toString(category.foldYN);
        // Keeps the counter above each number seen so far, in whatever order the seed lists them,
        // so that categoryAdd cannot hand out a number already in use.
        state.nextCategoryNum = std::max(state.nextCategoryNum, category.num + 1);
        state.categories.push_back(category);
    }
    for (const QJsonValue& value : menu.value(QStringLiteral("items")).toArray()) {
        const QJsonObject object = value.toObject();
        // Starting from newItem means the seed needs to name just the fields that differ from the
        // defaults.
        MenuItem item = state.newItem();
        if (object.contains(QStringLiteral("num")))
            item.num = object.value(QStringLiteral("num")).toInteger();
        // Each remaining key is stored as a tag under its own name. "num" is left out because it
        // lives in item.num, and "options" because it is an array that is turned into the add1 to
        // add5 texts below.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != QLatin1String("num") && it.key() != QLatin1String("options"))
                item.values[it.key()] = seedText(it.value());
        }
        const QJsonArray groups = object.value(QStringLiteral("options")).toArray();
        // Slots count from 1 and the array from 0, so slot 1 takes groups.at(0). With two groups,
        // add3 to add5 keep their earlier text; groups after the fifth are ignored. Running after
        // the key loop, this overrides an "add1" written directly in the seed.
        for (int slot = 1; slot <= 5 && slot <= groups.size(); ++slot)
            item.values[QStringLiteral("add") + QString::number(slot)] = optionGroupFromSeed(slot, groups.at(slot - 1).toObject());
        // newItem has already advanced the counter, and max never lowers it: with the counter at
        // 6, a seeded number 3 leaves it at 6, while 20 raises it to 21.
        state.nextItemNum = std::max(state.nextItemNum, item.num + 1);
        state.items.push_back(item);
    }
    return state;
}

// Compares the whole name exactly and returns null when none matches. The pointer leads into the
// categories vector, so it must not be used after a category is added or erased.
MenuCategory* MenuState::findCategory(const QString& name)
{
    for (MenuCategory& category : categories) {
        if (category.name == name)
            return &category;
    }
    return nullptr;
}

// Rewrites the category text of the matching items and leaves the categories list alone; the
// callers change that themselves.
void MenuState::moveItems(const QString& fromCategory, const QString& toCategory)
{
    for (MenuItem& item : items) {
        if (item.value(QStringLiteral("category")) == fromCategory)
            item.values[QStringLiteral("category")] = toCategory;
    }
}

std::string menuRecord(const MenuItem& item)
{
    // The number comes from item.num, since the value map does not hold it; the loop therefore
    // skips "num", which would otherwise be written a second time and empty. Tags the item has no
    // value for are still written, with empty text.
    std::string record = "<menuvlr>" + token("num", item.num);
    for (const QString& tag : menuRecordTags()) {
        if (tag != QLatin1String("num"))
            record += token(tag.toStdString(), item.value(tag));
    }
    return record + "</menuvlr>";
}

std::string categoryRecord(const MenuCategory& category)
{
    // The use flag stands after a blank: the program looks for " YN[" so foldYN[ is never it.
    return "<menuvlr>" + token("num", category.num) + token("category", category.name)
        + token("discount", category.discount) + token("saving", category.saving) + " " + token("YN", category.useYN)
        + token("foldYN", category.foldYN) + "</menuvlr>";
}

void registerMenuEndpoints(ShopService& service)
{
    service.on("/Admin/menuloading1.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const QString category = request.field(QStringLiteral("category"));
        std::string answer;
        for (const MenuItem& item : service.state<MenuState>().items) {
            // "전체" asks for the items of all categories. A name no item bears gives an empty
            // answer, not "실패".
            if (category == QStringLiteral("전체") || item.value(QStringLiteral("category")) == category)
                answer += menuRecord(item);
        }
        return answer;
    });
    service.on("/Admin/categoryloading.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        std::string answer;
        for (const MenuCategory& category : service.state<MenuState>().categories)
            answer += categoryRecord(category);
        return answer;
    });
    service.on("/Admin/categoryAdd.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        MenuState& menu = service.state<MenuState>();
        const QString name = request.field(QStringLiteral("categoryt"));
        // trimmed() serves just this test, to refuse names made of blanks; the name is compared
        // and stored as it was sent.
        if (name.trimmed().isEmpty() || name == kNoCategory)
            return "실패";
        // Names have to stay unique because items refer to their category by name alone.
        if (menu.findCategory(name))
            return "이미 등록된 분류입니다";
        MenuCategory category;
        category.num = menu.nextCategoryNum++;
        category.name = name;
        menu.categories.push_back(category);
        return "성공";
    });
    service.on("/Admin/categoryedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        MenuState& menu = service.state<MenuState>();
        MenuCategory* category = menu.findCategory(request.field(QStringLiteral("categoryt")));
        const QString newName = request.field(QStringLiteral("categoryt2"));
        if (!category || newName.trimmed().isEmpty())
            return "실패";
        // Finding the category itself is no clash, so an edit that keeps the name and changes only
        // the discount goes through.
        const MenuCategory* clash = menu.findCategory(newName);
        if (clash && clash != category)
            return "이미 등록된 분류입니다";
        // The items must move before the name is overwritten: moveItems takes the old name by
        // reference from category->name, and after the assignment it would look for the new one
        // and leave the items behind.
        menu.moveItems(category->name, newName);
        category->name = newName;
        category->discount = request.field(QStringLiteral("discount"));
        category->saving = request.field(QStringLiteral("saving"));
        category->foldYN = request.field(QStringLiteral("foldYN"));
        return "성공";
    });
    service.on("/Admin/categorydelete.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        MenuState& menu = service.state<MenuState>();
        const QString name = request.field(QStringLiteral("categoryt"));
        // Searches for an iterator instead of calling findCategory because erase needs one.
        const auto it = std::find_if(menu.categories.begin(), menu.categories.end(),
                                     [&](const MenuCategory& category) { return category.name == name; });
        if (it == menu.categories.end())
            return "실패";
        menu.categories.erase(it);
        // The items outlive their category and go to kNoCategory. name is the handler's own copy,
        // so it is still valid after the erase.
        menu.moveItems(name, kNoCategory);
        return "성공";
    });
}

} // namespace shop
