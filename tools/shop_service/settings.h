#pragma once

#include "shop_service/shop_service.h"

#include <QString>

#include <map>

namespace shop {

// The shop's notice settings and message templates. The waiting options and opening hours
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

    static SettingsState fromSeed(const QJsonObject& seed);
};

} // namespace shop
