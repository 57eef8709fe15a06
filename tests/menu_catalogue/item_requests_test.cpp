/*
 * Checks, without a service, how form values become the text of an item request. Small converters
 * each produce one value: the option group XML, the sold-out date, the printer text and the
 * maximum count. numberTooLarge() names the field whose number does not fit, and itemRequestBody()
 * joins the values into an ordered body, or returns none if an option group cannot be converted.
 */
#include "menu_catalogue/item_requests.h"

#include "foundation/settings/app_state.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::catalogue;

TEST(ItemRequests, OptionGroupXml)
{
    // The first argument becomes the number in the tag, and an empty group is sent as 없어, not left
    // out.
    EXPECT_EQ(OptionGroupXml(2, QString()), QStringLiteral("<menuadd2>없어</menuadd2>"));
    // yn is Y for a group that exists, while the group's own flag, here N, goes into nooption.
    // Spaces around the title are removed.
    EXPECT_EQ(OptionGroupXml(1, QStringLiteral("N◈사이즈◈0◈ 곱빼기 ◈500")),
              QStringLiteral("<menuadd1><yn>Y</yn><nooption>N</nooption><field>사이즈</field><mincount>0</mincount>"
                             "<subtitle>곱빼기</subtitle><subprice>500</subprice></menuadd1>"));
    // Titles and prices are trimmed, but the group name keeps its spaces. Each pair adds one
    // subtitle and one subprice, in order.
    EXPECT_EQ(OptionGroupXml(5, QStringLiteral("Y◈ 맵기 ◈1◈순한맛◈ 0 ◈매운맛◈1500")),
              QStringLiteral("<menuadd5><yn>Y</yn><nooption>Y</nooption><field> 맵기 </field><mincount>1</mincount>"
                             "<subtitle>순한맛</subtitle><subprice>0</subprice><subtitle>매운맛</subtitle>"
                             "<subprice>1500</subprice></menuadd5>"));
    // Groups that cannot be sent.
    EXPECT_EQ(OptionGroupXml(1, QStringLiteral("Y◈맵기")), std::nullopt);
    // A title without its price is an incomplete pair, so the whole group is rejected and not sent
    // in part.
    EXPECT_EQ(OptionGroupXml(1, QStringLiteral("Y◈맵기◈1◈순한맛")), std::nullopt);
}

TEST(ItemRequests, DatePrintersAndLimits)
{
    // The minute is an index in tens: 3 becomes 30, while the hour 9 is used as it is and padded
    // to 09.
    EXPECT_EQ(soldOutDateText(QDate(2024, 5, 1), 9, 3), QStringLiteral("2024-05-01 09:30:00"));
    EXPECT_EQ(soldOutDateText(QDate(2024, 12, 31), 23, 5), QStringLiteral("2024-12-31 23:50:00"));
    EXPECT_EQ(soldOutDateText(QDate(2024, 1, 2), 0, 0), QStringLiteral("2024-01-02 00:00:00"));
    // Empty slots keep their semicolons, so a name stays in its place: 주방 in the second slot reads
    // ";주방;". Spaces inside a name survive.
    EXPECT_EQ(printText({QString(), QStringLiteral(" 주방 "), QString()}), QStringLiteral(";주방;"));
    EXPECT_EQ(printText({}), QStringLiteral(";;"));
    EXPECT_EQ(printText({QStringLiteral("주방 1"), QStringLiteral("바"), QString()}), QStringLiteral("주방 1;바;"));
    // With the limit off, the typed 5 is ignored and a fixed huge count is sent in its place.
    EXPECT_EQ(maxCountText(false, QStringLiteral("5")), QStringLiteral("999999999999999999"));
    EXPECT_EQ(maxCountText(true, QStringLiteral("5")), QStringLiteral("5"));

    ItemFormValues values;
    values.가격 = QStringLiteral("12,000원");
    values.최소갯수 = QStringLiteral("1");
    EXPECT_EQ(numberTooLarge(values), std::nullopt);
    // Separators are dropped before the size is checked, so this reads as 3000000000 and is
    // rejected, while "12,000원" reads as 12000 and passes.
    values.가격 = QStringLiteral("3,000,000,000");
    EXPECT_EQ(numberTooLarge(values), QStringLiteral("가격"));
    values.가격 = QStringLiteral("가격 미정");  // no digits: 0, as always
    EXPECT_EQ(numberTooLarge(values), std::nullopt);
    // The price is acceptable again by now, so the name returned must come from this field.
    values.최소갯수 = QStringLiteral("99999999999");
    EXPECT_EQ(numberTooLarge(values), QStringLiteral("최소갯수"));
    values.최소갯수 = QStringLiteral("2");
    values.최대수량 = QStringLiteral("99999999999");
    EXPECT_EQ(numberTooLarge(values), std::nullopt);  // not used: not sent
    values.최대수량사용 = true;
    EXPECT_EQ(numberTooLarge(values), QStringLiteral("최대수량"));
}

TEST(ItemRequests, TheBodyHoldsThePairsInOrder)
{
    LoginValues login;
    login.LoginID = QStringLiteral("demo");
    login.LoginPW = QStringLiteral("pw");
    ItemFormValues v;
    v.AN = QStringLiteral("17");
    v.상품명 = QStringLiteral("A&B 100%");
    v.가격 = QStringLiteral("12,000원");
    v.대분류 = QStringLiteral("국수");
    v.최소갯수 = QStringLiteral("3");
    v.메뉴설명 = QStringLiteral("첫 줄\n둘째 줄");
    v.매진일 = {QDate(2024, 5, 1), QDate(2024, 5, 2)};
    v.매진시 = {9, 0};
    v.매진분 = {3, 0};
    v.옵션그룹[1] = QStringLiteral("N◈추가◈0◈달걀◈500");
    v.포장주문 = true;
    const std::optional<FormBody> modify = itemRequestBody(login, v, true);
    ASSERT_TRUE(modify);
    // The text can be split at & because the ampersand in the title has already been replaced.
    const QString log = modify->forLog();
    const QStringList pairs = log.split(QLatin1Char('&'));
    QStringList keys;
    for (const QString& pair : pairs)
        keys << pair.section(QLatin1Char('='), 0, 0);
    // The order is part of what is checked. number stands third and appears when an existing item
    // is modified; a registration leaves it out.
    EXPECT_EQ(keys, (QStringList{"ID", "PassWord", "number", "type", "title", "price", "categoryt", "add1", "add2",
                                 "add3", "add4", "add5", "menudis", "menusaving", "hallcheck", "round", "mincount",
                                 "maxYN", "maxCount", "MenuinfoText1t", "MenuinfoText2t", "taxcheck", "TOMenuYN",
                                 "ZZimMenuYN", "WaitMenuYN", "DeliveryMenuYN", "QRMenuYN", "SOYN", "SOCheckboxt1",
                                 "SOCheckboxt2", "SOCheckboxt3", "SOCheckboxt4", "SOCheckboxt5", "SORegdate1",
                                 "HourText1num", "MinuteText1num", "SORegdate2", "HourText2num", "MinuteText2num",
                                 "printtext"}));
    EXPECT_EQ(modify->value(QStringLiteral("type")), QStringLiteral("단품"));
    // Ampersand and percent sign are swapped for marker texts: & becomes !123! and % becomes
    // ddee!!.
    EXPECT_EQ(modify->value(QStringLiteral("title")), QStringLiteral("A!123!B 100ddee!!"));
    EXPECT_EQ(modify->value(QStringLiteral("price")), QStringLiteral("12000"));
    EXPECT_EQ(modify->value(QStringLiteral("mincount")), QStringLiteral("3"));  // also for a 단품 item
    EXPECT_EQ(modify->value(QStringLiteral("maxCount")), QStringLiteral("999999999999999999"));
    // A line break is sent as the marker !줄바꿈!, so the description stays on one line.
    EXPECT_EQ(modify->value(QStringLiteral("MenuinfoText2t")), QStringLiteral("첫 줄!줄바꿈!둘째 줄"));
    EXPECT_EQ(modify->value(QStringLiteral("add1")), QStringLiteral("<menuadd1>없어</menuadd1>"));
    // 옵션그룹 counts from 0 and the keys from 1, so index 1 arrives as add2 while the empty index 0
    // is sent as 없어.
    EXPECT_TRUE(modify->value(QStringLiteral("add2")).startsWith(QStringLiteral("<menuadd2><yn>Y</yn>")));
    EXPECT_EQ(modify->value(QStringLiteral("SORegdate1")), QStringLiteral("2024-05-01 09:30:00"));
    EXPECT_EQ(modify->value(QStringLiteral("HourText1num")), QStringLiteral("9"));
    EXPECT_EQ(modify->value(QStringLiteral("MinuteText1num")), QStringLiteral("3"));
    EXPECT_EQ(modify->value(QStringLiteral("TOMenuYN")), QStringLiteral("Y"));
    EXPECT_EQ(modify->value(QStringLiteral("ZZimMenuYN")), QStringLiteral("N"));
    EXPECT_EQ(modify->value(QStringLiteral("printtext")), QStringLiteral(";;"));
    // Encoded once: the escaped title's characters cannot split the body.
    EXPECT_TRUE(modify->encoded().contains("&title=A%21123%21B%20100ddee%21%21&price=12000&"));

    const std::optional<FormBody> add = itemRequestBody(login, v, false);
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->forLog().contains(QStringLiteral("number=")));
    // The log text masks the password but keeps the other values readable.
    EXPECT_EQ(deleteRequestBody(login, QStringLiteral("17")).forLog(), QStringLiteral("ID=demo&PassWord=****&number=17"));

    // A group without a minimum or options makes the whole body fail; index 4 is named to the user
    // as 옵션그룹5.
    v.옵션그룹[4] = QStringLiteral("Y◈맵기");
    QString error;
    EXPECT_FALSE(itemRequestBody(login, v, false, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("옵션그룹5")));
}
