#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tn {

// The work folders an upgrade of the program folder uses (the installer's, tools/release):
// beside the folder, or inside it when the folder above could not take it.
QStringList upgradeWorkFolders(const QString& programFolder);

// An upgrade that was cut short (its installer killed, the computer switched off) leaves its
// work folder behind, and the program folder may hold some new files among the old ones. The
// start runs the installer's copy kept in the folder ("tnhall-upgrade --recover"), which puts
// the old version back whole (or finishes an upgrade that had already committed). The log says
// what happened.
enum class UpgradeRecovery
{
    NothingLeft, // no upgrade was cut short
    Done,        // the folder holds one whole version again
    Failed,      // the folder may still hold a mix (said in the log)
};
// The recovery waits its turn behind an installer at work on the folder (at most a minute).
UpgradeRecovery finishCutShortUpgrade(int timeoutMs = 120000);

// False when the program file on disk is no longer the one this process runs (a recovery put
// the old one back): the start should run the one on disk instead.
bool runningProgramIsOnDisk();

// Replaces this process by the program file on disk with the same arguments, after the log line
// why. Returns only when that failed.
void restartFromDisk(const QString& why);

// The folder's install lock (".tnhall-install.lock", or the folder itself where no file can be
// made): an installer holds it from before it replaces anything to its end (tools/release).
// A start meanwhile waits for the install's end and then runs the program the folder holds by
// then; and no installer begins while a start takes its one-copy lock, since the gate holds the
// install lock shared until leave().
class InstallGate
{
public:
    InstallGate() = default;
    ~InstallGate();
    InstallGate(const InstallGate&) = delete;
    InstallGate& operator=(const InstallGate&) = delete;

    // A window for the wait, shown when it lasts longer than a moment and kept until it ends.
    using WaitWindow = std::function<std::unique_ptr<QObject>()>;
    // True when an installer was at work and this start waited for it (at most boundMs).
    bool enter(const WaitWindow& waitWindow, int boundMs = 15 * 60 * 1000);
    void leave();

private:
    int m_file = -1;
};

// The program's own upgrade: the install lock taken for the installer this program starts, so
// that no start slips in while the installer is still being unpacked. Returns its descriptor,
// which the installer inherits (named in TNHALL_INSTALL_LOCK_FD), or -1 when another installer
// holds the lock (the new one then waits its turn). handOverInstallLockDone() closes this
// process's copy once the installer has started: the installer's copy keeps the lock.
int takeInstallLockForInstaller();
void handOverInstallLockDone();

// The program's own upgrade ends this run by starting the program again on the same process,
// marked so: that start only shows the wait window until the install has ended and the program
// the installer starts holds the folder's lock. A start that waited for an install and finds its
// own program file replaced starts the one on disk, marked too: it ends without a word when the
// program the installer started runs already. Both return only when the start failed.
void restartToAwaitUpgrade();
void restartAfterInstall();
enum class UpgradeStartMark
{
    None,
    ProgramEnded, // the old program's end (restartToAwaitUpgrade)
    Waited,       // a start that waited for the install (restartAfterInstall)
};
// How this start was marked (read once: the mark is taken away).
UpgradeStartMark takeUpgradeStartMark();

// The marked start after the old program's end: the wait window until the install at work on
// the folder has ended and then until another process holds the one-copy lock at lockPath (the
// program the installer started), at most a while after the install's end.
void awaitUpgradedProgram(const InstallGate::WaitWindow& waitWindow, const QString& lockPath);

} // namespace tn
