#pragma once

#include "foundation/service/form_body.h"

#include <QString>

#include <array>
#include <optional>

namespace tn::settings {

// The four notice switches 알림문자(0..3): 접수, 고객호출, 접수취소, 안내 (tokens WC_1 .. WC_4
// inside the service's smskakaoSetting).
using NoticeSwitches = std::array<bool, 4>;

// What "/program/checkkakaosms.php" gave: the two texts the page keeps and sends back.
struct NoticeSettings
{
    QString setting;     // smskakaoSetting
    QString settingText; // smskakaoSettingText, never looked into
};

// The kept texts of an answer holding "성공"; nothing otherwise.
std::optional<NoticeSettings> readNoticeSettings(const QString& answer);

// A switch is on when its token holds exactly "Y" (a missing token: off).
NoticeSwitches switchesOf(const QString& setting);

// The kept setting with what stands inside each WC_k token replaced by the switch's "Y" or "N".
// Tokens the text lacks are not added; the rest goes back as received.
QString withSwitches(const QString& setting, const NoticeSwitches& switches);

FormBody noticeSettingsEditBody(const LoginValues& login, const NoticeSettings& kept);

// The template kinds of the panels CMD2(0..3): 웨이팅접수, 웨이팅안내, 웨이팅호출, 웨이팅취소.
QString templateKind(int index);

struct MessageTemplate
{
    QString header; // txt머리말, "\n" line breaks
    QString footer; // txt꼬리말

    bool operator==(const MessageTemplate&) const = default;
};

FormBody templateLoadBody(const LoginValues& login, const QString& kind);
// Header and footer of an answer holding "toptext"; nothing otherwise.
std::optional<MessageTemplate> readTemplate(const QString& answer);
FormBody templateEditBody(const LoginValues& login, const QString& kind, const MessageTemplate& texts);

} // namespace tn::settings
