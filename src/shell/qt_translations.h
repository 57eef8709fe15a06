#pragma once

namespace tn {

// The Korean locale for every widget (calendars name their months and weekdays in Korean) and
// Qt's own Korean texts: the captions of the standard buttons of every question ("예",
// "아니요", "확인", "취소") and the file chooser's. False, with one log line, when the
// translation is not installed (Debian package qt6-translations-l10n): Qt's texts then stay in
// English, the locale is Korean all the same.
bool installQtTranslations();

} // namespace tn
