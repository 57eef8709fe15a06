#pragma once

// The windows and requests of other folders that the catalogue page (frm메뉴설정) opens from
// its buttons 3, 4, 5 and 13. Whoever creates the page hands them to it (setDialogs). A creator
// builds its dialog ready for its first activation, with the values named below and the page's
// session where it reads or sends the shop; the page shows it modally over its darkened
// snapshot, deletes it after it closes and then refetches what the dialog may have changed. The
// program wires every creator; one left unwired opens nothing.

#include <QString>

#include <array>
#include <functional>

class QDialog;
class QWidget;

namespace tn {
class ShopSession;
}

namespace tn::catalogue {

// What the option group editor receives and hands back: its creator sees that the values hold
// the editor's result by the time it has closed.
struct OptionEditorValues
{
    std::array<QString, 5> 옵션그룹;  // in: the item's groups (OptionGroupText or ""); out: the edited ones
    int 옵션결과 = 0;                 // out: 1 applied, 0 closed without applying
};

struct CatalogueDialogs
{
    // Button 3, frm메뉴설정_대분류. Afterwards the page fetches the categories and the menu.
    std::function<QDialog*(QWidget* parent, ShopSession& session)> createCategoryEditor;
    // Button 4, frm메뉴설정_옵션메뉴, with 옵션그룹1 .. 옵션그룹5 from values. Afterwards the page
    // takes values back, rebuilds its option grid and, on 옵션결과 1, saves the item.
    std::function<QDialog*(QWidget* parent, OptionEditorValues& values)> createOptionEditor;
    // Button 5, frm메뉴설정_순서변경, with 순서변경대분류 = the selected category's name.
    // Afterwards the page fetches the menu and selects that category again.
    std::function<QDialog*(QWidget* parent, ShopSession& session, const QString& 순서변경대분류)> createItemOrder;
    // Button 13, 대분류프린터_설정: sets the printers of the selected category (its number, the
    // Tag of sspMenuTitle, "" when the selected button holds none, and its name) to the three
    // texts of 대분류프린터(0..2). It asks first, shows its own messages and returns true when the
    // service took them or may have; the page then fetches the menu and selects the category again.
    std::function<bool(QWidget* parent, ShopSession& session, const QString& categoryNumber,
                       const QString& categoryName, const std::array<QString, 3>& printers)>
        setCategoryPrinters;
};

} // namespace tn::catalogue
