#include "statistics/bulk_message.h"

#include "foundation/text/code_page.h"
#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text/text_helpers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace tn::statistics {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kLine = QStringLiteral("!줄!");
const QString kSms = QStringLiteral("SMS");
const QString kLms = QStringLiteral("LMS");

QString bytes(int n)
{
    return QString::number(n) + QStringLiteral(" Byte");
}
} // namespace

int LenMbcs(const QString& text)
{
    return AnsiLen(text);
}

int encodedLength(const QString& text)
{
    return int(URLEncodeRaw(text).size());
}

QString messageText(const QString& boxText)
{
    QString text = boxText;
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

LengthVerdict lengthRule(const QString& text, int limit, bool couponChosen)
{
    LengthVerdict verdict;
    const int n = LenMbcs(text);
    if (n < 91) {
        verdict.lengthLabel = bytes(n);
        verdict.classLabel = couponChosen ? kLms : kSms;
        return verdict;
    }
    verdict.classLabel = kLms;
    const int m = encodedLength(text);
    if (m > limit) {
        verdict.accepted = false;
        verdict.refusal = QString::number(limit) + QStringLiteral(" Byte 이상은 작성하실 수 없습니다.");
        return verdict;
    }
    verdict.lengthLabel = bytes(m);
    return verdict;
}

namespace {
// A character of a text, or a byte of its UTF-8, as the list's rule reads it.
char16_t unit(QChar c)
{
    return c.unicode();
}
char16_t unit(char c)
{
    return char16_t(uchar(c));
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The digits of a sendable row written at out: the member number's, then between, then the
// phone's without its dashes; where they end. Nothing when the row is not sendable (what was
// written then stands for nothing).
template <typename View>
char* sendableDigits(View memberNumber, View phone, std::string_view between, char* out)
{
    if (phone.size() < 10)
        return nullptr;
    for (const auto c : memberNumber) {
        if (!isDigit(unit(c)))
            return nullptr;
        *out++ = char(unit(c));
    }
    out = std::copy(between.begin(), between.end(), out);
    // The phone without "-" must be digits, at least one.
    char* const digits = out;
    for (const auto c : phone) {
        const char16_t u = unit(c);
        if (u == u'-')
            continue;
        if (!isDigit(u))
            return nullptr;
        *out++ = char(u);
    }
    return out != digits ? out : nullptr;
}
} // namespace

bool isSendable(QStringView memberNumber, QStringView phone)
{
    // The list's own rule, its digits written where nothing keeps them.
    QVarLengthArray<char, 64> scratch(memberNumber.size() + phone.size());
    return sendableDigits(memberNumber, phone, {}, scratch.data()) != nullptr;
}

namespace {
// The list's fixed parts as formEncode writes them: "b[", "]ba[" and "]a". Every other byte of
// a sendable row is a digit, which it leaves as it is.
constexpr std::string_view kOpen = "b%5B";
constexpr std::string_view kBetween = "%5Dba%5B";
constexpr std::string_view kClose = "%5Da";
// The room a usual row takes: its fixed parts, a member number and a mobile's 11 digits.
constexpr qsizetype kUsualRow = qsizetype(kOpen.size() + kBetween.size() + kClose.size()) + 8 + 11;
} // namespace

RecipientList::RecipientList(qsizetype expectedRows)
{
    // Room only: the pages not written are never touched.
    m_recipients.encodedList.resize(std::max<qsizetype>(expectedRows, 0) * kUsualRow);
}

void RecipientList::add(QStringView memberNumber, QStringView phone)
{
    addRow(memberNumber, phone);
}

void RecipientList::add(QByteArrayView memberNumber, QByteArrayView phone)
{
    addRow(memberNumber, phone);
}

template <typename View>
void RecipientList::addRow(View memberNumber, View phone)
{
    QByteArray& list = m_recipients.encodedList;
    const qsizetype most = kUsualRow + memberNumber.size() + phone.size();
    if (m_used + most > list.size())
        list.resize(std::max(list.size() * 2, m_used + most));
    char* out = std::copy(kOpen.begin(), kOpen.end(), list.data() + m_used);
    out = sendableDigits(memberNumber, phone, kBetween, out);
    if (!out)
        return;
    out = std::copy(kClose.begin(), kClose.end(), out);
    m_used = out - list.data();
    ++m_recipients.count;
}

Recipients RecipientList::take()
{
    m_recipients.encodedList.truncate(m_used);
    m_used = 0;
    return std::exchange(m_recipients, {});
}

Recipients collectRecipients(const QVector<TickedRow>& ticked)
{
    RecipientList list(ticked.size());
    for (const TickedRow& row : ticked)
        list.add(row.memberNumber, row.phone);
    return list.take();
}

int pricePerRecipient(const QString& classLabel)
{
    return classLabel == kSms ? 20 : 45;
}

bool pointsCover(qint64 points, const QString& classLabel, int count)
{
    return points >= qint64(pricePerRecipient(classLabel)) * count;
}

QString recipientsForLog(const Recipients& recipients)
{
    return QStringLiteral("(수신자 ") + QString::number(recipients.count) + QStringLiteral("명, ")
        + QString::number(recipients.encodedList.size()) + QStringLiteral("바이트)");
}

FormBody bulkMessageBody(const LoginValues& login, const BulkMessage& message)
{
    QString couponText = message.couponText;
    couponText.replace(QLatin1Char('\n'), kLine);
    couponText += kLine;
    QString text = message.text;
    text.replace(kCrLf, kLine);
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("bytec"), LenMbcs(message.text))
        .addEncoded(QStringLiteral("sendphonetext"), message.recipients.encodedList, recipientsForLog(message.recipients))
        .addRaw(QStringLiteral("groupText"), URLEncodeUTF8(message.groupText))
        .add(QStringLiteral("couponNum"), message.couponNum)
        .addRaw(QStringLiteral("couponText"), URLEncodeUTF8(couponText))
        .addRaw(QStringLiteral("sendTEXT"), URLEncodeUTF8(text));
    return body;
}

SendOutcome sendOutcome(const ServiceAnswer& answer)
{
    switch (answer.writeOutcome()) {
    case WriteOutcome::Done:
        return SendOutcome::Sent;
    case WriteOutcome::Unknown:
        return SendOutcome::Unknown;
    case WriteOutcome::Refused:
        break;
    }
    // The script sends the messages one after another: a blank page, or a PHP error printed in
    // place of its answer, may come after some of them went out, and sending again would pay
    // for them twice.
    if (answer.status == 200 && (answer.confirmsNothing() || answer.serverError()))
        return SendOutcome::Unknown;
    return SendOutcome::Failed;
}

QString outcomeMessage(SendOutcome outcome)
{
    switch (outcome) {
    case SendOutcome::Sent:
        return QStringLiteral("성공!");
    case SendOutcome::Unknown:
        return QStringLiteral("전송 결과를 확인하지 못했습니다.") + kCrLf + QStringLiteral("문자내역을 확인한 뒤 다시 보내주세요.");
    case SendOutcome::Failed:
        break;
    }
    return QStringLiteral("실패! 잠시후 다시 시도해주세요.");
}

bool Send_문자(const LoginValues& login, const SendInput& input, const SendHooks& hooks)
{
    const auto out = [&hooks](bool result) {
        if (hooks.hideWait)
            hooks.hideWait();
        return result;
    };
    const Recipients& recipients = input.recipients;
    if (hooks.showCount)
        hooks.showCount(recipients.count);
    if (recipients.count == 0) {
        MsgBox::show(QStringLiteral("선택된 회원이 없습니다!"));
        return out(false);
    }
    // Only spaces count as blank: a line break or a tab makes a text.
    if (std::all_of(input.text.begin(), input.text.end(), [](QChar c) { return c == QLatin1Char(' '); })) {
        MsgBox::show(QStringLiteral("보낼 문자를 작성해 주세요!"));
        return out(false);
    }
    const Loaded<qint64> points = VLM_남은문자(login);
    if (!points) {
        MsgBox::show(outcomeMessage(SendOutcome::Failed));
        return out(false);
    }
    if (!pointsCover(*points, input.classLabel, recipients.count)) {
        MsgBox::show(QStringLiteral("남은 문자가 모자랍니다!") + kCrLf + QStringLiteral("충전해 주세요."));
        return out(false);
    }
    if (MsgBox::show(QStringLiteral("전송하시겠습니까?"), MsgButtons::YesNo) != MsgAnswer::Yes)
        return out(false);

    QString couponNum = QStringLiteral("x");
    if (input.couponIndex >= 1) {
        if (input.couponIndex > input.couponNums.size()) {
            logError(QStringLiteral("frm통계"), QStringLiteral("Send_문자"), 8, 9, QStringLiteral("Subscript out of range"));
            MsgBox::show(outcomeMessage(SendOutcome::Failed));
            return out(false);
        }
        couponNum = input.couponNums.at(input.couponIndex - 1);
    }
    if (hooks.showWait)
        hooks.showWait();

    const QString url = serviceUrl(login, kSendCouponSmsPath);
    const FormBody body = bulkMessageBody(
        login,         {input.text, input.groupText, couponNum, input.couponText, recipients});
    logRequest(QStringLiteral("Send_문자"), url, body);
    ServiceAnswer answer;
    {
        const WriteOnItsWay onItsWay;
        answer = GetWinHttpOnce(url, body, true);
    }
    logAnswer(login, QStringLiteral("Send_문자"), answer.text, QStringLiteral("_WinHttp"));
    out(false);
    const SendOutcome outcome = sendOutcome(answer);
    if (outcome == SendOutcome::Unknown)
        loggedWriteOutcome(QStringLiteral("Send_문자"), answer, WriteOutcome::Unknown);
    MsgBox::show(outcomeMessage(outcome));
    return outcome == SendOutcome::Sent;
}

} // namespace tn::statistics
