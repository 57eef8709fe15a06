/*
 * Converts between the service's texts and the values the SNS pages work with, in both directions.
 * Answers are split by token name into records or grid cells, and editor values or state changes
 * become form bodies that start from the login values. In between sit small mappings from codes
 * and gift kinds to fixed Korean texts, which compare exactly. The functions keep no state, so a
 * result depends on the arguments alone.
 */
#include "coupons/sns/sns_records.h"

#include "coupons/coupon/coupon_records.h"
#include "coupons/line_breaks.h"
#include "foundation/service/server_answer.h"
#include "foundation/text/conversions.h"

namespace tn::coupons {

SnsEventRecord readSnsEvent(const QString& answer)
{
    SnsEventRecord r;
    r.snsName = optionalToken(answer, u"SNSname");
    r.eventName = optionalToken(answer, u"EventName");
    r.gift = optionalToken(answer, u"Gift");
    r.giftText = optionalToken(answer, u"GiftText");
    r.keyWord = optionalToken(answer, u"KeyWord");
    r.howT = optionalToken(answer, u"HowT");
    r.etcT = optionalToken(answer, u"ETCT");
    r.howT2 = optionalToken(answer, u"HowT2");
    r.urlYN = optionalToken(answer, u"URLYN");
    r.use = optionalToken(answer, u"USE");
    return r;
}

QStringList snsEventGridRow(QByteArrayView record)
{
    // The order is the column order of the grid, and the arrow is fixed text, not taken from the
    // record.
    return {ServerToken(record, "num"), ServerToken(record, "SNSname"), QStringLiteral("→")};
}

FormBody snsEventWriteBody(const LoginValues& login, const SnsEventWrite& e, const std::optional<QString>& numt)
{
    FormBody body = FormBody::withLogin(login);
    // URLYN goes out only when an event is modified. For a new event urlUsed is not sent at all,
    // whatever its value.
    if (numt)
        body.add(QStringLiteral("numt"), *numt).add(QStringLiteral("URLYN"), yesNo(e.urlUsed));
    body.add(QStringLiteral("SNSname"), oneLineField(e.snsName))
        .add(QStringLiteral("EventName"), oneLineField(e.eventName))
        .add(QStringLiteral("Gift"), e.gift)
        .add(QStringLiteral("GiftText"), oneLineField(e.giftText))
        .add(QStringLiteral("KeyWord"), multiLineField(e.keyWord))
        .add(QStringLiteral("HowT"), multiLineField(e.howT))
        .add(QStringLiteral("ETCT"), multiLineField(e.etcT))
        .add(QStringLiteral("HowT2"), multiLineField(e.howT2))
        .add(QStringLiteral("USE"), yesNo(e.running));
    return body;
}

QString applicationStateText(const QString& yn)
{
    if (yn == QLatin1String("S"))
        return QStringLiteral("대기");
    if (yn == QLatin1String("Y"))
        return QStringLiteral("진행중");
    if (yn == QLatin1String("F"))
        return QStringLiteral("처리완료");
    if (yn == QLatin1String("N"))
        return QStringLiteral("채택거부");
    return {};
}

QString applicationDateText(const QString& regdate)
{
    // Works on positions and does not parse the value: "abcd ef" becomes "cd", CR LF, "ef". A text
    // of two characters or fewer gives an empty string.
    return regdate.mid(2).replace(QLatin1Char(' '), QStringLiteral("\r\n"));
}

QStringList applicationGridRow(QByteArrayView record)
{
    const auto token = [record](const char* name) { return ServerToken(record, name); };
    return {token("num"),
            token("Event"),
            token("name"),
            applicationStateText(token("YN")),
            applicationDateText(token("regdate")),
            token("gifts"),
            QStringLiteral("→")};
}

ApplicationRecord readApplication(const QString& answer)
{
    const auto token = [&answer](const char16_t* name) { return ServerToken(answer, name); };
    ApplicationRecord r;
    r.yn = token(u"YN");
    r.gift = token(u"Gift");
    r.giftText = token(u"GiftText");
    r.comment = token(u"comment");
    r.finish = token(u"Finish");
    r.numm = token(u"numm");
    r.name = token(u"name");
    r.phone = token(u"phone");
    r.etc = token(u"etc");
    r.url = token(u"url");
    return r;
}

std::optional<CompletionFrame> completionFrameFor(const QString& gift)
{
    // The gift must match one of these texts completely; otherwise there is no frame. "포인트 적립"
    // gives the title "[포인트 적립] 전달사항" with points set, while "쿠폰 지급" gives its title with points
    // off.
    for (const char* kind : {"쿠폰 지급", "포인트 적립", "현금 지급", "상품 지급"}) {
        if (gift == QString::fromUtf8(kind))
            return CompletionFrame {QStringLiteral("[") + gift + QStringLiteral("] 전달사항"), gift == QStringLiteral("포인트 적립")};
    }
    return std::nullopt;
}

QString checkPointFor(const QString& kind)
{
    // "포인" is what the two characters after the bracket of "[포인트 적립] 전달사항" spell, hence the cut
    // word here. An accept or refuse kind matches nothing and yields an empty string.
    if (kind == QStringLiteral("포인"))
        return QStringLiteral("포인트");
    if (kind == QStringLiteral("쿠폰") || kind == QStringLiteral("현금"))
        return kind;
    if (kind == QStringLiteral("상품"))
        return QStringLiteral("선물");
    return {};
}

QString newStateFor(const QString& kind)
{
    if (kind == QStringLiteral("처리"))
        return QStringLiteral("Y");
    if (kind == QStringLiteral("거절"))
        return QStringLiteral("N");
    // Every kind other than the two above counts as a completion, including one that checkPointFor
    // does not recognise.
    return QStringLiteral("F");
}

FormBody applicationStateBody(const LoginValues& login, const QString& snsnum, const QString& mnum, const QString& comment,
                              const QString& points, const QString& kind)
{
    // CheckPoint and YNt both come from kind: "상품" sends "선물" with "F", and "거절" sends an empty
    // CheckPoint with "N".
    return FormBody::withLogin(login)
        .add(QStringLiteral("snsnum"), snsnum)
        .add(QStringLiteral("mnum"), mnum)
        .add(QStringLiteral("comment"), comment)
        .add(QStringLiteral("PointText"), points)
        .add(QStringLiteral("CheckPoint"), checkPointFor(kind))
        .add(QStringLiteral("YNt"), newStateFor(kind));
}

} // namespace tn::coupons
