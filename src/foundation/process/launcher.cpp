/*
 * Opens web addresses and starts programs, and keeps a list of child processes that can be found
 * by name and ended by id. A hook, when set, takes the place of the system call, but only after
 * the checks on the address or program have passed. The list holds QPointers, which turn null when
 * their QProcess is destroyed, so dropGone runs before the list is walked. Neither the hook nor
 * the list is locked.
 */
#include "foundation/process/launcher.h"

#include "foundation/log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QProcess>

namespace tn {

namespace {
Launcher::Hook& hook()
{
    static Launcher::Hook current;
    return current;
}
} // namespace

bool Launcher::openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        MsgLog(QStringLiteral("Launcher.openUrl ... http(s) 주소가 아니어서 열지 않음: ") + url.toString());
        return false;
    }
    if (hook())
        return hook()({QString(), {}, url, {}});
    return QDesktopServices::openUrl(url);
}

bool Launcher::startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    // A bare name is tested against the current directory and not searched for in PATH, so callers
    // pass a path.
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        MsgLog(QStringLiteral("Launcher.startDetached ... 프로그램 없음: ") + program);
        return false;
    }
    if (hook())
        return hook()({program, arguments, {}, workingDirectory});
    return QProcess::startDetached(program, arguments, workingDirectory);
}

Launcher::Hook Launcher::setHookForTest(Hook newHook)
{
    Hook previous = hook();
    hook() = std::move(newHook);
    return previous;
}

namespace {
QList<QPointer<QProcess>>& children()
{
    static QList<QPointer<QProcess>> list;
    return list;
}

void dropGone()
{
    children().removeIf([](const QPointer<QProcess>& p) { return p.isNull(); });
}
} // namespace

QProcess* ChildProcesses::start(const QString& program, const QStringList& arguments, QObject* parent)
{
    // Without an owner the process lives as long as the program.
    auto* process = new QProcess(parent ? parent : QCoreApplication::instance());
    // A process that fails to start stays listed as NotRunning, which the searches pass over.
    watch(process);
    process->start(program, arguments);
    return process;
}

void ChildProcesses::watch(QProcess* process)
{
    dropGone();
    if (process && !children().contains(process))
        children().append(process);
}

qint64 ChildProcesses::findRunning(const QString& exeName)
{
    dropGone();
    for (const QPointer<QProcess>& process : std::as_const(children())) {
        if (process->state() == QProcess::NotRunning)
            continue;
        // Only the file name counts: a process started as "/opt/x/Setup" is found by "setup".
        if (QFileInfo(process->program()).fileName().compare(exeName, Qt::CaseInsensitive) == 0)
            return process->processId();
    }
    return 0;
}

void ChildProcesses::end(qint64 pid)
{
    // findRunning answers 0 for none, so its result can be passed here unchecked.
    if (pid <= 0)
        return;
    dropGone();
    for (const QPointer<QProcess>& process : std::as_const(children())) {
        if (process->state() != QProcess::NotRunning && process->processId() == pid) {
            process->kill();
            // kill() only sends the signal; the wait blocks the calling thread until the process
            // has ended, for at most three seconds.
            process->waitForFinished(3000);
            return;
        }
    }
}

void ChildProcesses::endAll()
{
    dropGone();
    for (const QPointer<QProcess>& process : std::as_const(children())) {
        if (process->state() != QProcess::NotRunning) {
            // The children are ended one after another, so each that is slow to go can add up to
            // three seconds.
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

qint64 IsProcessExist(const QString& sExeName)
{
    return ChildProcesses::findRunning(sExeName);
}

void KillProcessById(qint64 pid)
{
    ChildProcesses::end(pid);
}

} // namespace tn
