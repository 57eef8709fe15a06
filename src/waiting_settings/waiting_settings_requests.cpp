#include "waiting_settings/waiting_settings_requests.h"

#include "foundation/paths.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/cfg_store.h"

namespace tn::settings {

bool loadWaitingOptions(WaitingOptions& shown)
{
    const QString answer =
        postAndLog(QStringLiteral("Load_설정"), QStringLiteral("/program/waitloading.php"), FormBody::withLogin()).text;
    return readWaitingOptions(answer, shown);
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
    const QString answer = postAndLog(QStringLiteral("Load_설정_매장운영시간"), QStringLiteral("/Admin/functioncheck.php"),
                                      FormBody::withLogin()).text;
    return readOpeningHours(answer, shown);
}

bool saveOpeningHours(const OpeningHours& hours)
{
    return postAndLog(QStringLiteral("Save_설정_매장운영시간"), QStringLiteral("/Admin/opentimeedit.php"),
                      openTimeEditBody(hours))
        .writeSucceeded();
}

std::optional<NoticeSettings> loadNoticeSettings()
{
    return readNoticeSettings(postAndLog(QStringLiteral("Load_설정_카톡"), QStringLiteral("/program/checkkakaosms.php"),
                                         FormBody::withLogin()).text);
}

bool saveNoticeSettings(const NoticeSettings& kept)
{
    return postAndLog(QStringLiteral("Save_설정_카톡"), QStringLiteral("/program/smskakaosettingedit.php"),
                      noticeSettingsEditBody(kept))
        .writeAnswered();
}

TemplateLoad loadTemplate(const QString& kind)
{
    const QString answer = postAndLog(QStringLiteral("Load_설정_카톡내용"), QStringLiteral("/program/shopkakaotemplateLoad.php"),
                                      templateLoadBody(kind)).text;
    return {!answer.isEmpty(), readTemplate(answer)};
}

bool saveTemplate(const QString& kind, const MessageTemplate& texts)
{
    return postAndLog(QStringLiteral("Save_설정_카톡내용"), QStringLiteral("/program/shopkakaotemplateEdit.php"),
                      templateEditBody(kind, texts))
        .writeAnswered();
}

} // namespace tn::settings
