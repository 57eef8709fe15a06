#pragma once

#include <QString>
#include <QStringList>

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

// Replaces this process by the program file on disk with the same arguments. Returns only when
// that failed.
void restartFromDisk();

} // namespace tn
