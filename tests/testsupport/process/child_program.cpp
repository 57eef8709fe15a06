#include "testsupport/process/child_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace tn::test {

TiedProcess::TiedProcess(QObject* parent)
    : QProcess(parent)
{
    // Runs in the child between fork and exec. A parent that died before the request took hold
    // has no death left to signal: the child then ends at once.
    const pid_t parentPid = getpid();
    setChildProcessModifier([parentPid] {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parentPid)
            _exit(127);
    });
}

void preloadInto(QProcessEnvironment& environment, const QString& library)
{
    environment.insert(QStringLiteral("LD_PRELOAD"), library);
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS"))
                                                               + QStringLiteral(":verify_asan_link_order=0"));
}

bool copyProgramInto(const QString& program, const QString& folder)
{
    const QFileInfo built(program);
    if (!QFile::copy(program, QDir(folder).filePath(built.fileName())))
        return false;
    for (const QString& library : built.dir().entryList({QStringLiteral("libtnhall_*.so")}, QDir::Files)) {
        if (!QFile::copy(built.dir().filePath(library), QDir(folder).filePath(library)))
            return false;
    }
    return true;
}

} // namespace tn::test
