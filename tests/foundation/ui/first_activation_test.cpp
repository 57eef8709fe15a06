/*
 * Checks that takeFirstActivation lets a window load once: it returns true while the flag is set,
 * clears the flag through the reference, and returns false from then on. Each call reports Enter
 * or Quit through the callback.
 */
#include "foundation/ui/first_activation.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tn;

namespace {

// Kept at file level because keepLine is a plain function without state of its own; it is cleared
// before each sequence of calls, or older lines would spoil the comparison.
QStringList gLines;

void keepLine(const QString& text, const QString&, bool)
{
    gLines << text;
}

} // namespace

TEST(FirstActivation, OnlyTheActivationAfterTheOpenerLoads)
{
    gLines.clear();
    bool first = true;
    EXPECT_TRUE(takeFirstActivation(first, QStringLiteral("frm웨이팅"), QStringLiteral("Form_Activate"), keepLine));
    EXPECT_FALSE(first);
    EXPECT_FALSE(takeFirstActivation(first, QStringLiteral("frm웨이팅"), QStringLiteral("Form_Activate"), keepLine));
    EXPECT_FALSE(takeFirstActivation(first, QStringLiteral("frm웨이팅"), QStringLiteral("Form_Activate"), keepLine));
    EXPECT_EQ(gLines, QStringList({QStringLiteral("  [frm웨이팅→Form_Activate] Enter"),
                                   QStringLiteral("  [frm웨이팅→Form_Activate] Quit"),
                                   QStringLiteral("  [frm웨이팅→Form_Activate] Quit")}));

    // A window its opener did not mark never loads, and says so under the procedure's own name.
    gLines.clear();
    bool unmarked = false;
    EXPECT_FALSE(takeFirstActivation(unmarked, QStringLiteral("frmMainMDI"), QStringLiteral("MDIForm_Activate"), keepLine));
    EXPECT_FALSE(unmarked);
    EXPECT_EQ(gLines, QStringList({QStringLiteral("  [frmMainMDI→MDIForm_Activate] Quit")}));
}
