#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tn {

// The whole program: start-up, login, main window, event loop. Returns the exit code.
int runProgram(int argc, char** argv);

// One running instance per user. The lock file names the process that holds it, so a lock
// left behind by a run that crashed is taken over instead of blocking every later start.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another running instance holds the lock. When the lock cannot be made at
    // all (a read-only folder) the start goes on: that is no proof of a second instance.
    bool acquire();
    bool holds() const;
    void release();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_holds = false;
};

// Gives up the lock of the instance that holds it, for an end that skips the destructors.
void releaseInstanceLock();

// The lock file "tnhall.lock" in the user's runtime folder ($XDG_RUNTIME_DIR), shared by every
// copy of the program the user starts; without one, in the program folder. The installer's
// upgrade waits on the same file (tools/release). A test gives a folder of its own ("" puts the
// user's back).
QString instanceLockPath();
void setInstanceLockFolderForTest(const QString& folder);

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
