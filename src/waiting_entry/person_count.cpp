/*
 * Converts party sizes between the texts of the count boxes and the tagged text that carries them.
 * buildPersonCount normalises the boxes, checks the counts and then has PersonCountXml write them;
 * readPersonCount takes the same tags apart through personCountValue. The mode decides which boxes
 * take part and is itself written as persontype, so the writer and the reader must change
 * together.
 */
#include "waiting_entry/person_count.h"

#include "foundation/text/conversions.h"
#include "foundation/service/server_answer.h"

#include <cmath>

namespace tn {

namespace {

// The leading number of a text, blanks skipped, as the total of one-total mode is read.
double leadingValue(const QString& text)
{
    QString digits;
    bool seenPoint = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty()) {
            digits.append(c);
            continue;
        }
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            digits.append(c);
            continue;
        }
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits.append(c);
            continue;
        }
        break;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}

bool inRange(double value)
{
    // The floor comparison rejects fractions, so 2 passes while 2.5, -1 and 100 do not.
    return value >= 0 && value <= kMaxPersonCount && value == std::floor(value);
}

void zeroIfEmpty(QString& box)
{
    if (box.isEmpty())
        box = QStringLiteral("0");
}

} // namespace

QString personCountRefusal()
{
    return QStringLiteral("인원을 확인해주세요. 0명이상이여야 합니다.");
}

QString PersonCountXml(int mode, const PersonCountBoxes& boxes)
{
    switch (mode) {
    case int(PersonMode::Total):
        return QStringLiteral("<persontype>0</persontype><totalcount>") + boxes.total + QStringLiteral("</totalcount>");
    case int(PersonMode::MenWomen):
        return QStringLiteral("<persontype>1</persontype><sexmale>") + boxes.men + QStringLiteral("</sexmale><sexfemale>")
            + boxes.women + QStringLiteral("</sexfemale>");
    case int(PersonMode::AdultsChildren):
        return QStringLiteral("<persontype>2</persontype><big>") + boxes.adults + QStringLiteral("</big><small>")
            + boxes.children + QStringLiteral("</small>");
    default:
        return {};
    }
}

PersonCountBuild buildPersonCount(int mode, PersonCountBoxes& boxes, bool sizesInUse)
{
    // All five boxes are filled in place, also those the mode does not use, so the caller gets
    // none of them back empty.
    zeroIfEmpty(boxes.total);
    zeroIfEmpty(boxes.men);
    zeroIfEmpty(boxes.women);
    zeroIfEmpty(boxes.children);
    zeroIfEmpty(boxes.adults);

    PersonCountBuild build;
    bool countsValid = true;
    // Each count of the mode is read once and written back as the plain number it was read as.
    // The men/women and adults/children boxes are read as CLngEx reads them, but before its
    // rounding: "2.5" is no count, and a number too large for it is not 0.
    auto take = [&countsValid](QString& box, double value) {
        // Once one count fails, the flag stays false for the whole build. A whole number out of
        // range, such as 120, is still written back in plain form but fails the check; 2.5 keeps
        // its text and fails too.
        countsValid = countsValid && inRange(value);
        if (value == std::floor(value) && std::fabs(value) < 1e9)
            box = QString::number(qint64(value));
        return value;
    };
    auto tolerant = [](const QString& box) { return CDblEx(box.trimmed()); };
    double total = 0;
    switch (mode) {
    case int(PersonMode::Total):
        total = take(boxes.total, leadingValue(boxes.total));
        break;
    case int(PersonMode::MenWomen):
        total = take(boxes.men, tolerant(boxes.men)) + take(boxes.women, tolerant(boxes.women));
        break;
    case int(PersonMode::AdultsChildren):
        total = take(boxes.adults, tolerant(boxes.adults)) + take(boxes.children, tolerant(boxes.children));
        break;
    // With sizes in use an unknown mode is refused, because its total stays below 1.
    default:
        break; // no text and a total of 0
    }
    // Has to follow the switch, because it writes the box texts that take has just rewritten.
    build.xml = PersonCountXml(mode, boxes);
    // The bound keeps the conversion to int in range; a total beyond it is reported as 0. The
    // limit of 99 holds for each count, not for the sum: 60 men and 60 women give an acceptable
    // total of 120.
    build.total = std::fabs(total) < 1e9 ? int(total) : 0;
    // Without party sizes nothing is checked: the (disabled) boxes go out as they stand.
    build.acceptable = !sizesInUse || (countsValid && total >= 1);
    return build;
}

QString personCountValue(const QString& xml, const QString& tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    const auto value = textBetween(xml, open, close, MissingClose::NoValue);
    // A missing tag and an empty one look the same to the caller.
    return value ? value->toString() : QString();
}

std::optional<PersonCountRead> readPersonCount(const QString& xml, const PersonCountBoxes& current)
{
    PersonCountRead read;
    read.boxes = current;
    const QString mode = personCountValue(xml, QStringLiteral("persontype"));
    // The mode is compared as text, not as a number, so "01" matches no branch and gives nullopt.
    if (mode == QLatin1String("0")) {
        read.mode = 0;
        read.boxes.total = personCountValue(xml, QStringLiteral("totalcount"));
    } else if (mode == QLatin1String("1")) {
        read.mode = 1;
        read.boxes.men = personCountValue(xml, QStringLiteral("sexmale"));
        read.boxes.women = personCountValue(xml, QStringLiteral("sexfemale"));
    } else if (mode == QLatin1String("2")) {
        read.mode = 2;
        read.boxes.adults = personCountValue(xml, QStringLiteral("big"));
        read.boxes.children = personCountValue(xml, QStringLiteral("small"));
    } else {
        return std::nullopt;
    }
    return read;
}

QString stepCount(const QString& boxText, bool up)
{
    // The text is rewritten as a number even when no step is taken. Up turns 97 into 98 and leaves
    // 98 and 99 alone; down turns 99 into 98 and leaves 0 alone.
    int value = CLngEx(boxText);
    if (up && value < 98)
        ++value;
    else if (!up && value > 0)
        --value;
    return QString::number(value);
}

} // namespace tn
