#pragma once

// The figures every benchmark tool judges by, the start-up's too (QtCore only): the median of
// repetitions, the goals' scale and the load average the figures were taken under.

#include <QFile>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace tn::bench {

// The median of the figures of several repetitions; 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// "lowest..highest" of the figures, with the given number of decimals; "-" for none.
inline std::string rangeText(const std::vector<double>& values, int decimals = 2)
{
    if (values.empty())
        return "-";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1..%2").arg(*low, 0, 'f', decimals).arg(*high, 0, 'f', decimals).toStdString();
}

// The goals of a run scaled by TN_BENCH_GOAL_SCALE (1 when unset): a limit of at most x becomes
// x * scale and a floor of at least x becomes x / scale, so a scale below 1 tightens every goal
// (to check that a tool fails when its goal is below what it measures) and one above loosens it.
inline double goalScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("TN_BENCH_GOAL_SCALE").toDouble(&ok);
    return ok && scale > 0 ? scale : 1;
}

// The machine's load average as /proc/loadavg gives it (the last 1, 5 and 15 minutes); a run
// is taken under load when the last minute's is 1 or more, and its figures then lean toward 1.
struct LoadAverage
{
    QString text = QStringLiteral("?");
    double lastMinute = 0;

    bool underLoad() const { return lastMinute >= 1; }
};

inline LoadAverage loadAverage()
{
    LoadAverage load;
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return load;
    load.text = QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
    load.lastMinute = load.text.section(QLatin1Char(' '), 0, 0).toDouble();
    return load;
}

// "load average 0.31 0.40 0.52 before, 0.45 0.41 0.52 after", and a warning when either
// was under load.
inline std::string loadNote(const LoadAverage& before, const LoadAverage& after)
{
    QString note = QStringLiteral("load average %1 before, %2 after").arg(before.text, after.text);
    if (before.underLoad() || after.underLoad())
        note += QStringLiteral(": TAKEN UNDER LOAD (load average >= 1), the figures are no verdict for a quiet machine");
    return note.toStdString();
}

} // namespace tn::bench
