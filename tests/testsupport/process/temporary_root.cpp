#include "testsupport/process/temporary_root.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace tn::test {

namespace {
const QString kPrefix = QStringLiteral("TnHall-test-");
} // namespace

int TemporaryRoot::removeLeftovers(const QString& folder)
{
    const QDir temp(folder);
    int removed = 0;
    for (const QString& name : temp.entryList({kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        bool ok = false;
        const pid_t owner = pid_t(name.mid(kPrefix.size()).toLongLong(&ok));
        // Only a process that provably no longer runs: a folder of a live one (or of a name
        // that is no process number) stays.
        if (!ok || owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        if (QDir(temp.filePath(name)).removeRecursively())
            ++removed;
    }
    return removed;
}

TemporaryRoot::TemporaryRoot()
{
    const QString system = QDir::tempPath();
    removeLeftovers(system);
    m_path = QDir(system).filePath(kPrefix + QString::number(getpid()));
    QDir(m_path).removeRecursively();
    if (!QDir().mkpath(m_path)) {
        m_path.clear();
        return;
    }
    qputenv("TMPDIR", QFile::encodeName(m_path));
}

TemporaryRoot::~TemporaryRoot()
{
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

} // namespace tn::test
