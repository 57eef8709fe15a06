#include "waiting_settings/waiting_settings_requests.h"

#include "foundation/paths.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/cfg_store.h"

namespace tn::settings {

bool loadWaitingOptions(WaitingOptions& shown)
{
    const ServiceAnswer answer =
        postAndLog(QStringLiteral("Load_설정"), QStringLiteral("/program/waitloading.php"), FormBody::withLogin());
    WaitingOptions read = shown;
    if (!answer.loaded({}, readWaitingOptions(answer.text, read)))
        return false;
    shown = read;
    return true;
}

bool saveWaitingOptions(const WaitingOptions& options)
{
    return postAndLog(QStringLiteral("Save_설정"), QStringLiteral("/program/waitsave.php"), waitSaveBody(options))
        .writeSucceeded();
}

void writeReceptionType(const WaitingOptions& options)
{
    WriteINI(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), receptionTypeFlag(options),
             programPath(QStringLiteral("\\tnhall.cfg")));
}

bool loadOpeningHours(OpeningHours& shown)
{
    const ServiceAnswer answer = postAndLog(QStringLiteral("Load_설정_매장운영시간"), QStringLiteral("/Admin/functioncheck.php"),
                                            FormBody::withLogin());
    OpeningHours read = shown;
    if (!answer.loaded({}, readOpeningHours(answer.text, read)))
        return false;
    shown = read;
    return true;
}

bool saveOpeningHours(const OpeningHours& hours)
{
    return postAndLog(QStringLiteral("Save_설정_매장운영시간"), QStringLiteral("/Admin/opentimeedit.php"),
                      openTimeEditBody(hours))
        .writeSucceeded();
}

std::optional<NoticeSettings> loadNoticeSettings()
{
    const ServiceAnswer answer =
        postAndLog(QStringLiteral("Load_설정_카톡"), QStringLiteral("/program/checkkakaosms.php"), FormBody::withLogin());
    std::optional<NoticeSettings> settings = readNoticeSettings(answer.text);
    if (!answer.loaded({}, settings.has_value()))
        return std::nullopt;
    return settings;
}

bool saveNoticeSettings(const NoticeSettings& kept)
{
    return postAndLog(QStringLiteral("Save_설정_카톡"), QStringLiteral("/program/smskakaosettingedit.php"),
                      noticeSettingsEditBody(kept))
        .writeAnswered();
}

TemplateLoad loadTemplate(const QString& kind)
{
    const ServiceAnswer answer = postAndLog(QStringLiteral("Load_설정_카톡내용"),
                                            QStringLiteral("/program/shopkakaotemplateLoad.php"), templateLoadBody(kind));
    if (!answer.loaded({u"toptext", u"bottomtext"}))
        return {};
    // An answer without "toptext" is the service's word for a kind that has no template yet:
    // a real, empty template, which may be saved.
    return {true, readTemplate(answer.text).value_or(MessageTemplate{})};
}

bool saveTemplate(const QString& kind, const MessageTemplate& texts)
{
    return postAndLog(QStringLiteral("Save_설정_카톡내용"), QStringLiteral("/program/shopkakaotemplateEdit.php"),
                      templateEditBody(kind, texts))
        .writeAnswered();
}

} // namespace tn::settings
