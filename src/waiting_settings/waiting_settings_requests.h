#pragma once

// The requests of the waiting settings page, each logged and sent the usual way. A load reads
// its answer into the section's values; a save says whether the service took it.

#include "foundation/service/loaded.h"
#include "foundation/service/service_answer.h"
#include "waiting_settings/notice_templates.h"
#include "waiting_settings/opening_hours.h"
#include "waiting_settings/waiting_options.h"

#include <QString>

namespace tn::settings {

// Each load gives the section's values only when the answer came back as data
// (ServiceAnswer::loaded) and holds what the section reads; otherwise the reason, and the window
// keeps what it shows.

// "/program/waitloading.php" read over a copy of shown (the options it leaves out stay as shown);
// the reason when the answer held no option.
Loaded<WaitingOptions> loadWaitingOptions(const LoginValues& login, const WaitingOptions& shown);
// "/program/waitsave.php"; true only for a 200 answer holding "성공".
WriteOutcome saveWaitingOptions(const LoginValues& login, const WaitingOptions& options);
// The board and the entry windows read the reception type from Set/WaittingTableYN of
// Tnhall.cfg: after a save it follows what the service holds.
void writeReceptionType(const WaitingOptions& options);

// "/Admin/functioncheck.php" read over a copy of shown; the reason when the answer held no hour
// token.
Loaded<OpeningHours> loadOpeningHours(const LoginValues& login, const OpeningHours& shown);
// "/Admin/opentimeedit.php"; true only for a 200 answer holding "성공".
WriteOutcome saveOpeningHours(const LoginValues& login, const OpeningHours& hours);

// "/program/checkkakaosms.php": the kept texts; the reason unless the answer came back holding
// "성공".
Loaded<NoticeSettings> loadNoticeSettings(const LoginValues& login);
// "/program/smskakaosettingedit.php"; true when the service answered and did not refuse.
WriteOutcome saveNoticeSettings(const LoginValues& login, const NoticeSettings& kept);

// "/program/shopkakaotemplateLoad.php" for the template kind: its texts, empty for a kind that
// has none yet; the reason when the answer did not come back.
Loaded<MessageTemplate> loadTemplate(const LoginValues& login, const QString& kind);
// "/program/shopkakaotemplateEdit.php"; true when the service answered and did not refuse.
WriteOutcome saveTemplate(const LoginValues& login, const QString& kind, const MessageTemplate& texts);

} // namespace tn::settings
