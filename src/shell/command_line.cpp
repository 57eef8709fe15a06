/*
 * Flattens the program's arguments into one text and reads that text word by word into the
 * switches of the shared Env.
 */
#include "shell/command_line.h"

#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/settings/app_state.h"

#include <exception>

namespace tn {

QString commandLineText(const QStringList& arguments)
{
    // With nothing but the program's path the text is empty. An argument that itself contains a
    // blank can no longer be told from two arguments.
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool Main_Command_Argument_취득(const QString& commandLine)
{
    try {
        // Two blanks in a row yield an empty word, which matches no switch.
        const QStringList words = commandLine.split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString lower = word.toLower();
            if (lower == QLatin1String("-linktosmart"))
                Env.LinkToSmart = true;
            else if (lower == QLatin1String("-linktobooking"))
                Env.LinkToBooking = true;
            else if (lower == QLatin1String("-noforceupgrade"))
                Env.NoForceUpgrade = true;
            else if (lower == QLatin1String("-developermode"))
                Env.DeveloperMode = true;
            // "-fileprint" and "-quickdev" are accepted and do nothing; other words are ignored.
        }
        return true;
    } catch (const std::exception& e) {
        // This procedure has always written its report with a capital "E)".
        MsgLog(QStringLiteral("E") + errorReport(QStringLiteral("StartUp"), QStringLiteral("Main_Command_Argument_취득"),
                                                 0, 0, QString::fromUtf8(e.what())).mid(1));
        return false;
    }
}

} // namespace tn
