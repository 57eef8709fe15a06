#pragma once

#include "shell/upgrade_recovery.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tn {

// The whole program: start-up, login, main window, event loop. Returns the exit code.
int runProgram(int argc, char** argv);

// One running copy per program folder, and per user where the user has a runtime folder: an
// flock on each lock file, which the system lets go of however the holder ends, so a run that
// crashed never blocks a later start. The files name the process that holds them.
class SingleInstance
{
public:
    explicit SingleInstance(const QStringList& lockPaths);
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another running copy holds one of the locks (then none is held). A lock
    // that cannot be made at all (a read-only folder) is passed over: that is no proof of a
    // second copy.
    bool acquire();
    bool holds() const;
    void release();

private:
    QStringList m_paths;
    std::vector<int> m_files;
    bool m_holds = false;
};

// Gives up the lock of the instance that holds it, for an end that skips the destructors.
void releaseInstanceLock();

// The lock files "tnhall.lock": the program folder's, which the installer tests before it
// replaces the folder's files (tools/release), and the user's runtime folder's
// ($XDG_RUNTIME_DIR) where there is one, shared by every copy of the program the user starts. A
// test gives a runtime folder of its own ("" puts the user's back).
QStringList instanceLockPaths();
void setInstanceLockFolderForTest(const QString& folder);

// The window a start shows while it waits for an install at work on the folder (the windows'
// layer gives it; none without windows).
const InstallGate::WaitWindow& upgradeWaitWindow();
void setUpgradeWaitWindow(InstallGate::WaitWindow maker);

// A second start: tells the user, writes the same text to the main log. Returns the exit code.
int refuseSecondStart();

// The screen's twips (1/1440 inch) per pixel at dpi dots per inch, rounded: 15 at 96.
int twipsPerPixel(double dpi);

// major.minor.0.revision " #1": version 1.2 revision 35 gives "1.2.0.35 #1".
QString composeProgramVersion(int major, int minor, int revision);
// The version of this build.
QString ProgramVersionText();

// The steps of Main that need no window, each usable alone.
void setScreenMeasures(double dpiX, double dpiY); // twips, their copies and the page size
void setSeparators();
void openConfiguration();                         // gCfg and gUtil on Tnhall.cfg
void setFolders();                                // skin, sound, menu_img (created when missing)
void writeStartBlock();                           // also sets OSText and MACAddress
void deleteOldLogs();                             // the seven channel patterns, 21 files each kept

// The file-name patterns of the log clean-up, in the order they are cleaned.
const QStringList& oldLogPatterns();

// Start-up up to the login window, then openLogin, whose result is the exit code. An error on
// the way is written to the main log and shown in a critical message before the program ends.
int Main(const QStringList& arguments, const std::function<int()>& openLogin);

} // namespace tn
