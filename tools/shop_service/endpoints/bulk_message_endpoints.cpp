#include "shop_service/account.h"
#include "shop_service/settings.h"

#include <QDateTime>

#include <algorithm>
#include <optional>
#include <vector>

namespace shop {

namespace {

struct Recipient
{
    QString memberNumber;
    QString phone;
};

// The value between open and close starting exactly at *at; moves *at past close.
std::optional<QString> framed(const QString& text, qsizetype* at, const QString& open, const QString& close)
{
    if (!QStringView(text).mid(*at).startsWith(open))
        return std::nullopt;
    const qsizetype start = *at + open.size();
    const qsizetype end = text.indexOf(close, start);
    if (end < 0)
        return std::nullopt;
    *at = end + close.size();
    return text.mid(start, end - start);
}

// "b[" number "]b" "a[" phone "]a" per recipient, nothing between; nullopt when malformed.
std::optional<std::vector<Recipient>> readRecipients(const QString& text)
{
    std::vector<Recipient> recipients;
    qsizetype at = 0;
    while (at < text.size()) {
        const auto number = framed(text, &at, QStringLiteral("b["), QStringLiteral("]b"));
        if (!number)
            return std::nullopt;
        const auto phone = framed(text, &at, QStringLiteral("a["), QStringLiteral("]a"));
        if (!phone || phone->isEmpty())
            return std::nullopt;
        recipients.push_back({*number, *phone});
    }
    return recipients;
}

// The free texts come with their lines as "!줄!" (the coupon text keeps a CR before it).
QString freeText(const Request& request, const QString& key)
{
    return request.field(key)
        .replace(QStringLiteral("\r!줄!"), QStringLiteral("!줄!"))
        .replace(QStringLiteral("!줄!"), QStringLiteral("\r\n"));
}

} // namespace

void registerBulkMessageEndpoints(ShopService& service)
{
    // The bulk text message of the statistics page: one message to every recipient, paid in
    // message points, 20 a recipient for an SMS (up to 90 bytes, no coupon) and 45 otherwise.
    service.on("/program/sendCouponSMS.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const auto recipients = readRecipients(request.field(QStringLiteral("sendphonetext")));
        bool bytesOk = false;
        const long long bytes = request.field(QStringLiteral("bytec")).toLongLong(&bytesOk);
        const QString couponNum = request.field(QStringLiteral("couponNum"));
        if (!recipients || recipients->empty() || !bytesOk || couponNum.isEmpty())
            return "실패";
        const long long price = bytes <= 90 && couponNum == QStringLiteral("x") ? 20 : 45;
        const long long cost = price * static_cast<long long>(recipients->size());
        AccountState& account = service.state<AccountState>();
        if (account.smsPoint < cost)
            return "실패";
        account.smsPoint -= cost;

        QString text = freeText(request, QStringLiteral("sendTEXT"));
        if (couponNum != QStringLiteral("x"))
            text += QStringLiteral("\r\n") + freeText(request, QStringLiteral("couponText"));
        auto& messages = service.state<SettingsState>().messages;
        long long next = 1;
        for (const auto& message : messages)
            next = std::max(next, message.num + 1);
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (const Recipient& recipient : *recipients)
            messages.push_back({next++, recipient.phone, now, text});
        return "성공";
    });
}

} // namespace shop
