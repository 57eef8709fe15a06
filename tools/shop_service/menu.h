#pragma once

#include "shop_service/shop_service.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace shop {

// One category as the service keeps it. Names are kept in the escaped form the program sends
// (VlmEncodeAA) and answered back unchanged.
struct MenuCategory
{
    long long num = 0;
    QString name;
    QString discount = QStringLiteral("0");
    QString saving = QStringLiteral("0");
    QString useYN = QStringLiteral("Y");
    QString foldYN = QStringLiteral("N");
    QString printers = QStringLiteral(";;");
};

// One menu item: its values by answer tag ("title", "price", "add1", ...), as sent.
struct MenuItem
{
    long long num = 0;
    std::map<QString, QString> values;

    QString value(const QString& tag) const;
};

// The shop's menu: categories and items in display order.
struct MenuState
{
    std::vector<MenuCategory> categories;
    std::vector<MenuItem> items;
    long long nextCategoryNum = 1;
    long long nextItemNum = 1;

    static MenuState fromSeed(const QJsonObject& seed);

    MenuCategory* findCategory(const QString& name);
    // A new item with every tag at the value a fresh item has on the service.
    MenuItem newItem();
    // Renames the category of every item in it (a deleted category's items go to "분류없음").
    void moveItems(const QString& fromCategory, const QString& toCategory);
};

// The answer tags of a menu record in the order the service writes them. "num" comes first:
// the reader takes the first "num[", which "SOregdate1num[" also holds.
const std::vector<QString>& menuRecordTags();

// "<menuadd1>없어</menuadd1>" and its like for slots 1 to 5.
QString unusedOptionGroup(int slot);

// One record of "/Admin/menuloading1.php" and of "/Admin/categoryloading.php".
std::string menuRecord(const MenuItem& item);
std::string categoryRecord(const MenuCategory& category);

} // namespace shop
