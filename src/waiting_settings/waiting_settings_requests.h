#pragma once

// The requests of the waiting settings page, each logged and sent the usual way. A load reads
// its answer into the section's values; a save says whether the service took it.

#include "waiting_settings/notice_templates.h"
#include "waiting_settings/opening_hours.h"
#include "waiting_settings/waiting_options.h"

#include <QString>

#include <optional>

namespace tn::settings {

// Each load is true (and reads its answer into shown) only when the answer came back as data
// (ServiceAnswer::loaded) and holds what the section reads; otherwise shown is left as it was.

// "/program/waitloading.php" read into shown; true when the answer held at least one option.
bool loadWaitingOptions(WaitingOptions& shown);
// "/program/waitsave.php"; true only for a 200 answer holding "성공".
bool saveWaitingOptions(const WaitingOptions& options);
// The board and the entry windows read the reception type from Set/WaittingTableYN of
// Tnhall.cfg: after a save it follows what the service holds.
void writeReceptionType(const WaitingOptions& options);

// "/Admin/functioncheck.php" read into shown; true when the answer held an hour token.
bool loadOpeningHours(OpeningHours& shown);
// "/Admin/opentimeedit.php"; true only for a 200 answer holding "성공".
bool saveOpeningHours(const OpeningHours& hours);

// "/program/checkkakaosms.php": the kept texts, nothing unless the answer came back holding "성공".
std::optional<NoticeSettings> loadNoticeSettings();
// "/program/smskakaosettingedit.php"; true when the service answered and did not refuse.
bool saveNoticeSettings(const NoticeSettings& kept);

struct TemplateLoad
{
    bool loaded = false;   // the kind's template came back (empty for a kind without one)
    MessageTemplate texts; // what to show; nothing when not loaded
};
// "/program/shopkakaotemplateLoad.php" for the template kind.
TemplateLoad loadTemplate(const QString& kind);
// "/program/shopkakaotemplateEdit.php"; true when the service answered and did not refuse.
bool saveTemplate(const QString& kind, const MessageTemplate& texts);

} // namespace tn::settings
