#pragma once

#include <QString>

namespace tn {

// The program's name wherever a user reads it: the login, the main window's version label,
// window titles and the title of every message box. Files and folders keep their own names
// ("Tnhall.cfg", the per-user store, the secret key's folder).
inline QString programName()
{
    return QStringLiteral("WaitDesk");
}

} // namespace tn
