/*
 * Makes the page's requests and turns their answers into values or a reason for failure. Loads
 * post the login, parse the answer into a local value and hand that out only after
 * ServiceAnswer::loaded has accepted the answer. Saves build the body from the caller's values and
 * leave the verdict to postWrite. Nothing is kept between calls, so the caller decides when to
 * reload and what to show.
 */
#include "waiting_settings/waiting_settings_requests.h"

#include "foundation/paths.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/settings/cfg_store.h"

namespace tn::settings {

Loaded<WaitingOptions> loadWaitingOptions(const LoginValues& login, const WaitingOptions& shown)
{
    const QString procedure = QStringLiteral("Load_설정");
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/program/waitloading.php"), FormBody::withLogin(login));
    WaitingOptions read = shown;
    // The parser runs first, as an argument, and fills read on the way; loaded then judges the
    // answer together with the parser's result. On failure the half-filled copy is dropped and
    // shown is untouched.
    if (const Loaded<void> came = answer.loaded({}, readWaitingOptions(answer.text, read)); !came)
        return notLoaded(procedure, came.error());
    return read;
}

WriteOutcome saveWaitingOptions(const LoginValues& login, const WaitingOptions& options)
{
    return postWrite(login, QStringLiteral("Save_설정"), QStringLiteral("/program/waitsave.php"), waitSaveBody(login, options));
}

void writeReceptionType(const WaitingOptions& options)
{
    // Writes the options it is given without asking the service, so the caller passes them after
    // its reload.
    WriteINI(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), receptionTypeFlag(options),
             programPath(QStringLiteral("\\tnhall.cfg")));
}

Loaded<OpeningHours> loadOpeningHours(const LoginValues& login, const OpeningHours& shown)
{
    const QString procedure = QStringLiteral("Load_설정_매장운영시간");
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/Admin/functioncheck.php"), FormBody::withLogin(login));
    OpeningHours read = shown;
    // As with the options, the tokens are read into the copy before the answer is judged, so hours
    // from a rejected answer never reach the caller.
    if (const Loaded<void> came = answer.loaded({}, readOpeningHours(answer.text, read)); !came)
        return notLoaded(procedure, came.error());
    return read;
}

WriteOutcome saveOpeningHours(const LoginValues& login, const OpeningHours& hours)
{
    return postWrite(login, QStringLiteral("Save_설정_매장운영시간"), QStringLiteral("/Admin/opentimeedit.php"),
                     openTimeEditBody(login, hours));
}

Loaded<NoticeSettings> loadNoticeSettings(const LoginValues& login)
{
    const QString procedure = QStringLiteral("Load_설정_카톡");
    const ServiceAnswer answer =
        postAndLog(login, procedure, QStringLiteral("/program/checkkakaosms.php"), FormBody::withLogin(login));
    const std::optional<NoticeSettings> settings = readNoticeSettings(answer.text);
    // The dereference below relies on this check: an answer that could not be parsed has no value,
    // and has to end here as a failure.
    if (const Loaded<void> came = answer.loaded({}, settings.has_value()); !came)
        return notLoaded(procedure, came.error());
    return *settings;
}

WriteOutcome saveNoticeSettings(const LoginValues& login, const NoticeSettings& kept)
{
    // AnyAnswer asks less than the saves of options and hours do: an answer that is no refusal is
    // enough, even without "성공".
    return postWrite(login, QStringLiteral("Save_설정_카톡"), QStringLiteral("/program/smskakaosettingedit.php"),
                     noticeSettingsEditBody(login, kept), WriteProof::AnyAnswer);
}

Loaded<MessageTemplate> loadTemplate(const LoginValues& login, const QString& kind)
{
    const QString procedure = QStringLiteral("Load_설정_카톡내용");
    const ServiceAnswer answer =
        postAndLog(login, procedure, QStringLiteral("/program/shopkakaotemplateLoad.php"), templateLoadBody(login, kind));
    // The two names are the tokens this answer is judged by. Unlike the other loads, no parser
    // result is passed, because a missing template is not a failure here.
    if (const Loaded<void> came = answer.loaded({u"toptext", u"bottomtext"}); !came)
        return notLoaded(procedure, came.error());
    // An answer without "toptext" is the service's word for a kind that has no template yet:
    // a real, empty template, which may be saved.
    return readTemplate(answer.text).value_or(MessageTemplate{});
}

WriteOutcome saveTemplate(const LoginValues& login, const QString& kind, const MessageTemplate& texts)
{
    // The kind goes along with the texts and tells the service which template to replace, so both
    // must come from the same tab.
    return postWrite(login, QStringLiteral("Save_설정_카톡내용"), QStringLiteral("/program/shopkakaotemplateEdit.php"),
                     templateEditBody(login, kind, texts), WriteProof::AnyAnswer);
}

} // namespace tn::settings
