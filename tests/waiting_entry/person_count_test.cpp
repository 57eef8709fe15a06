/*
 * Checks the conversion between the five party size boxes and the tagged text that stores them,
 * and the stepping of a single box. Mode 0 uses the total, mode 1 men and women, mode 2 adults and
 * children. buildPersonCount writes the text for a mode, judges whether the counts are acceptable
 * and rewrites the boxes in place; readPersonCount goes the other way and fills only the boxes of
 * the stored mode. One test chains the two to show that nothing is lost on the way.
 */
#include "waiting_entry/person_count.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {

// Keeps the tables below short. The order of the arguments is the order of the members of
// PersonCountBoxes, so the two have to change together.
PersonCountBoxes boxes(const char* total, const char* men, const char* women, const char* adults,
                       const char* children)
{
    return {QString::fromUtf8(total), QString::fromUtf8(men), QString::fromUtf8(women), QString::fromUtf8(adults),
            QString::fromUtf8(children)};
}

struct BuildCase
{
    const char* name;
    int mode;
    PersonCountBoxes before;
    // When false, the counts are still written and the boxes still normalised, but the result is
    // acceptable whatever they hold.
    bool sizesInUse;
    const char* xml;
    bool acceptable;
    // All five boxes as they stand after the build, including those the mode does not use: an
    // empty one becomes 0, a filled one such as the total of 7 in adults_children stays.
    PersonCountBoxes after;
};

class PersonCountBuilding : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(PersonCountBuilding, BuildsChecksAndNormalisesTheBoxes)
{
    const BuildCase& c = GetParam();
    // The build changes the boxes it is given, so it works on a copy and the parameter stays as it
    // was.
    PersonCountBoxes shown = c.before;
    const PersonCountBuild build = buildPersonCount(c.mode, shown, c.sizesInUse);
    EXPECT_EQ(build.xml, QString::fromUtf8(c.xml));
    EXPECT_EQ(build.acceptable, c.acceptable);
    EXPECT_EQ(shown, c.after);
}

// The text and the verdict are separate: a refused count is still written out, as with 150 adults.
// Only an unknown mode gives no text at all. A box is read by its leading number, so " 4명<b>"
// becomes 4, while "a3" has none, becomes 0 and is refused as an empty party.
INSTANTIATE_TEST_SUITE_P(
    Modes, PersonCountBuilding,
    ::testing::Values(
        BuildCase{"total", 0, boxes("3", "", "", "", ""), true,
                  "<persontype>0</persontype><totalcount>3</totalcount>", true, boxes("3", "0", "0", "0", "0")},
        BuildCase{"men_women_one_empty", 1, boxes("", "2", "", "", ""), true,
                  "<persontype>1</persontype><sexmale>2</sexmale><sexfemale>0</sexfemale>", true,
                  boxes("0", "2", "0", "0", "0")},
        BuildCase{"adults_children", 2, boxes("7", "", "", "3", "1"), true,
                  "<persontype>2</persontype><big>3</big><small>1</small>", true, boxes("7", "0", "0", "3", "1")},
        BuildCase{"all_empty_in_use", 0, boxes("", "", "", "", ""), true,
                  "<persontype>0</persontype><totalcount>0</totalcount>", false, boxes("0", "0", "0", "0", "0")},
        BuildCase{"all_empty_not_in_use", 2, boxes("", "", "", "", ""), false,
                  "<persontype>2</persontype><big>0</big><small>0</small>", true, boxes("0", "0", "0", "0", "0")},
        // a negative count is refused even where the sum would pass
        BuildCase{"negative_total", 0, boxes("-1", "", "", "", ""), true,
                  "<persontype>0</persontype><totalcount>-1</totalcount>", false, boxes("-1", "0", "0", "0", "0")},
        BuildCase{"negative_man", 1, boxes("", "-1", "3", "", ""), true,
                  "<persontype>1</persontype><sexmale>-1</sexmale><sexfemale>3</sexfemale>", false,
                  boxes("0", "-1", "3", "0", "0")},
        BuildCase{"above_99", 2, boxes("", "", "", "150", "0"), true,
                  "<persontype>2</persontype><big>150</big><small>0</small>", false, boxes("0", "0", "0", "150", "0")},
        BuildCase{"fraction", 0, boxes("2.5", "", "", "", ""), true,
                  "<persontype>0</persontype><totalcount>2.5</totalcount>", false, boxes("2.5", "0", "0", "0", "0")},
        // what goes out is the number the box was read as, never the raw text
        BuildCase{"leading_digits", 0, boxes(" 4명<b>", "", "", "", ""), true,
                  "<persontype>0</persontype><totalcount>4</totalcount>", true, boxes("4", "0", "0", "0", "0")},
        BuildCase{"letter_first_total", 0, boxes("a3", "", "", "", ""), true,
                  "<persontype>0</persontype><totalcount>0</totalcount>", false, boxes("0", "0", "0", "0", "0")},
        BuildCase{"unknown_mode", 5, boxes("3", "", "", "", ""), true, "", false, boxes("3", "0", "0", "0", "0")},
        // modes 1 and 2 read their boxes as CLngEx does, but a fraction or an overflowing
        // number is refused, never rounded or turned into 0
        BuildCase{"fraction_man", 1, boxes("", "2.5", "1", "", ""), true,
                  "<persontype>1</persontype><sexmale>2.5</sexmale><sexfemale>1</sexfemale>", false,
                  boxes("0", "2.5", "1", "0", "0")},
        BuildCase{"fraction_child", 2, boxes("", "", "", "2", "0.5"), true,
                  "<persontype>2</persontype><big>2</big><small>0.5</small>", false, boxes("0", "0", "0", "2", "0.5")},
        BuildCase{"overflow_total", 0, boxes("99999999999", "", "", "", ""), true,
                  "<persontype>0</persontype><totalcount>99999999999</totalcount>", false,
                  boxes("99999999999", "0", "0", "0", "0")},
        BuildCase{"overflow_woman", 1, boxes("", "1", "99999999999", "", ""), true,
                  "<persontype>1</persontype><sexmale>1</sexmale><sexfemale>99999999999</sexfemale>", false,
                  boxes("0", "1", "99999999999", "0", "0")},
        BuildCase{"negative_child", 2, boxes("", "", "", "3", "-1"), true,
                  "<persontype>2</persontype><big>3</big><small>-1</small>", false, boxes("0", "0", "0", "3", "-1")},
        BuildCase{"letters_after_digits", 2, boxes("", "", "", " 3명", "1"), true,
                  "<persontype>2</persontype><big>3</big><small>1</small>", true, boxes("0", "0", "0", "3", "1")},
        // without party sizes nothing is checked
        BuildCase{"fraction_not_in_use", 1, boxes("", "2.5", "", "", ""), false,
                  "<persontype>1</persontype><sexmale>2.5</sexmale><sexfemale>0</sexfemale>", true,
                  boxes("0", "2.5", "0", "0", "0")},
        BuildCase{"negative_not_in_use", 0, boxes("-2", "", "", "", ""), false,
                  "<persontype>0</persontype><totalcount>-2</totalcount>", true, boxes("-2", "0", "0", "0", "0")},
        BuildCase{"unknown_mode_not_in_use", 7, boxes("", "", "", "", ""), false, "", true,
                  boxes("0", "0", "0", "0", "0")}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase
{
    const char* name;
    const char* xml;
    int mode;
    // Boxes outside the stored mode are expected to keep the 9 they start with.
    PersonCountBoxes after;
};

class PersonCountReading : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(PersonCountReading, FillsTheBoxesOfTheStoredMode)
{
    const ReadCase& c = GetParam();
    // No case stores a 9, so a box that still shows 9 was left alone and any other content came
    // from the text.
    const PersonCountBoxes current = boxes("9", "9", "9", "9", "9");
    const auto read = readPersonCount(QString::fromUtf8(c.xml), current);
    // The result is empty when the mode tag is not readable, so this has to hold before it is
    // dereferenced.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->mode, c.mode);
    EXPECT_EQ(read->boxes, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PersonCountReading,
    ::testing::Values(ReadCase{"total", "<persontype>0</persontype><totalcount>4</totalcount>", 0,
                               boxes("4", "9", "9", "9", "9")},
                      ReadCase{"men_women", "<persontype>1</persontype><sexmale>2</sexmale><sexfemale>1</sexfemale>", 1,
                               boxes("9", "2", "1", "9", "9")},
                      ReadCase{"adults_children", "<persontype>2</persontype><big>3</big><small>1</small>", 2,
                               boxes("9", "9", "9", "3", "1")},
                      // a missing count empties its box
                      ReadCase{"missing_small", "<persontype>2</persontype><big>3</big>", 2, boxes("9", "9", "9", "3", "")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonCountText, ReadingBackWhatWasBuiltGivesTheSameCounts)
{
    for (int mode = 0; mode <= 2; ++mode) {
        // Each box has a different count, so a mix-up such as men for women would change the text.
        // Total 5 also equals 2 + 3 and 4 + 1, which keeps the party the same size in every mode.
        PersonCountBoxes shown = boxes("5", "2", "3", "4", "1");
        const PersonCountBuild build = buildPersonCount(mode, shown, true);
        // Starting from empty boxes, the counts can only come from the text that was built.
        const auto read = readPersonCount(build.xml, boxes("", "", "", "", ""));
        ASSERT_TRUE(read.has_value()) << mode;
        EXPECT_EQ(read->mode, mode);
        // Compares texts rather than boxes, because reading fills only the boxes of one mode while
        // the build has all five. For mode 1 the boxes come back with just 2 and 3 filled, and
        // writing them again must give the same tags.
        EXPECT_EQ(PersonCountXml(mode, read->boxes), build.xml);
    }
}

TEST(PersonCountText, AnUnknownModeTagIsNotRead)
{
    // Mode 3 is outside 0 to 2, and the second text has a count but no mode tag; a count alone
    // does not imply mode 0.
    EXPECT_FALSE(readPersonCount(QStringLiteral("<persontype>3</persontype>"), {}).has_value());
    EXPECT_FALSE(readPersonCount(QStringLiteral("<totalcount>3</totalcount>"), {}).has_value());
}

// The limits stop a step but never pull a value back into range. Up leaves 98 and 150 as they are,
// and down leaves 0 and -3, yet a step towards the range works from outside it: 150 goes down to
// 149 and -3 up to -2. An empty box counts as 0, and 4명 is read as 4 and steps up to 5.
TEST(PersonCountStepper, KeepsCountsWithinTheSteppersRange)
{
    const struct {
        const char* text;
        bool up;
        const char* after;
    } cases[] = {{"98", true, "98"}, {"97", true, "98"}, {"0", false, "0"}, {"", true, "1"}, {"", false, "0"},
                 {"150", true, "150"}, {"150", false, "149"}, {"-3", false, "-3"}, {"-3", true, "-2"},
                 {"4명", true, "5"}};
    for (const auto& c : cases)
        EXPECT_EQ(stepCount(QString::fromUtf8(c.text), c.up), QString::fromUtf8(c.after)) << c.text << c.up;
}

} // namespace
