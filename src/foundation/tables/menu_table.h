#pragma once

#include "foundation/service/loaded.h"

#include <QByteArrayView>
#include <QString>
#include <QVector>

#include <array>

namespace tn {

class ShopSession;

// One menu item: 43 text cells addressed by number, as every menu window reads them.
inline constexpr int kMenuColumnCount = 43;
using MenuRecord = std::array<QString, kMenuColumnCount>;
using MenuTable = QVector<MenuRecord>;

// Column numbers of MenuRecord. Option groups 1 to 5 sit in MenuCol::Add1 + 0 .. + 4.
namespace MenuCol {
enum : int {
    Num = 0,
    Title = 1,
    Price = 2,
    Category = 3,
    Type = 4,
    MenuMin = 5,
    Discount = 6,
    Saving = 7,
    Round = 8,
    Add1 = 9,
    Add5 = 13,
    MaxYN = 14,
    MaxCount = 15,
    SoldOutYNCopy = 16,
    SoldOutStartCopy = 17,
    SoldOutEndCopy = 18,
    InfoText1 = 19,
    InfoText2 = 20,
    SoldOutYN = 21,
    SoldOutTakeout = 22,
    SoldOutReservation = 23,
    SoldOutWaiting = 24,
    SoldOutDelivery = 25,
    SoldOutStart = 26,
    SoldOutStartHour = 27,
    SoldOutStartMinute = 28,
    SoldOutEnd = 29,
    SoldOutEndHour = 30,
    SoldOutEndMinute = 31,
    PrintText = 32,
    HallCheck = 33,
    TakeoutMenuYN = 34,
    ReservationMenuYN = 35,
    WaitMenuYN = 36,
    DeliveryMenuYN = 37,
    TaxCheck = 38,
    PosCategoryNumber = 39,
    PosItemNumber = 40,
    QRMenuYN = 41,
    SoldOutQR = 42,
};
}

// The answer tag each column is read from (columns 16 to 18 repeat the tags of 21, 26 and 29).
const std::array<QByteArrayView, kMenuColumnCount>& menuAnswerTags();

// One option group from its wire form (<yn>, <nooption>, <field>, <mincount>, then <subtitle> and
// <subprice> per option) into the in-memory form: flag ◈ title ◈ minimum ◈ name1 ◈ price1 ◈ ...
// "" for a group not in use ("없어"), without <yn>, or without any option.
QString OptionGroupText(const QString& optionGroupXml);

// Reads the records of a "/Admin/menuloading1.php" answer's UTF-8 into a table as Read_메뉴 stores it.
// Rows follow the answer; a record left out for the category "분류없음" leaves an all-empty row at
// the end, so the table has one row per record.
// A token missing from a record gives "" (an option group slot: none), never the value of the
// record before.
MenuTable readMenuAnswer(QByteArrayView answer);

// Posts "/Admin/menuloading1.php" with the session's login and the category ("전체" for all) and
// rebuilds the session's 메뉴목록 whole. Loaded when the answer came back and was read (also
// without records). The reason when it did not come back (ServiceAnswer::listLoaded()) or after
// an unexpected error: 메뉴목록 then keeps the table it held, so that no window takes a failed
// load for an empty menu.
Loaded<void> Read_메뉴(ShopSession& session, const QString& category);

// What the menu windows say when the menu table did not come back.
inline const QString kMenuNotLoaded = QStringLiteral("메뉴를 불러오지 못했습니다.");

// The first row of menu whose item number equals num exactly; -1 when there is none.
int menuRowOf(const MenuTable& menu, const QString& num);

} // namespace tn
