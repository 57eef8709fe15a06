/*
 * Checks the typed values of an item form, builds the form body for the item requests and posts
 * it. The number checks work on the same ItemFormValues as itemRequestBody, which does not run
 * them itself, so they belong before it. itemRequestBody turns the five option groups into tagged
 * text first and gives up on the first incomplete one, before a body exists. postItemRequest then
 * picks the path for the request and hands the body to postWrite. No state is kept between calls.
 */
#include "menu_catalogue/item_requests.h"

#include "foundation/text/conversions.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/settings/app_state.h"
#include "foundation/text/text_helpers.h"
#include "foundation/text/typed_checks.h"

#include <QStringList>

namespace tn::catalogue {

namespace {

// Slot 3 gives "menuadd3"; the opening and the closing tag both come from here, so they cannot
// differ.
QString slotTag(int slot) { return QStringLiteral("menuadd") + QString::number(slot); }

} // namespace

std::optional<QString> OptionGroupXml(int slot, const QString& group)
{
    // The slot number is part of the tag itself, so even an empty slot has to be wrapped in its
    // own pair.
    const QString open = QLatin1Char('<') + slotTag(slot) + QLatin1Char('>');
    const QString close = QStringLiteral("</") + slotTag(slot) + QLatin1Char('>');
    if (group.isEmpty())
        return open + QStringLiteral("없어") + close;
    // split keeps empty parts, so a blank price still counts as a field and the name and price
    // pairs stay aligned.
    const QStringList f = group.split(Env.FieldSep);
    // Three leading fields, then pairs: 3 fields pass with no option, 5 pass with one, and 6 fail
    // because (6 - 3) % 2 is 1. The size test comes first and also guards f[0] to f[2] below.
    if (f.size() < 3 || (f.size() - 3) % 2 != 0)
        return std::nullopt;
    QString xml = open + QStringLiteral("<yn>Y</yn><nooption>") + f[0] + QStringLiteral("</nooption><field>") + f[1]
        + QStringLiteral("</field><mincount>") + f[2] + QStringLiteral("</mincount>");
    for (qsizetype k = 3; k + 1 < f.size(); k += 2) {
        xml += QStringLiteral("<subtitle>") + f[k].trimmed() + QStringLiteral("</subtitle><subprice>") + f[k + 1].trimmed()
            + QStringLiteral("</subprice>");
    }
    return xml + close;
}

QString soldOutDateText(const QDate& date, int hourIndex, int minuteIndex)
{
    // Hour index 9 and minute index 3 give "09:30:00": both parts are padded to two digits.
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
        + QStringLiteral("%1:%2:00").arg(hourIndex, 2, 10, QLatin1Char('0')).arg(minuteIndex * 10, 2, 10, QLatin1Char('0'));
}

QDateTime soldOutMoment(const QDate& date, int hourIndex, int minuteIndex)
{
    // Uses the same factor of ten as soldOutDateText. Change both together, or the period check
    // would judge another moment than the one sent.
    return QDateTime(date, QTime(hourIndex, minuteIndex * 10));
}

QString printText(const std::array<QString, 3>& printers)
{
    // Both separators stay when names are blank, so three empty printers give ";;" and each name
    // keeps its position.
    return printers[0].trimmed() + QLatin1Char(';') + printers[1].trimmed() + QLatin1Char(';') + printers[2].trimmed();
}

QString maxCountText(bool used, const QString& typed)
{
    // Without a maximum the typed text is not converted at all, which is why the checks below skip
    // it in that case too.
    return used ? QString::number(CLngEx(typed)) : QStringLiteral("999999999999999999");
}

std::optional<QString> numberTooLarge(const ItemFormValues& values)
{
    // The first field that does not fit is returned, in the order price, minimum, maximum; the
    // caller uses the name to find the box to focus.
    if (!CLngExFits(values.가격))
        return QStringLiteral("가격");
    if (!CLngExFits(values.최소갯수))
        return QStringLiteral("최소갯수");
    if (values.최대수량사용 && !CLngExFits(values.최대수량))
        return QStringLiteral("최대수량");
    return std::nullopt;
}

bool priceIsWholeNumber(const QString& typed)
{
    // "12,000원" loses its suffix, then its comma, and "12000" is tested. The second trim is for
    // "12,000 원", where a blank is left once the suffix is gone.
    QString text = typed.trimmed();
    if (text.endsWith(QStringLiteral("원")))
        text.chop(1);
    text.remove(QLatin1Char(','));
    text = text.trimmed();
    return wholeNumberOrEmpty(text);
}

std::optional<QString> countNotANumber(const ItemFormValues& values)
{
    // Unlike the price, a count gets no stripping of commas or "원" before the test.
    if (!wholeNumberOrEmpty(values.최소갯수))
        return QStringLiteral("최소갯수");
    if (values.최대수량사용 && !wholeNumberOrEmpty(values.최대수량))
        return QStringLiteral("최대수량");
    return std::nullopt;
}

std::optional<FormBody> itemRequestBody(const LoginValues& login, const ItemFormValues& v, bool withNumber, QString* error)
{
    std::array<QString, 5> groups;
    // Slots count from 1 on the wire and from 0 in the array, hence slot - 1.
    for (int slot = 1; slot <= 5; ++slot) {
        const std::optional<QString> xml = OptionGroupXml(slot, v.옵션그룹[size_t(slot - 1)]);
        if (!xml) {
            // error is optional; when given, it names the slot by its wire number.
            if (error)
                *error = QStringLiteral("옵션그룹%1: incomplete option group").arg(slot);
            return std::nullopt;
        }
        groups[size_t(slot - 1)] = *xml;
    }
    // The text box breaks lines with "\n"; the service keeps the system's CR LF.
    QString description = v.메뉴설명;
    // Existing CR LF pairs are reduced to "\n" first. Replacing "\n" directly would turn "\r\n"
    // into "\r\r\n".
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    FormBody body = FormBody::withLogin(login);
    // Only a request for an existing item carries its number; a new item has none to send.
    if (withNumber)
        body.add(QStringLiteral("number"), v.AN);
    // Title, category, option groups and the two info texts pass through VlmEncodeAA; the
    // remaining pairs are added without it. The title also loses the field separator first.
    body.add(QStringLiteral("type"), v.인분 ? QStringLiteral("인분") : QStringLiteral("단품"))
        .add(QStringLiteral("title"), VlmEncodeAA(withoutFieldSep(v.상품명)))
        .add(QStringLiteral("price"), qint64(CLngEx(v.가격)))
        .add(QStringLiteral("categoryt"), VlmEncodeAA(v.대분류));
    for (int slot = 1; slot <= 5; ++slot)
        body.add(QStringLiteral("add%1").arg(slot), VlmEncodeAA(groups[size_t(slot - 1)]));
    body.add(QStringLiteral("menudis"), yesNo(v.할인적용))
        .add(QStringLiteral("menusaving"), yesNo(v.적립적용))
        .add(QStringLiteral("hallcheck"), yesNo(v.고객요청))
        .add(QStringLiteral("round"), qint64(v.배지))
        .add(QStringLiteral("mincount"), qint64(CLngEx(v.최소갯수)))
        .add(QStringLiteral("maxYN"), yesNo(v.최대수량사용))
        .add(QStringLiteral("maxCount"), maxCountText(v.최대수량사용, v.최대수량))
        .add(QStringLiteral("MenuinfoText1t"), VlmEncodeAA(v.메뉴구성))
        .add(QStringLiteral("MenuinfoText2t"), VlmEncodeAA(description))
        .add(QStringLiteral("taxcheck"), yesNo(v.면세))
        .add(QStringLiteral("TOMenuYN"), yesNo(v.포장주문))
        .add(QStringLiteral("ZZimMenuYN"), yesNo(v.예약주문))
        .add(QStringLiteral("WaitMenuYN"), yesNo(v.웨이팅주문))
        .add(QStringLiteral("DeliveryMenuYN"), yesNo(v.배달주문))
        .add(QStringLiteral("QRMenuYN"), yesNo(v.QR주문))
        .add(QStringLiteral("SOYN"), yesNo(v.매진사용))
        .add(QStringLiteral("SOCheckboxt1"), yesNo(v.포장매진))
        .add(QStringLiteral("SOCheckboxt2"), yesNo(v.예약매진))
        .add(QStringLiteral("SOCheckboxt3"), yesNo(v.웨이팅매진))
        .add(QStringLiteral("SOCheckboxt4"), yesNo(v.배달매진))
        .add(QStringLiteral("SOCheckboxt5"), yesNo(v.QR매진));
    // Each end of the period is sent twice: as a finished date text and as the raw list indexes.
    // Minute index 3 is "30" in SORegdate1 but 3 in MinuteText1num. These pairs are sent even when
    // 매진사용 is off.
    for (int i = 0; i < 2; ++i) {
        body.add(QStringLiteral("SORegdate%1").arg(i + 1), soldOutDateText(v.매진일[size_t(i)], v.매진시[size_t(i)], v.매진분[size_t(i)]))
            .add(QStringLiteral("HourText%1num").arg(i + 1), qint64(v.매진시[size_t(i)]))
            .add(QStringLiteral("MinuteText%1num").arg(i + 1), qint64(v.매진분[size_t(i)]));
    }
    body.add(QStringLiteral("printtext"), printText(v.프린터));
    return body;
}

FormBody deleteRequestBody(const LoginValues& login, const QString& number)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("number"), number);
    return body;
}

WriteOutcome postItemRequest(const LoginValues& login, ItemRequest request, const FormBody& body)
{
    // Both stay empty until a case sets them, so a new ItemRequest value needs its own case here.
    QString procedure;
    QString path;
    switch (request) {
    case ItemRequest::Register:
        procedure = QStringLiteral("Save_메뉴등록");
        path = QStringLiteral("/Admin/menuadd.php");
        break;
    case ItemRequest::Modify:
        procedure = QStringLiteral("Save_메뉴수정");
        path = QStringLiteral("/Admin/menuaddedit.php");
        break;
    case ItemRequest::Delete:
        procedure = QStringLiteral("Save_메뉴삭제");
        path = QStringLiteral("/Admin/menuadddelete.php");
        break;
    }
    return postWrite(login, procedure, path, body, WriteProof::SuccessWord, QStringLiteral("_WinHttp_3"));
}

} // namespace tn::catalogue
