#pragma once

#include "foundation/service/loaded.h"
#include "foundation/tables/menu_table.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace tn {
struct LoginValues;
}

namespace tn::pad {

// One item of the pad's menu answer, in answer order.
struct PadMenuItem
{
    QString category;
    QString name;
    QString price;       // as received; shown through "#,##0"
    QString num;         // the key into 메뉴목록 and the photo's file name
    QString optionCount; // "0" to "5": the item's option groups in 메뉴목록

    bool operator==(const PadMenuItem&) const = default;
};

// The categories and the items of a menu answer, in answer order.
struct PadMenu
{
    QStringList MainMenuList;
    QVector<PadMenuItem> SubMenuList;
};

// Reads a "/shop/menuloading3.php" answer (PadMenuAnswer). Nothing when it holds no list, no
// category, or one item record lacks a marker. Option-group counts come from menu.
std::optional<PadMenu> readPadMenu(const QString& answer, const MenuTable& menu);

// readPadMenu into padMenu, the counts taken from menu (the session's 메뉴목록). False, and
// padMenu untouched, when the answer cannot be read whole.
bool Parsing(const QString& answer, const MenuTable& menu, PadMenu& padMenu);

// Posts "/shop/menuloading3.php" (checktypes always empty) and logs it on "_WinHttp". The answer
// when it came back holding its list ("<menuvlr>"); the reason when it did not.
Loaded<QString> menuloading3(const LoginValues& login);

// "12,500원" for "12500".
QString priceCaption(const QString& price);

} // namespace tn::pad
