/*
 * Checks how coupon application records become display text and how user input becomes form
 * bodies. State codes and dates are turned into text, a gift name picks the completion frame, and
 * a two-letter kind decides the state and check point that are posted. The frame test cuts its
 * kind out of the frame's own title, so titles and kinds have to change together. Bodies are read
 * back by field name, or through forLog where a field's absence or position matters.
 */
#include "coupons/sns/sns_records.h"
#include "foundation/settings/app_state.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::coupons;

TEST(SnsRecords, StateCodesAndDates)
{
    // A code outside the four known ones, like an empty code, gives an empty text.
    const struct {
        const char* yn;
        const char* text;
    } states[] = {{"S", "대기"}, {"Y", "진행중"}, {"F", "처리완료"}, {"N", "채택거부"}, {"X", ""}, {"", ""}};
    for (const auto& s : states)
        EXPECT_EQ(applicationStateText(QString::fromUtf8(s.yn)), QString::fromUtf8(s.text)) << s.yn;
    // The century is dropped and the space between date and time becomes a CR LF.
    EXPECT_EQ(applicationDateText(QStringLiteral("2025-03-01 12:30")), QStringLiteral("25-03-01\r\n12:30"));
    EXPECT_EQ(applicationDateText(QStringLiteral("25")), QString());
}

TEST(SnsRecords, CompletionFramesAndStateChangesByKind)
{
    const struct {
        const char* gift;
        const char* title;
        bool points;
    } frames[] = {{"쿠폰 지급", "[쿠폰 지급] 전달사항", false}, {"포인트 적립", "[포인트 적립] 전달사항", true},
                  {"현금 지급", "[현금 지급] 전달사항", false}, {"상품 지급", "[상품 지급] 전달사항", false}};
    for (const auto& f : frames) {
        const auto frame = completionFrameFor(QString::fromUtf8(f.gift));
        // Stops the test here when there is no frame, since the next lines dereference it.
        ASSERT_TRUE(frame) << f.gift;
        EXPECT_EQ(frame->title, QString::fromUtf8(f.title));
        EXPECT_EQ(frame->points, f.points);
        // The completion button sends the two letters after "[" of the title.
        const QString kind = frame->title.mid(1, 2);
        EXPECT_EQ(newStateFor(kind), QStringLiteral("F"));
    }
    EXPECT_FALSE(completionFrameFor(QStringLiteral("기타")));

    // The check point is not simply the kind: "상품" posts "선물", while "처리" and "거절" post none and
    // lead to Y and N. An empty kind ends in F like the gifts.
    const struct {
        const char* kind;
        const char* checkPoint;
        const char* state;
    } kinds[] = {{"포인", "포인트", "F"}, {"쿠폰", "쿠폰", "F"}, {"현금", "현금", "F"}, {"상품", "선물", "F"},
                 {"처리", "", "Y"},     {"거절", "", "N"},     {"", "", "F"}};
    for (const auto& k : kinds) {
        const FormBody body = applicationStateBody(LoginValues {}, QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("a\r\nb"),
                                                   QStringLiteral("100"), QString::fromUtf8(k.kind));
        EXPECT_EQ(body.value(QStringLiteral("CheckPoint")), QString::fromUtf8(k.checkPoint)) << k.kind;
        EXPECT_EQ(body.value(QStringLiteral("YNt")), QString::fromUtf8(k.state)) << k.kind;
        EXPECT_EQ(body.value(QStringLiteral("comment")), QStringLiteral("a\r\nb"));
    }
}

TEST(SnsRecords, EventBodiesSendURLYNOnlyWithAnEdit)
{
    SnsEventWrite event;
    event.snsName = QStringLiteral("인스타\n그램");
    event.keyWord = QStringLiteral("a\r\nb");
    event.urlUsed = true;
    const FormBody insert = snsEventWriteBody(LoginValues {}, event);
    // A line feed in the name becomes a space.
    EXPECT_EQ(insert.value(QStringLiteral("SNSname")), QStringLiteral("인스타 그램"));
    // In the key word only the line feed is replaced by the marker; the CR before it stays.
    EXPECT_EQ(insert.value(QStringLiteral("KeyWord")), QStringLiteral("a\r!줄바꿈!b"));
    // URLYN is left out of an insert even though urlUsed is set; the call with a number below
    // sends it, between numt and SNSname.
    EXPECT_FALSE(insert.forLog().contains(QStringLiteral("URLYN")));
    EXPECT_TRUE(snsEventWriteBody(LoginValues {}, event, QStringLiteral("3")).forLog().contains(QStringLiteral("&numt=3&URLYN=Y&SNSname=")));
}
