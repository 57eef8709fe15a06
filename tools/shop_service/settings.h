#pragma once

#include "shop_service/shop_service.h"

#include <QString>

#include <map>
#include <vector>

namespace shop {

// The shop's notice settings and message templates, its staff-app requests and the history
// of the messages it sent. The waiting options and opening hours
// live in WaitingState, which the board's endpoints answer from too.
struct SettingsState
{
    // smskakaoSetting holds the WC_1 .. WC_4 switches among other settings of the service.
    QString smskakaoSetting;
    QString smskakaoSettingText;

    struct Template
    {
        QString top;    // as the program sent it (its own escaping applied)
        QString bottom;
    };
    // Template kind (typetext2) -> texts; a kind without an entry has no template yet.
    std::map<QString, Template> templates;

    // Staff devices asking for access; approving more than userLimit of them is refused.
    struct StaffRequest
    {
        long long num = 0;
        QString phone;
        QString name;
        QString yn = QStringLiteral("N");
    };
    std::vector<StaffRequest> staffRequests;
    int userLimit = 2;

    // Messages the service sent, oldest first.
    struct SentMessage
    {
        long long num = 0;
        QString phone;
        QString regdate; // yyyy-MM-dd HH:mm:ss
        QString text;
    };
    std::vector<SentMessage> messages;

    static SettingsState fromSeed(const QJsonObject& seed);
};

} // namespace shop
