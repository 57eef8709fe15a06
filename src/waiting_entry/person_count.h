#pragma once

#include <QString>

#include <optional>

namespace tn {

// The party-size modes a shop can count in.
enum class PersonMode
{
    Total = 0,        // one total
    MenWomen = 1,     // men and women
    AdultsChildren = 2, // adults ("big") and children ("small")
};

// The texts of the five count boxes of the entry window.
struct PersonCountBoxes
{
    QString total;
    QString men;
    QString women;
    QString adults;
    QString children;

    bool operator==(const PersonCountBoxes&) const = default;
};

// The outcome of turning the boxes into the party size that is sent.
struct PersonCountBuild
{
    QString xml;        // PersonCountXml of the mode ("" for an unknown mode)
    int total = 0;
    // When sizes are in use: every count a whole number 0..99 and a total of at least one.
    // Without them nothing is checked.
    bool acceptable = false;
};

// The message shown when a party size is refused.
QString personCountRefusal();

// The largest count a box may hold when sent.
constexpr int kMaxPersonCount = 99;

// "<persontype>0</persontype><totalcount>3</totalcount>" and the like.
QString PersonCountXml(int mode, const PersonCountBoxes& boxes);

// Builds the party size from the boxes in the given mode. Empty boxes become "0"; the counts of
// the mode are read (a total by its leading number, men/women and adults/children with CLngEx)
// and written back as plain numbers, so what is sent is what the boxes show. sizesInUse: the
// shop counts party sizes, so a total below one is refused.
PersonCountBuild buildPersonCount(int mode, PersonCountBoxes& boxes, bool sizesInUse);

// A stored party size read back: its mode and the counts of that mode. The other boxes keep
// their text; a count tag missing from the text empties the box it would fill.
struct PersonCountRead
{
    int mode = 0;
    PersonCountBoxes boxes;
};
// nothing when the mode tag is not 0, 1 or 2.
std::optional<PersonCountRead> readPersonCount(const QString& xml, const PersonCountBoxes& current);

// The value between the first <tag> and the next </tag> ("" when either is missing).
QString personCountValue(const QString& xml, const QString& tag);

// A stepper press on a count box: "-" lowers a count above 0, "+" raises a count below 98; the
// box then shows the number it was read as.
QString stepCount(const QString& boxText, bool up);

} // namespace tn
