/*
 * Translates opening hours between the service's texts and the item positions of the hour and
 * minute lists. An hour's position is the hour itself, running past 24 into the next day, and a
 * minute's position counts tens. Being open all day has its own fixed set of four texts,
 * recognised on reading and written back on saving. Reading updates the caller's hours in place,
 * so they need to hold usable positions beforehand.
 */
#include "waiting_settings/opening_hours.h"

#include "foundation/service/server_answer.h"

#include <cmath>
#include <optional>

namespace tn::settings {

namespace {

// A whole number of the service, or nothing.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text that is no number, the empty text included, gives nothing instead of 0, which would
    // pass for midnight. "07" gives 7.
    return ok ? std::optional<int>(value) : std::nullopt;
}

void selectIfItem(int& index, std::optional<int> value, int items)
{
    // A missing or out-of-range value leaves the position as it was, so a list is not pointed at
    // an item it lacks.
    if (value && *value >= 0 && *value < items)
        index = *value;
}

// minute / 10 to the nearest item, a half to the even one (15 and 25 give 2, 05 gives 0).
std::optional<int> minuteItem(const QString& text)
{
    const auto minutes = number(text);
    if (!minutes)
        return std::nullopt;
    // Dividing by 10.0 keeps the fraction for the rounding: 27 gives 3, where whole division would
    // give 2. 55 gives 6, and whether such an item exists is left to selectIfItem.
    return int(std::nearbyint(*minutes / 10.0));
}

QString minuteText(int item)
{
    // Item 0 needs its own text, since the number alone would give "0".
    return item == 0 ? QStringLiteral("00") : QString::number(item * 10);
}

} // namespace

QStringList hourItems(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i) {
        // Item 12 reads "오후 0시", 24 reads "오후 12시" and 25 starts the next day as "익일 1시".
        if (i < 12)
            items << QStringLiteral("오전 %1시").arg(i);
        else if (i <= 24)
            items << QStringLiteral("오후 %1시").arg(i - 12);
        else
            items << QStringLiteral("익일 %1시").arg(i - 24);
    }
    return items;
}

QStringList minuteItems()
{
    QStringList items;
    for (int i = 0; i < kMinuteItems; ++i)
        items << minuteText(i) + QStringLiteral("분");
    return items;
}

bool closesBeforeOpening(const OpeningHours& hours)
{
    // The items run in order through the day and on into the next, so the moments compare as numbers.
    const auto minutes = [](int hour, int minute) { return hour * 60 + minute * 10; };
    // Opening at 9:00 is 540; closing at item 2 is 120 and counts as too early, while closing at
    // item 26 is 1560 and passes. Equal times pass too.
    return !hours.allDay && minutes(hours.closeHour, hours.closeMinute) < minutes(hours.openHour, hours.openMinute);
}

bool readOpeningHours(const QString& answer, OpeningHours& hours)
{
    const auto open = findServerToken(answer, u"opentime");
    const auto close = findServerToken(answer, u"closetime");
    const auto openM = findServerToken(answer, u"opentimeM");
    const auto closeM = findServerToken(answer, u"closetimeM");
    // With none of the four tokens the caller's hours stay untouched.
    if (!open && !close && !openM && !closeM)
        return false;
    auto value = [](const std::optional<QStringView>& token) { return token ? token->toString() : QString(); };
    // The texts are compared exactly, so "0" in place of "00" does not mean all day.
    if (value(open) == QLatin1String("00") && value(close) == QLatin1String("24") && value(openM) == QLatin1String("00")
        && value(closeM) == QLatin1String("00")) {
        hours = OpeningHours{true, 0, 0, 0, 0};
        return true;
    }
    hours.allDay = false;
    // Each part is taken on its own, so one unreadable value does not hold back the others. "10"
    // with minutes "30" selects items 10 and 3.
    selectIfItem(hours.openHour, number(value(open)), kOpenHourItems);
    selectIfItem(hours.closeHour, number(value(close)), kCloseHourItems);
    selectIfItem(hours.openMinute, minuteItem(value(openM)), kMinuteItems);
    selectIfItem(hours.closeMinute, minuteItem(value(closeM)), kMinuteItems);
    return true;
}

FormBody openTimeEditBody(const LoginValues& login, const OpeningHours& hours)
{
    FormBody body = FormBody::withLogin(login);
    // The field names differ from those of the answer: closetime is sent as endtime, and the
    // minute fields end in a small m.
    if (hours.allDay) {
        body.add(QStringLiteral("opentime"), QStringLiteral("00"))
            .add(QStringLiteral("endtime"), QStringLiteral("24"))
            .add(QStringLiteral("opentimem"), QStringLiteral("00"))
            .add(QStringLiteral("endtimem"), QStringLiteral("00"));
        return body;
    }
    // Hours go out without a leading zero, minutes with two digits: items 9 and 0 give "9" and
    // "00". Choosing 0 to 24 by hand therefore sends "0", not the "00" of all day.
    body.add(QStringLiteral("opentime"), QString::number(hours.openHour))
        .add(QStringLiteral("endtime"), QString::number(hours.closeHour))
        .add(QStringLiteral("opentimem"), minuteText(hours.openMinute))
        .add(QStringLiteral("endtimem"), minuteText(hours.closeMinute));
    return body;
}

} // namespace tn::settings
