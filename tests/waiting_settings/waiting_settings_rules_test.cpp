/*
 * Exercises the conversions between plain setting values and the service's text, with no window
 * and no network. In one direction a value becomes a FormBody whose keys, order and fields are
 * compared; in the other an answer made of name[value]name tokens is read into a value. The two
 * directions are not mirror images: key spelling, letter case and some characters differ, so both
 * are pinned separately. What must stay unchanged after a missing or unusable token is checked as
 * closely as what changes.
 */
#include "foundation/settings/app_state.h"
#include "waiting_settings/notice_templates.h"
#include "waiting_settings/opening_hours.h"
#include "waiting_settings/waiting_options.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::settings;

namespace {

// The fields of a body after the login, decoded as the service reads them.
QList<QPair<QString, QString>> fieldsOf(const FormBody& body)
{
    // QUrlQuery leaves "+" as it stands, while a form body may use it for a space, so it becomes
    // "%20" before parsing. A typed plus is "%2B" in an encoded body and is not touched: "a+%2B+b"
    // reads as "a + b".
    QUrlQuery query(QString::fromUtf8(body.encoded()).replace(QLatin1Char('+'), QStringLiteral("%20")));
    QList<QPair<QString, QString>> items;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // The login pair is dropped by name, so the expected lists hold just the fields of the
        // section under test.
        if (key != QStringLiteral("ID") && key != QStringLiteral("PassWord"))
            items.append({key, value});
    }
    return items;
}

// Order and repeats are kept, so one comparison with a list checks spelling, order and count
// together.
QStringList keysOf(const FormBody& body)
{
    QStringList keys;
    for (const auto& field : fieldsOf(body))
        keys << field.first;
    return keys;
}

} // namespace

TEST(WaitingOptionsRules, SaveBodySendsTheTwentyPairsInTheServicesOrder)
{
    WaitingOptions o;
    o.waitText = QStringLiteral("첫 줄\n둘째 줄");
    o.waitScm = QStringLiteral("완료 & 감사 + 100%");
    o.personType = 2;
    o.waitNoShow = QStringLiteral("3");
    // The surrounding spaces show that this field is not trimmed or parsed on its way out, unlike
    // the metres below.
    o.waitMinute = QStringLiteral(" 10 ");
    o.seatAssignment = true;
    o.gps = true;
    // Metres are reduced to their leading number: "12a" is sent as "12", and "abc", which has
    // none, as "0".
    o.gpsMetres = QStringLiteral("12a");
    o.personUse = true;  // inverted: "N"
    o.masking = false;   // inverted: "Y"
    o.onSite = true;
    o.menuRequired = true;
    const FormBody body = waitSaveBody(LoginValues{}, o);

    // Letter case is part of the contract: the save sends "waitscm" where the answer to a load
    // spells it "WaitSCM".
    const QStringList expectedKeys = {
        QStringLiteral("waitText"), QStringLiteral("waitscm"), QStringLiteral("persontype"), QStringLiteral("waitnoshow"),
        QStringLiteral("WaitMinute"), QStringLiteral("WaitTableYN"), QStringLiteral("WaitGPSYN"), QStringLiteral("WaitGPSmt"),
        QStringLiteral("WaitTableBSkip1"), QStringLiteral("waitnotpersonuseYN"), QStringLiteral("WaitApp_010hide"),
        QStringLiteral("waitalramYN"), QStringLiteral("waitalramNum"), QStringLiteral("waituse1"), QStringLiteral("waituse2"),
        QStringLiteral("WaitMaskingYN"), QStringLiteral("WaitEdit"), QStringLiteral("WaitTableCount"),
        QStringLiteral("WaitTableCountYN"), QStringLiteral("WaitMenu")};
    EXPECT_EQ(keysOf(body), expectedKeys);
    EXPECT_EQ(body.value(QStringLiteral("waitText")), QStringLiteral("첫 줄!줄바꿈!둘째 줄"));
    EXPECT_EQ(body.value(QStringLiteral("waitscm")), QStringLiteral("완료 & 감사 + 100%"));
    EXPECT_EQ(body.value(QStringLiteral("persontype")), QStringLiteral("2"));
    EXPECT_EQ(body.value(QStringLiteral("WaitMinute")), QStringLiteral(" 10 ")); // unaltered
    EXPECT_EQ(body.value(QStringLiteral("WaitTableYN")), QStringLiteral("Y"));
    EXPECT_EQ(body.value(QStringLiteral("WaitGPSmt")), QStringLiteral("12"));
    EXPECT_EQ(body.value(QStringLiteral("waitnotpersonuseYN")), QStringLiteral("N"));
    EXPECT_EQ(body.value(QStringLiteral("WaitMaskingYN")), QStringLiteral("Y"));
    // On-site reception was switched on above and the app left alone, so the two flags must
    // differ; a swap of the pair would show here.
    EXPECT_EQ(body.value(QStringLiteral("waituse1")), QStringLiteral("Y"));
    EXPECT_EQ(body.value(QStringLiteral("waituse2")), QStringLiteral("N"));
    EXPECT_EQ(receptionTypeFlag(o), QStringLiteral("Y"));
    // "&" and "+" reach the service whole: the value is encoded once.
    EXPECT_EQ(fieldsOf(body).at(1).second, QStringLiteral("완료 & 감사 + 100%"));

    o.gpsMetres = QStringLiteral("abc");
    EXPECT_EQ(waitSaveBody(LoginValues{}, o).value(QStringLiteral("WaitGPSmt")), QStringLiteral("0"));
}

TEST(WaitingOptionsRules, LoadSetsEachControlFromItsOwnToken)
{
    // Fields are filled beforehand so that a missing token, which must leave the value alone, can
    // be told from one that resets it.
    WaitingOptions o;
    o.personType = 1;
    o.waitMinute = QStringLiteral("kept");
    o.gps = true;
    o.menuRequired = true;
    // "WaitYN" is also the start of "WaitYN2". The values differ in case, so reading one token for
    // the other would turn the app flag on or the on-site flag off.
    const QString answer = QStringLiteral(
        "waitText[가!줄바꿈!나]waitText WaitSCM[완료]WaitSCM persontype[7]persontype WaitTableYN[Y]WaitTableYN "
        "waitnotpersonuseYN[Y]waitnotpersonuseYN WaitMaskingYN[N]WaitMaskingYN WaitYN[Y]WaitYN WaitYN2[y]WaitYN2 "
        "WaitGPSmt[300]WaitGPSmt");
    ASSERT_TRUE(readWaitingOptions(answer, o));
    EXPECT_EQ(o.waitText, QStringLiteral("가\n나"));
    EXPECT_EQ(o.waitScm, QStringLiteral("완료"));
    EXPECT_EQ(o.personType, 1);                      // 7 is no item: the list stays
    EXPECT_EQ(o.waitMinute, QStringLiteral("kept")); // missing: unchanged
    EXPECT_TRUE(o.gps);                              // missing check box: unchanged
    EXPECT_TRUE(o.menuRequired);
    EXPECT_TRUE(o.seatAssignment);
    EXPECT_FALSE(o.personUse); // "Y" is the box off
    EXPECT_TRUE(o.masking);    // "N" is the box on
    EXPECT_TRUE(o.onSite);
    EXPECT_FALSE(o.app);       // only "Y" is on
    EXPECT_EQ(o.gpsMetres, QStringLiteral("300"));

    // The copy already holds loaded values, so equality proves that an answer without a usable
    // token writes nothing before it returns false.
    WaitingOptions untouched = o;
    EXPECT_FALSE(readWaitingOptions(QString(), untouched));
    EXPECT_FALSE(readWaitingOptions(QStringLiteral("로그인 실패"), untouched));
    EXPECT_EQ(untouched, o);

    // A single token is enough to be applied: 2 is an item of the list, so the choice moves from 1
    // to 2.
    readWaitingOptions(QStringLiteral("persontype[2]persontype"), o);
    EXPECT_EQ(o.personType, 2);
}

TEST(OpeningHoursRules, SaveBody)
{
    // 9:30 to 2:00 of the next day.
    const OpeningHours hours{false, 9, 3, 26, 0};
    const FormBody body = openTimeEditBody(LoginValues{}, hours);
    EXPECT_EQ(keysOf(body), (QStringList{QStringLiteral("opentime"), QStringLiteral("endtime"), QStringLiteral("opentimem"),
                                         QStringLiteral("endtimem")}));
    EXPECT_EQ(body.value(QStringLiteral("opentime")), QStringLiteral("9"));
    EXPECT_EQ(body.value(QStringLiteral("endtime")), QStringLiteral("26"));
    EXPECT_EQ(body.value(QStringLiteral("opentimem")), QStringLiteral("30"));
    EXPECT_EQ(body.value(QStringLiteral("endtimem")), QStringLiteral("00"));

    // The all-day flag overrides the lists: 9:30 and 26:50 are ignored and 00:00 to 24:00 is sent.
    const FormBody allDay = openTimeEditBody(LoginValues{}, OpeningHours{true, 9, 3, 26, 5});
    EXPECT_EQ(allDay.value(QStringLiteral("opentime")), QStringLiteral("00"));
    EXPECT_EQ(allDay.value(QStringLiteral("endtime")), QStringLiteral("24"));
    EXPECT_EQ(allDay.value(QStringLiteral("opentimem")), QStringLiteral("00"));
    EXPECT_EQ(allDay.value(QStringLiteral("endtimem")), QStringLiteral("00"));
}

TEST(OpeningHoursRules, LoadSelectsItemsOrTheAllDayBox)
{
    struct Case
    {
        const char* answer;
        OpeningHours expected;
    };
    const OpeningHours before{false, 5, 1, 30, 4};
    // All day needs the exact texts: "00" to "24" sets it, "0" to "24" does not. Minutes round to
    // the nearest ten with halves going to the even item: 15 and 25 both give item 2, and 05 gives
    // item 0. A value outside its list or not a number, such as 48, "x" or -1, leaves that field
    // at its earlier value.
    const Case cases[] = {
        {"opentime[00]opentime closetime[24]closetime opentimeM[00]opentimeM closetimeM[00]closetimeM", {true, 0, 0, 0, 0}},
        {"opentime[0]opentime closetime[24]closetime opentimeM[00]opentimeM closetimeM[00]closetimeM", {false, 0, 0, 24, 0}},
        {"opentime[9]opentime closetime[26]closetime opentimeM[15]opentimeM closetimeM[25]closetimeM", {false, 9, 2, 26, 2}},
        {"opentime[9]opentime closetime[48]closetime opentimeM[05]opentimeM closetimeM[x]closetimeM", {false, 9, 0, 30, 4}},
        {"opentime[25]opentime closetime[-1]closetime", {false, 5, 1, 30, 4}},
    };
    for (const Case& c : cases) {
        OpeningHours hours = before;
        // The flag starts on, so a row that expects false proves the reader clears it, even in the
        // last row where no hour is usable.
        hours.allDay = true;
        EXPECT_TRUE(readOpeningHours(QString::fromUtf8(c.answer), hours)) << c.answer;
        EXPECT_EQ(hours, c.expected) << c.answer;
    }
    OpeningHours hours = before;
    EXPECT_FALSE(readOpeningHours(QString(), hours));
    EXPECT_EQ(hours, before);

    // The position in the list is the hour itself. From 25 on the caption counts from the next
    // day: 25 - 24 gives 1.
    EXPECT_EQ(hourItems(kCloseHourItems).at(12), QStringLiteral("오후 0시"));
    EXPECT_EQ(hourItems(kCloseHourItems).at(24), QStringLiteral("오후 12시"));
    EXPECT_EQ(hourItems(kCloseHourItems).at(25), QStringLiteral("익일 1시"));
    // The opening list ends at hour 24, so an opening on the next day cannot be chosen.
    EXPECT_EQ(hourItems(kOpenHourItems).size(), 25);
}

TEST(NoticeRules, SwitchesReplaceOnlyTheirTokens)
{
    const QString kept = QStringLiteral("A[1]A WC_1[Y]WC_1 WC_2[N]WC_2 WC_3[N]WC_3 WC_4[y]WC_4 RS_1[Y]RS_1");
    // The match is on a capital "Y", so the "y" of WC_4 reads as off.
    EXPECT_EQ(switchesOf(kept), (NoticeSwitches{true, false, false, false}));
    // Only "접수취소" on; a "y" token gets the box's value as well.
    EXPECT_EQ(withSwitches(kept, {false, false, true, false}),
              QStringLiteral("A[1]A WC_1[N]WC_1 WC_2[N]WC_2 WC_3[Y]WC_3 WC_4[N]WC_4 RS_1[Y]RS_1"));
    // An absent token is not added.
    EXPECT_EQ(withSwitches(QStringLiteral("WC_1[Y]WC_1 etc"), {false, true, true, true}), QStringLiteral("WC_1[N]WC_1 etc"));
    // An empty value between the brackets is filled as well, and the repeated token beside it
    // still reads "Y".
    EXPECT_EQ(withSwitches(QStringLiteral("WC_2[]WC_2WC_2[Y]WC_2"), {false, true, false, false}),
              QStringLiteral("WC_2[Y]WC_2WC_2[Y]WC_2"));

    EXPECT_FALSE(readNoticeSettings(QStringLiteral("smskakaoSetting[x]smskakaoSetting")).has_value());
    // The outer value contains a token with its own brackets, so it has to run to
    // "]smskakaoSetting" and not to the first "]". The second name also begins with the first one.
    const auto read = readNoticeSettings(
        QStringLiteral("성공smskakaoSetting[WC_1[Y]WC_1]smskakaoSetting smskakaoSettingText[문구 & 1]smskakaoSettingText"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->setting, QStringLiteral("WC_1[Y]WC_1"));
    EXPECT_EQ(read->settingText, QStringLiteral("문구 & 1"));
}

TEST(NoticeRules, TemplatesTravelInTheServicesEscaping)
{
    EXPECT_EQ(templateKind(0), QStringLiteral("웨이팅접수"));
    EXPECT_EQ(templateKind(2), QStringLiteral("웨이팅호출"));
    // A position outside the list falls back to the first kind.
    EXPECT_EQ(templateKind(9), QStringLiteral("웨이팅접수"));

    const FormBody body = templateEditBody(LoginValues{}, QStringLiteral("웨이팅호출"), {QStringLiteral("첫 줄 & 둘\n둘째 줄"), QStringLiteral("1+1")});
    EXPECT_EQ(keysOf(body), (QStringList{QStringLiteral("typetext"), QStringLiteral("typetext2"), QStringLiteral("toptext"),
                                         QStringLiteral("bottomtext")}));
    EXPECT_EQ(body.value(QStringLiteral("typetext")), QStringLiteral("웨이팅"));
    EXPECT_EQ(body.value(QStringLiteral("toptext")), QStringLiteral("첫 줄 !123! 둘!줄바꿈!둘째 줄"));
    // "&", "+" and the line break each have a replacement text in the body, so none of them
    // reaches the service as itself.
    EXPECT_EQ(body.value(QStringLiteral("bottomtext")), QStringLiteral("1플랏뚜ㅋ1"));

    const auto texts = readTemplate(QStringLiteral("toptext[첫 줄 !123! 둘!줄바꿈!둘째 줄]toptext bottomtext[]bottomtext"));
    ASSERT_TRUE(texts.has_value());
    // The way back is not exact: "!123!" returns as the full-width "＆", so a saved "&" is shown
    // changed after a reload.
    EXPECT_EQ(texts->header, QStringLiteral("첫 줄 ＆ 둘\n둘째 줄"));
    // An empty footer is a valid template; failure is reported when the tokens are absent, as in
    // the next check.
    EXPECT_EQ(texts->footer, QString());
    EXPECT_FALSE(readTemplate(QStringLiteral("없음")).has_value());
}
