#pragma once

namespace tn {

// Qt's own Korean texts, above all the captions of the standard buttons of every question
// ("예", "아니요", "확인", "취소"). False, with one log line, when the translation is not
// installed (Debian package qt6-translations-l10n): the buttons then stay in English.
bool installQtTranslations();

} // namespace tn
