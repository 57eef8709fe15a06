#pragma once

#include <QString>
#include <QStringList>

namespace tn {

// The command-line text as the program receives it: the arguments without the program's path,
// joined by blanks.
QString commandLineText(const QStringList& arguments);

// Reads the switches "-linktosmart", "-linktobooking", "-noforceupgrade" and "-developermode"
// of the command-line text into the environment values ("-fileprint" and "-quickdev" are
// accepted and change nothing). A word matches when its lower-case form equals a switch;
// words are split at every blank and quotes mean nothing. A switch once set stays set.
bool Main_Command_Argument_취득(const QString& commandLine);

} // namespace tn
