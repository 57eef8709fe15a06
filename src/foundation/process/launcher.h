#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;
class QProcess;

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

// The processes this program started itself. Only they are ever looked for or ended: a
// process of the same name that someone else runs on the computer is never touched.
class ChildProcesses
{
public:
    // Starts program with its arguments (no shell) and keeps it on the list. The process
    // belongs to parent, or to the application when parent is null.
    static QProcess* start(const QString& program, const QStringList& arguments, QObject* parent = nullptr);

    // Puts a process the caller created on the list (it is dropped again when destroyed).
    static void watch(QProcess* process);

    // The id of the first running process on the list whose executable name equals exeName,
    // ignoring letter case; 0 when none.
    static qint64 findRunning(const QString& exeName);

    // Ends the listed process with that id; an id that is not on the list is ignored.
    static void end(qint64 pid);

    // Ends every listed process that still runs, as the program ends.
    static void endAll();
};

// The checks the patch download makes before it fetches the installer, over the list above.
qint64 IsProcessExist(const QString& sExeName);
void KillProcessById(qint64 pid);

} // namespace tn
