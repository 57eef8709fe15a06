/*
 * Holds the shop's account and the login check that the shop's other endpoints also call. The seed
 * fills AccountState, isShopLogin compares a request with it, and two endpoints answer from it
 * after that check.
 */
#include "shop_service/account.h"

#include <QJsonArray>

namespace shop {

// Each missing value falls back to a demo value, so an empty seed still gives a usable account.
// The text values must be JSON strings, since a number there also yields the default.
AccountState AccountState::fromSeed(const QJsonObject& seed)
{
    const QJsonObject account = seed.value(QStringLiteral("account")).toObject();
    AccountState state;
    state.id = account.value(QStringLiteral("id")).toString(QStringLiteral("demo"));
    state.password = account.value(QStringLiteral("password")).toString(QStringLiteral("demo1234"));
    state.shopNumber = account.value(QStringLiteral("shopNumber")).toString(QStringLiteral("1001"));
    state.storeName = account.value(QStringLiteral("storeName")).toString(QStringLiteral("데모 식당"));
    state.qrUrl = account.value(QStringLiteral("qrUrl")).toString(QStringLiteral("https://example.invalid/qr/1001"));
    // Needs shopNumber to be set already: 2002 without a qrCode gives qr/2002.
    state.qrCode = account.value(QStringLiteral("qrCode")).toString(QStringLiteral("qr/") + state.shopNumber);
    state.smsPoint = account.value(QStringLiteral("smsPoint")).toInteger(1234);
    return state;
}

// Both fields must match exactly, including case.
bool isShopLogin(ShopService& service, const Request& request)
{
    const AccountState& account = service.state<AccountState>();
    return request.field(QStringLiteral("ID")) == account.id && request.field(QStringLiteral("PassWord")) == account.password;
}

void registerAccountEndpoints(ShopService& service)
{
    // Success is the word 성공 followed directly by the tokens; a failed login gets a plain sentence
    // without tokens.
    service.on("/program/logins.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "아이디 또는 비밀번호가 틀립니다.";
        const AccountState& account = service.state<AccountState>();
        return "성공" + token("번호", account.shopNumber) + token("storename", account.storeName)
            + token("QRC", account.qrCode);
    });
    service.on("/program/alramsavingLoading.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        return token("smsPoint", service.state<AccountState>().smsPoint);
    });
}

} // namespace shop
