#pragma once

// The wire form of one menu item as the catalogue page writes it: the 40 pairs of
// "/Admin/menuadd.php" and "/Admin/menuaddedit.php", the short body of
// "/Admin/menuadddelete.php", the texts each pair is built from, and the three requests.

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace tn {
struct LoginValues;
}

namespace tn::catalogue {

// What the item form holds at the moment of a request (check boxes as ticked or not).
struct ItemFormValues
{
    QString AN;
    bool 인분 = false;
    QString 상품명;
    QString 가격;
    QString 대분류;
    std::array<QString, 5> 옵션그룹;
    bool 할인적용 = false;
    bool 적립적용 = false;
    bool 고객요청 = false;
    int 배지 = 0;
    QString 최소갯수;
    bool 최대수량사용 = false;
    QString 최대수량;
    QString 메뉴구성;
    QString 메뉴설명;  // as the text box holds it, lines broken by "\n"
    bool 면세 = false;
    bool 포장주문 = false, 예약주문 = false, 웨이팅주문 = false, 배달주문 = false, QR주문 = false;
    bool 매진사용 = false;
    bool 포장매진 = false, 예약매진 = false, 웨이팅매진 = false, 배달매진 = false, QR매진 = false;
    std::array<QDate, 2> 매진일;
    std::array<int, 2> 매진시{};
    std::array<int, 2> 매진분{};
    std::array<QString, 3> 프린터;
};

// The text of one option group slot (1 to 5) on the wire, before VlmEncodeAA:
// "<menuaddN>없어</menuaddN>" for an empty slot. Nothing for a group that cannot be sent (fewer
// than three fields, or an option name without a price).
std::optional<QString> OptionGroupXml(int slot, const QString& optionGroupText);

// "yyyy-MM-dd HH:mm:00" of a sold-out start or end: the hour index and the minute index times 10.
QString soldOutDateText(const QDate& date, int hourIndex, int minuteIndex);

// The moment of a sold-out start or end, from the same lists.
QDateTime soldOutMoment(const QDate& date, int hourIndex, int minuteIndex);

// The three printer names, trimmed, joined by ";".
QString printText(const std::array<QString, 3>& printers);

// The number sent for maxCount: the typed one when the maximum applies, else no limit.
QString maxCountText(bool used, const QString& typed);

// Which typed number would be sent as 0 because its digits do not fit ("가격", "최소갯수" or
// "최대수량" when used), or nothing.
std::optional<QString> numberTooLarge(const ItemFormValues& values);

// Whether the typed price is a whole number of 0 or more: digits, thousands separators and a
// "원" behind them ("12,000원"). An empty box is the new item's price, 0.
bool priceIsWholeNumber(const QString& typed);

// Which typed count is no whole number of 0 or more and would be sent as some other number
// ("최소갯수", or "최대수량" when used), or nothing. Blanks around it and an empty box are fine.
std::optional<QString> countNotANumber(const ItemFormValues& values);

// The body of the register (withNumber false) or modify request with the shop's account;
// nothing when an option group cannot be sent (error then says which).
std::optional<FormBody> itemRequestBody(const LoginValues& login, const ItemFormValues& values, bool withNumber,
                                        QString* error = nullptr);

FormBody deleteRequestBody(const LoginValues& login, const QString& number);

// The three requests of the item form, each logged on "_WinHttp_3" under its procedure's name.
enum class ItemRequest
{
    Register, // Save_메뉴등록: "/Admin/menuadd.php"
    Modify,   // Save_메뉴수정: "/Admin/menuaddedit.php"
    Delete,   // Save_메뉴삭제: "/Admin/menuadddelete.php"
};
// Sends the body to the service of login; done only for a 200 answer holding "성공".
WriteOutcome postItemRequest(const LoginValues& login, ItemRequest request, const FormBody& body);

} // namespace tn::catalogue
