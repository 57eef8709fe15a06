#pragma once

#include <QString>

#include <optional>

namespace tn {

// The on-screen phone keypad of the entry window: keys 0..9 append their digit, key 10 ("010")
// starts over with "010", key 11 ("←") removes the last character. After every key the whole
// text is formatted again.
enum PhoneKey
{
    PhoneKey010 = 10,
    PhoneKeyBack = 11,
};

// The phone text after one key; nothing for an index that is no key (the text stays as it is,
// unformatted).
std::optional<QString> pressPhoneKey(const QString& text, int index);

// 3-4-rest grouping of the text without its "-": eight characters or more give "abc-defg-h..",
// four to seven "abc-d..", three or fewer stay as they are. Only "-" is removed; any other
// character counts.
QString formatPhone(const QString& text);

// The label of a key in the log line ("" for a digit).
QString phoneKeyLogLabel(int index);

} // namespace tn
