#include "waiting_settings/waiting_settings_requests.h"

#include "foundation/paths.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/settings/cfg_store.h"

namespace tn::settings {

Loaded<WaitingOptions> loadWaitingOptions(const WaitingOptions& shown)
{
    const QString procedure = QStringLiteral("Load_설정");
    const ServiceAnswer answer = postAndLog(procedure, QStringLiteral("/program/waitloading.php"), FormBody::withLogin());
    WaitingOptions read = shown;
    if (const Loaded<void> came = answer.loaded({}, readWaitingOptions(answer.text, read)); !came)
        return notLoaded(procedure, came.error());
    return read;
}

WriteOutcome saveWaitingOptions(const WaitingOptions& options)
{
    return postWrite(QStringLiteral("Save_설정"), QStringLiteral("/program/waitsave.php"), waitSaveBody(options));
}

void writeReceptionType(const WaitingOptions& options)
{
    WriteINI(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), receptionTypeFlag(options),
             programPath(QStringLiteral("\\tnhall.cfg")));
}

Loaded<OpeningHours> loadOpeningHours(const OpeningHours& shown)
{
    const QString procedure = QStringLiteral("Load_설정_매장운영시간");
    const ServiceAnswer answer = postAndLog(procedure, QStringLiteral("/Admin/functioncheck.php"), FormBody::withLogin());
    OpeningHours read = shown;
    if (const Loaded<void> came = answer.loaded({}, readOpeningHours(answer.text, read)); !came)
        return notLoaded(procedure, came.error());
    return read;
}

WriteOutcome saveOpeningHours(const OpeningHours& hours)
{
    return postWrite(QStringLiteral("Save_설정_매장운영시간"), QStringLiteral("/Admin/opentimeedit.php"),
                     openTimeEditBody(hours));
}

Loaded<NoticeSettings> loadNoticeSettings()
{
    const QString procedure = QStringLiteral("Load_설정_카톡");
    const ServiceAnswer answer =
        postAndLog(procedure, QStringLiteral("/program/checkkakaosms.php"), FormBody::withLogin());
    const std::optional<NoticeSettings> settings = readNoticeSettings(answer.text);
    if (const Loaded<void> came = answer.loaded({}, settings.has_value()); !came)
        return notLoaded(procedure, came.error());
    return *settings;
}

WriteOutcome saveNoticeSettings(const NoticeSettings& kept)
{
    return postWrite(QStringLiteral("Save_설정_카톡"), QStringLiteral("/program/smskakaosettingedit.php"),
                     noticeSettingsEditBody(kept), WriteProof::AnyAnswer);
}

Loaded<MessageTemplate> loadTemplate(const QString& kind)
{
    const QString procedure = QStringLiteral("Load_설정_카톡내용");
    const ServiceAnswer answer =
        postAndLog(procedure, QStringLiteral("/program/shopkakaotemplateLoad.php"), templateLoadBody(kind));
    if (const Loaded<void> came = answer.loaded({u"toptext", u"bottomtext"}); !came)
        return notLoaded(procedure, came.error());
    // An answer without "toptext" is the service's word for a kind that has no template yet:
    // a real, empty template, which may be saved.
    return readTemplate(answer.text).value_or(MessageTemplate{});
}

WriteOutcome saveTemplate(const QString& kind, const MessageTemplate& texts)
{
    return postWrite(QStringLiteral("Save_설정_카톡내용"), QStringLiteral("/program/shopkakaotemplateEdit.php"),
                     templateEditBody(kind, texts), WriteProof::AnyAnswer);
}

} // namespace tn::settings
