/*
 * Tests how the command line turns into the switches of the global Env. commandLineText drops the
 * program and joins the remaining arguments with blanks; Main_Command_Argument_취득 splits such a
 * text at the blanks and compares whole words with the known switches, ignoring case.
 */
#include "foundation/settings/app_state.h"
#include "shell/command_line.h"

#include <gtest/gtest.h>

using namespace tn;

TEST(CommandLine, Switches)
{
    const struct {
        const char* text;
        bool smart;
        bool booking;
        bool noForce;
        bool developer;
    } cases[] = {
        {"", false, false, false, false},
        {"-linktosmart", true, false, false, false},
        {"-LinkToSmart", true, false, false, false},
        {"-LINKTOBOOKING", false, true, false, false},
        {"-noforceupgrade -developermode", false, false, true, true},
        {"-linktosmart,-linktobooking", false, false, false, false}, // one word that matches nothing
        {"/linktosmart", false, false, false, false},
        {"--linktosmart", false, false, false, false},
        {"-linktosmart  -linktobooking", true, true, false, false}, // two blanks give an empty word
        {"\"-linktosmart\"", false, false, false, false},            // quotes mean nothing
        {"-fileprint -quickdev", false, false, false, false},
        {"-developermode -developermode", false, false, false, true},
        {"x -noforceupgrade y", false, false, true, false},
        {"-linktosmart\t-linktobooking", false, false, false, false}, // only blanks separate words
    };
    for (const auto& c : cases) {
        // A fresh Env for each case, so that a switch found on was set by this text and not by an
        // earlier one.
        Env = EnvironmentValues {};
        // Unknown words are passed over and do not make the call fail.
        EXPECT_TRUE(Main_Command_Argument_취득(QString::fromLatin1(c.text)));
        EXPECT_EQ(Env.LinkToSmart, c.smart) << c.text;
        EXPECT_EQ(Env.LinkToBooking, c.booking) << c.text;
        EXPECT_EQ(Env.NoForceUpgrade, c.noForce) << c.text;
        EXPECT_EQ(Env.DeveloperMode, c.developer) << c.text;
    }
    // Env is shared with the other tests of the program, so no switch may stay on.
    Env = EnvironmentValues {};
}

TEST(CommandLine, ArgumentsBecomeTheTextWithoutTheProgram)
{
    EXPECT_EQ(commandLineText({QStringLiteral("/opt/tnhall/tnhall")}), QString());
    // The program's own path contains a switch here, which must not count because the first
    // argument is left out.
    EXPECT_EQ(commandLineText({QStringLiteral("/opt/-linktosmart/tnhall"), QStringLiteral("-quickdev")}),
              QStringLiteral("-quickdev"));
    // An argument quoted with a blank inside is two words, as on the original command line.
    EXPECT_EQ(commandLineText({QStringLiteral("p"), QStringLiteral("a -linktosmart"), QStringLiteral("b")}),
              QStringLiteral("a -linktosmart b"));
}
