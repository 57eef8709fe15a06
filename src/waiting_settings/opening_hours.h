#pragma once

#include "foundation/service/form_body.h"

#include <QString>
#include <QStringList>

namespace tn::settings {

// The opening-hours section as its lists show it: item indexes of the two hour lists (0..24
// and 0..47, 25 and up being the next day) and of the two minute lists (minute / 10).
struct OpeningHours
{
    bool allDay = false; // chk24시간
    int openHour = 0;
    int openMinute = 0;
    int closeHour = 0;
    int closeMinute = 0;

    bool operator==(const OpeningHours&) const = default;
};

inline constexpr int kOpenHourItems = 25;
inline constexpr int kCloseHourItems = 48;
inline constexpr int kMinuteItems = 6;

// "오전 0시" … "오전 11시", "오후 0시" … "오후 12시", then "익일 1시" … "익일 23시".
QStringList hourItems(int count);
// "00분", "10분", … "50분".
QStringList minuteItems();

// Whether the closing comes before the opening on the same day. A next day's hour ("익일")
// always comes after any opening.
bool closesBeforeOpening(const OpeningHours& hours);

// Reads the four hour tokens of "/Admin/functioncheck.php" into hours. "00", "24", "00", "00"
// is a 24-hour shop (the lists go to their first items); otherwise each list takes its value on
// its own, and a value that is not a number or has no item leaves that list. False (nothing
// changed) when the answer holds none of the four tokens.
bool readOpeningHours(const QString& answer, OpeningHours& hours);

// The body of "/Admin/opentimeedit.php".
FormBody openTimeEditBody(const LoginValues& login, const OpeningHours& hours);

} // namespace tn::settings
