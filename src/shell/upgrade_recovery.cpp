#include "shell/upgrade_recovery.h"

#include "foundation/log.h"
#include "foundation/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <vector>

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

void restartFromDisk()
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
    // The folder holds one whole version again, put back or finished: that one runs.
    MsgLog(QStringLiteral("Main ... 복구한 폴더의 프로그램으로 다시 시작합니다"));
    ::execv(program.constData(), argv.data());
    MsgLog(QStringLiteral("Main ... 다시 시작하지 못함: ") + QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace tn
