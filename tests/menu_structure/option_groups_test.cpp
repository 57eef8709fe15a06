/*
 * Checks both directions between a stored option group, a text of fields joined by ◈, and the
 * panel that edits it. applyOptionGroup turns a panel into the text and may correct the panel's
 * minimum box on the way, while loadOptionGroup turns the text back into a panel. The two table
 * tests print the case's name on failure, and the last test puts a long group through load and
 * apply.
 */
#include "menu_structure/option_groups.h"

#include <gtest/gtest.h>

using namespace tn::structure;

namespace {

OptionPanel panelOf(bool required, const QString& title, const QString& minimum, std::vector<OptionRow> rows)
{
    OptionPanel panel{required, title, minimum, std::move(rows)};
    // Short lists grow to kOptionRows and longer ones keep their length, so apply meets trailing
    // rows without a name and has to pass over them.
    if (panel.rows.size() < size_t(kOptionRows))
        panel.rows.resize(size_t(kOptionRows));  // the grid's empty rows
    return panel;
}

} // namespace

TEST(OptionGroups, ApplyTurnsPanelsIntoGroupTexts)
{
    // Field three of a required group is 1 whatever the box holds: a typed 3 gives "Y◈맵기◈1" and
    // stays 3 in the box, while an empty, 0 or non-numeric minimum becomes 1 there. A row counts
    // by its name, so {"", "500"} leaves no trace, and "1,000" is stored as 1000.
    const struct {
        const char* what;
        OptionPanel panel;
        QString text;
        QString minimumBox;  // what the box shows after apply
    } cases[] = {
        {"the first example", panelOf(true, "맵기", "2", {{"순한맛", "0"}, {"", "500"}, {"매운맛", "1,000"}}),
         "Y◈맵기◈1◈순한맛◈0◈매운맛◈1000", "2"},
        {"the second example", panelOf(false, "음료", "0", {}), "N◈음료◈0", "0"},
        {"an empty title removes the group", panelOf(true, "", "2", {{"순한맛", "0"}}), "", "2"},
        {"a title of spaces is a title", panelOf(false, "  ", "0", {}), "N◈  ◈0", "0"},
        {"options in rows 2 and 5 only",
         panelOf(false, "추가", "0", {{"", ""}, {"달걀", "500"}, {"", ""}, {"", ""}, {"치즈", "700"}}),
         "N◈추가◈0◈달걀◈500◈치즈◈700", "0"},
        {"a name without price stores 0", panelOf(false, "추가", "1", {{"김", ""}}), "N◈추가◈1◈김◈0", "1"},
        {"a price that is no number stores 0", panelOf(false, "추가", "1", {{"김", "싯가"}}), "N◈추가◈1◈김◈0", "1"},
        {"a required group with an empty minimum", panelOf(true, "맵기", "", {{"순한맛", "0"}}), "Y◈맵기◈1◈순한맛◈0", "1"},
        {"a required group with minimum 0", panelOf(true, "맵기", "0", {}), "Y◈맵기◈1", "1"},
        {"a required group with minimum 3", panelOf(true, "맵기", "3", {}), "Y◈맵기◈1", "3"},
        {"a required group with a minimum that is no number", panelOf(true, "맵기", "abc", {}), "Y◈맵기◈1", "1"},
        {"an optional group keeps its minimum as typed", panelOf(false, "사이드", "두개", {}), "N◈사이드◈두개", "두개"},
        {"a separator typed anywhere becomes ◇",
         panelOf(false, "맵◈기", "1◈2", {{"순◈한맛", "0"}, {"매운맛", "1000"}}), "N◈맵◇기◈1◇2◈순◇한맛◈0◈매운맛◈1000",
         "1◈2"},
    };
    for (const auto& c : cases) {
        // Works on a copy, because the table is const and apply may rewrite the minimum.
        OptionPanel panel = c.panel;
        EXPECT_EQ(applyOptionGroup(panel), c.text) << c.what;
        EXPECT_EQ(panel.minimum, c.minimumBox) << c.what;
    }
}

TEST(OptionGroups, LoadingFillsThePanelAndRoundTrips)
{
    const struct {
        const char* what;
        QString stored;
        OptionPanel panel;
        QString writtenBack;
    } cases[] = {
        {"an empty group keeps the empty state", "", OptionPanel{true, "", "0", {}}, ""},
        {"a required group", "Y◈맵기◈1◈순한맛◈0◈매운맛◈1000",
         OptionPanel{true, "맵기", "1", {{"순한맛", "0"}, {"매운맛", "1000"}}}, "Y◈맵기◈1◈순한맛◈0◈매운맛◈1000"},
        {"text before </subnum> is dropped", "N◈사이즈◈0◈12</subnum>곱빼기◈500◈a</subnum>b</subnum>c◈0",
         OptionPanel{false, "사이즈", "0", {{"곱빼기", "500"}, {"b</subnum>c", "0"}}},
         "N◈사이즈◈0◈곱빼기◈500◈b</subnum>c◈0"},
        {"a first field neither Y nor N opens as optional", "X◈음료◈2◈콜라◈1500",
         OptionPanel{false, "음료", "2", {{"콜라", "1500"}}}, "N◈음료◈2◈콜라◈1500"},
        {"a name without its price", "N◈음료◈0◈콜라", OptionPanel{false, "음료", "0", {{"콜라", ""}}}, "N◈음료◈0◈콜라◈0"},
    };
    for (const auto& c : cases) {
        // The panel is compared before apply runs, since apply may change it. The text written
        // back can differ from the stored one: a first field X becomes N, and a missing price
        // comes back as 0.
        OptionPanel loaded = loadOptionGroup(c.stored);
        EXPECT_EQ(loaded, c.panel) << c.what;
        EXPECT_EQ(optionGridRowCount(loaded), kOptionRows) << c.what;
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(applyOptionGroup(loaded), c.writtenBack) << c.what;
        }
    }
}

TEST(OptionGroups, AGroupOfMoreThanTwentyOptionsIsKeptWhole)
{
    QString stored = QStringLiteral("N◈토핑◈0");
    // Adds options priced 100 to 2500, ending in ◈토핑25◈2500. A load that cut the list at the
    // grid's usual row count would lose the tail and fail the comparison below.
    for (int i = 1; i <= 25; ++i)
        stored += QStringLiteral("◈토핑%1◈%2").arg(i).arg(i * 100);
    OptionPanel panel = loadOptionGroup(stored);
    EXPECT_EQ(optionGridRowCount(panel), 25);
    EXPECT_EQ(applyOptionGroup(panel), stored);
}
