#include "waiting_entry/keypad.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {

// Presses keys from an empty phone box and returns what the box shows.
QString pressAll(const std::vector<int>& keys, QString text = {})
{
    for (int key : keys) {
        if (auto next = pressPhoneKey(text, key))
            text = *next;
    }
    return text;
}

struct KeySequence
{
    const char* start;
    std::vector<int> keys;
    const char* shown;
};

class PhoneKeypadSequence : public ::testing::TestWithParam<KeySequence>
{
};

TEST_P(PhoneKeypadSequence, ShowsTheFormattedPhone)
{
    const KeySequence& c = GetParam();
    EXPECT_EQ(pressAll(c.keys, QString::fromUtf8(c.start)), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PhoneKeypadSequence,
    ::testing::Values(KeySequence{"", {0, 1, 0}, "010"}, KeySequence{"", {0, 1, 0, 1, 2, 3, 4}, "010-1234"},
                      KeySequence{"", {0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8}, "010-1234-5678"},
                      KeySequence{"", {PhoneKey010, 1, 2, 3, 4, 5, 6, 7, 8}, "010-1234-5678"},
                      KeySequence{"", {0, 1, 0, 9, 8, 7}, "010-987"},
                      KeySequence{"", {0, 3, 1, 9, 8, 7, 6, 5, 4}, "031-9876-54"},
                      // a Seoul number is grouped by the same 3-4-rest rule
                      KeySequence{"", {0, 2, 5, 5, 5, 0, 1, 0, 1}, "025-5501-01"},
                      KeySequence{"010-1234-5", {PhoneKeyBack}, "010-1234"},
                      KeySequence{"010-1", {PhoneKeyBack}, "010"},
                      KeySequence{"", {PhoneKeyBack}, ""},
                      KeySequence{"010-1234-5678", {PhoneKey010}, "010"},
                      KeySequence{"010-1234-5678", {PhoneKeyBack, PhoneKeyBack, PhoneKeyBack, PhoneKeyBack}, "010-1234"},
                      // typed with the keyboard: the next key formats the whole text
                      KeySequence{"0101234567", {8}, "010-1234-5678"},
                      // only "-" is removed; other characters count
                      KeySequence{"ab12", {3}, "ab1-23"}));

TEST(PhoneKeypad, AnIndexThatIsNoKeyLeavesTheTextUnformatted)
{
    EXPECT_FALSE(pressPhoneKey(QStringLiteral("0101234"), 12).has_value());
    EXPECT_FALSE(pressPhoneKey(QStringLiteral("0101234"), -1).has_value());
}

} // namespace
