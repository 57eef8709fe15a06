/*
 * Fetches the pad's menu as marked-up text and reads it into categories and items. menuloading3
 * returns the raw answer; Parsing passes it to readPadMenu and replaces the caller's menu only
 * after a complete read. The reader works on views into the answer and copies a field out as it is
 * stored, so the result does not depend on the answer's lifetime. The separate menu table supplies
 * the number of option groups for an item.
 */
#include "menu_pad/pad_menu.h"

#include "foundation/text/conversions.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/tables/shared_loaders.h"

#include <QHash>

#include <array>
#include <optional>

namespace tn::pad {

namespace {

constexpr QStringView kListOpen = u"<menuvlr>";
constexpr QStringView kListClose = u"</menuvlr>";
constexpr QStringView kCategoryOpen = u"<mainmenuname>";
constexpr QStringView kCategoryClose = u"</mainmenuname>";
constexpr QStringView kItemOpen = u"<submenuname>";
constexpr QStringView kItemClose = u"</submenuname>";
constexpr QStringView kPrice = u" !!!!";
constexpr QStringView kNumber = u" !2!!!";
// The leading space belongs to a marker. The whole set serves to check that a record is complete,
// though readItem takes values from two of them.
constexpr std::array<QStringView, 6> kOpeningMarkers = {u" !!!!", u" !1!!!", u" !2!!!", u" !3!!!", u" !4!!!", u" !5!!!"};

QString decoded(QStringView text)
{
    return VlmDecodeAA(text.trimmed().toString());
}

// Refuses a record that lacks an opening marker. A missing end marker is not tested here: where
// textBetween yields no value, the field becomes empty and the item is kept.
std::optional<PadMenuItem> readItem(QStringView record)
{
    if (!record.contains(kItemOpen))
        return std::nullopt;
    for (QStringView marker : kOpeningMarkers) {
        if (!record.contains(marker))
            return std::nullopt;
    }
    PadMenuItem item;
    item.name = decoded(textBetween(record, kItemOpen, kPrice).value_or(QStringView()));
    item.price = textBetween(record, kPrice, u"@@@@").value_or(QStringView()).trimmed().toString();
    item.num = textBetween(record, kNumber, u"@2@@@").value_or(QStringView()).trimmed().toString();
    return item;
}

} // namespace

std::optional<PadMenu> readPadMenu(const QString& answer, const MenuTable& menu)
{
    const qsizetype open = answer.indexOf(kListOpen);
    // The last closing tag is taken, so the list reaches as far as the answer allows. One standing
    // before the opening tag is caught below, where the length would be negative.
    const qsizetype close = answer.lastIndexOf(kListClose);
    if (open < 0 || close < 0)
        return std::nullopt;
    const qsizetype start = open + kListOpen.size();
    if (close < start)
        return std::nullopt;
    const QStringView list = QStringView(answer).mid(start, close - start);
    qsizetype pos = list.indexOf(kCategoryOpen);
    if (pos < 0)
        return std::nullopt;

    // The first row of each item number, so that counting the groups of 2,000 items stays one
    // pass; walking backwards leaves the first row of a number in the table.
    QHash<QString, int> rows;
    rows.reserve(menu.size());
    for (int row = int(menu.size()) - 1; row >= 0; --row)
        rows.insert(menu[row][MenuCol::Num], row);
    PadMenu read;
    while (pos >= 0) {
        const qsizetype blockStart = pos + kCategoryOpen.size();
        const qsizetype next = list.indexOf(kCategoryOpen, blockStart);
        // A length of -1 means up to the end, which is how the last category gets its block.
        const QStringView block = list.mid(blockStart, next < 0 ? -1 : next - blockStart);
        // Advanced before the body is read, so that the continue below cannot visit the same
        // category again.
        pos = next;
        const qsizetype nameEnd = block.indexOf(kCategoryClose);
        const QString name = decoded(nameEnd < 0 ? block : block.left(nameEnd));
        read.MainMenuList.append(name);
        // Without a closing tag the whole block has served as the name, and the category is listed
        // without items.
        if (nameEnd < 0)
            continue;
        QStringView rest = block.mid(nameEnd + kCategoryClose.size());
        // Cuts one record per closing tag off the front of rest; text after the last closing tag
        // is ignored. A single unreadable record gives up the entire menu, so no partial list is
        // returned.
        for (qsizetype end = rest.indexOf(kItemClose); end >= 0; end = rest.indexOf(kItemClose)) {
            auto item = readItem(rest.left(end));
            if (!item)
                return std::nullopt;
            item->category = name;
            const auto row = rows.constFind(item->num);
            int groups = 0;
            // The number must equal the table's text exactly. An item the table does not know is
            // kept, with a count of "0".
            if (row != rows.constEnd()) {
                for (int col = MenuCol::Add1; col <= MenuCol::Add5; ++col)
                    groups += menu[*row][col].isEmpty() ? 0 : 1;
            }
            item->optionCount = QString::number(groups);
            read.SubMenuList.append(*item);
            rest = rest.mid(end + kItemClose.size());
        }
    }
    return read;
}

bool Parsing(const QString& answer, const MenuTable& menu, PadMenu& padMenu)
{
    // Read into a local first, since padMenu may be the menu in use and must survive a failure.
    std::optional<PadMenu> read = readPadMenu(answer, menu);
    if (!read)
        return false;
    padMenu = std::move(*read);
    return true;
}

Loaded<QString> menuloading3(const LoginValues& login)
{
    const QString procedure = QStringLiteral("menuloading3");
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("checktypes"), QString());
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/shop/menuloading3.php"), body);
    // Looks for the opening tag only; whether the list is closed and readable is decided later by
    // readPadMenu.
    if (const Loaded<void> came = answer.loaded({}, answer.text.contains(u"<menuvlr>")); !came)
        return notLoaded(procedure, came.error());
    return answer.text;
}

QString priceCaption(const QString& price)
{
    return formatCount(CLngEx(price)) + QStringLiteral("원");
}

} // namespace tn::pad
