#include "shell/upgrade_recovery.h"

#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tn {

QStringList upgradeWorkFolders(const QString& programFolder)
{
    const QFileInfo folder(QDir::cleanPath(programFolder));
    return {QDir(folder.path()).filePath(QStringLiteral(".") + folder.fileName() + QStringLiteral(".tnhall-upgrade")),
            QDir(folder.filePath()).filePath(QStringLiteral(".tnhall-upgrade"))};
}

UpgradeRecovery finishCutShortUpgrade(int timeoutMs)
{
    const QString folder = programFolder();
    bool found = false;
    for (const QString& work : upgradeWorkFolders(folder))
        found = found || QFileInfo(work).isDir();
    if (!found)
        return UpgradeRecovery::NothingLeft;
    const QString keeper = QDir(folder).filePath(QStringLiteral("tnhall-upgrade"));
    if (!QFileInfo(keeper).isExecutable()) {
        MsgLog(QStringLiteral("Main ... 끝나지 않은 업그레이드가 있으나 복구 프로그램이 없음: ") + keeper);
        return UpgradeRecovery::Failed;
    }
    MsgLog(QStringLiteral("Main ... 끝나지 않은 업그레이드를 복구합니다"));
    QProcess recovery;
    recovery.setWorkingDirectory(folder);
    recovery.setProcessChannelMode(QProcess::MergedChannels);
    recovery.start(keeper, {QStringLiteral("--recover"), folder});
    if (!recovery.waitForFinished(timeoutMs)) {
        recovery.kill();
        recovery.waitForFinished(1000);
        MsgLog(QStringLiteral("Main ... 업그레이드 복구가 끝나지 않음"));
        return UpgradeRecovery::Failed;
    }
    // The installer writes its own steps into the day log; its output is kept only on failure.
    if (recovery.exitStatus() != QProcess::NormalExit || recovery.exitCode() != 0) {
        MsgLog(QStringLiteral("Main ... 업그레이드 복구 실패: ")
               + QString::fromUtf8(recovery.readAll()).trimmed().left(400));
        return UpgradeRecovery::Failed;
    }
    return UpgradeRecovery::Done;
}

bool runningProgramIsOnDisk()
{
    struct stat running {};
    struct stat onDisk {};
    if (::stat("/proc/self/exe", &running) != 0
        || ::stat(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(), &onDisk) != 0)
        return true;
    return running.st_dev == onDisk.st_dev && running.st_ino == onDisk.st_ino;
}

void restartFromDisk(const QString& why)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    QList<QByteArray> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (qsizetype i = 1; i < arguments.size(); ++i)
        argv.push_back(arguments[i].data());
    argv.push_back(nullptr);
    if (!why.isEmpty())
        MsgLog(why);
    ::execv(program.constData(), argv.data());
    MsgLog(QStringLiteral("Main ... 다시 시작하지 못함: ") + QString::fromLocal8Bit(std::strerror(errno)));
}

namespace {

const char kUpgradeStartMark[] = "TNHALL_UPGRADE_START";
int gHandedInstallLock = -1;

// The install lock as the installer opens it: the file for appending, made when missing, or the
// folder itself where no file can be made.
int openInstallLock()
{
    const QString folder = programFolder();
    int file = ::open(QFile::encodeName(QDir(folder).filePath(QStringLiteral(".tnhall-install.lock"))).constData(),
                      O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        file = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return file;
}

} // namespace

InstallGate::~InstallGate()
{
    leave();
}

bool InstallGate::enter(const WaitWindow& waitWindow, int boundMs)
{
    leave();
    m_file = openInstallLock();
    if (m_file < 0)
        return false;
    if (::flock(m_file, LOCK_SH | LOCK_NB) == 0)
        return false;
    MsgLog(QStringLiteral("Main ... 설치 중인 업데이트가 끝나기를 기다립니다"));
    // Shown after a moment only: the new program the installer starts itself meets the end of
    // the install, which keeps its lock until the installer has ended.
    constexpr int kShowAfterMs = 300;
    constexpr int kPollMs = 100;
    std::unique_ptr<QObject> window;
    QElapsedTimer waited;
    waited.start();
    while (::flock(m_file, LOCK_SH | LOCK_NB) != 0) {
        if (waited.elapsed() > boundMs) {
            MsgLog(QStringLiteral("Main ... 업데이트 설치가 끝나지 않아 기다리지 않고 시작합니다"));
            leave();
            return true;
        }
        if (!window && waitWindow && waited.elapsed() >= kShowAfterMs)
            window = waitWindow();
        if (window)
            PauseMsTakingInput(kPollMs);
        else
            PauseMs(kPollMs);
    }
    MsgLog(QStringLiteral("Main ... 업데이트 설치가 끝났습니다"));
    return true;
}

void InstallGate::leave()
{
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
}

int takeInstallLockForInstaller()
{
    handOverInstallLockDone();
    const int file = openInstallLock();
    if (file < 0)
        return -1;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        ::close(file);
        return -1;
    }
    // The installer inherits this copy; this process's own goes with handOverInstallLockDone().
    ::fcntl(file, F_SETFD, 0);
    gHandedInstallLock = file;
    return file;
}

void handOverInstallLockDone()
{
    if (gHandedInstallLock >= 0)
        ::close(gHandedInstallLock);
    gHandedInstallLock = -1;
}

namespace {
void restartMarked(const char* mark)
{
    handOverInstallLockDone();
    qputenv(kUpgradeStartMark, mark);
    restartFromDisk(QString());
    qunsetenv(kUpgradeStartMark);
}

// The process the lock file names, as the holder wrote it; 0 when none.
qint64 lockHolderNamed(const QString& lockPath)
{
    QFile file(lockPath);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
}
} // namespace

void restartToAwaitUpgrade()
{
    restartMarked("ended");
}

void restartAfterInstall()
{
    restartMarked("waited");
}

UpgradeStartMark takeUpgradeStartMark()
{
    const QString mark = qEnvironmentVariable(kUpgradeStartMark);
    qunsetenv(kUpgradeStartMark);
    if (mark == QLatin1String("ended"))
        return UpgradeStartMark::ProgramEnded;
    if (mark == QLatin1String("waited"))
        return UpgradeStartMark::Waited;
    return UpgradeStartMark::None;
}

void awaitUpgradedProgram(const InstallGate::WaitWindow& waitWindow, const QString& lockPath)
{
    // The old program's window has just gone: this one comes at once.
    const std::unique_ptr<QObject> window = waitWindow ? waitWindow() : nullptr;
    constexpr int kPollMs = 100;
    const int install = openInstallLock();
    while (install >= 0 && ::flock(install, LOCK_SH | LOCK_NB) != 0)
        PauseMsTakingInput(kPollMs);
    if (install >= 0)
        ::close(install);
    // The lock file still names this process (the old program's run) until the new program
    // has taken the lock and written its own number: no test of the lock itself, which would
    // make that program's taking fail for an instant.
    constexpr int kNewProgramMs = 15000;
    QElapsedTimer sinceTheInstall;
    sinceTheInstall.start();
    const qint64 self = qint64(::getpid());
    while (sinceTheInstall.elapsed() < kNewProgramMs) {
        const qint64 holder = lockHolderNamed(lockPath);
        if (holder != 0 && holder != self)
            break;
        PauseMsTakingInput(kPollMs);
    }
}

} // namespace tn
