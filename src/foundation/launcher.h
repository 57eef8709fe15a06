#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace tn {

// Starting other programs and opening addresses goes through here, so that a test sees what
// would have been started. Only http and https addresses are ever opened; programs are started
// with an argument list, never through a shell.
class Launcher
{
public:
    struct Call
    {
        QString program; // empty for openUrl
        QStringList arguments;
        QUrl url;
        QString workingDirectory; // empty: the program's own
    };
    using Hook = std::function<bool(const Call&)>;

    static bool openUrl(const QUrl& url);
    static bool startDetached(const QString& program, const QStringList& arguments = {},
                              const QString& workingDirectory = {});

    // A test hook receives the call instead of the system; returns the previous hook.
    static Hook setHookForTest(Hook hook);
};

} // namespace tn
