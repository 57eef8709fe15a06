#include "shell/program_end.h"

#include "foundation/log.h"
#include "foundation/process/launcher.h"
#include "foundation/service/transfers.h"
#include "shell/startup.h"
#include "shell/upgrade_recovery.h"

#include <cstdio>
#include <cstdlib>

namespace tn {

namespace {
// Set once the program is being ended; nothing of the run may follow.
bool gEnding = false;
} // namespace

bool programEnding()
{
    return gEnding;
}

void endProgramNow(const QString& reason, EndThen then)
{
    gEnding = true;
    setTransfersRefused(true);
    // Each log line is written and closed at once, so the reason is on disk before the end.
    MsgLog(reason);
    ChildProcesses::endAll();
    releaseInstanceLock();
    // The installer holds the install lock on its own copy from here on.
    handOverInstallLockDone();
    if (ProgramEnd::endProgram) {
        ProgramEnd::endProgram();
        return;
    }
    // Quitting the event loops would let the caller's remaining steps run (the loads after the
    // login, the main window's hooks) while the installer replaces the program: leave now.
    std::fflush(nullptr);
    if (then == EndThen::AwaitUpgrade)
        restartToAwaitUpgrade();
    std::_Exit(0);
}

void resetProgramEndForTest()
{
    gEnding = false;
    setTransfersRefused(false);
}

} // namespace tn
