#include "foundation/file_helpers.h"

#include "foundation/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>

#include <QCoreApplication>

namespace tn {

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileExists(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool IsFileExist(const QString& path)
{
    return FileExists(path);
}

qint64 GetFileSize(const QString& path)
{
    return FileExists(path) ? QFileInfo(path).size() : 0;
}

int FileCopyShell(const QString& src, const QString& dst)
{
    if (!FileExists(src))
        return 2; // the file was not found
    if (FolderExists(dst))
        return 5; // a folder stands where the copy should go
    // The copy goes to a temporary file beside dst and replaces it only when whole, so a copy
    // that fails half-way leaves the old dst as it was.
    QFile from(src);
    if (!from.open(QIODevice::ReadOnly))
        return 5; // access denied
    QSaveFile to(dst);
    if (!to.open(QIODevice::WriteOnly))
        return 5;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = from.read(buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 || to.write(buffer, got) != got) {
            to.cancelWriting();
            return from.error() != QFileDevice::NoError ? int(from.error()) : int(to.error());
        }
    }
    if (!to.commit())
        return to.error() == QFileDevice::NoError ? 1 : int(to.error());
    return 0;
}

bool CopyFileReplacing(const QString& src, const QString& dst, QString* error)
{
    QFile from(src);
    QSaveFile to(dst);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly)) {
        if (error)
            *error = from.isOpen() ? to.errorString() : from.errorString();
        return false;
    }
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size()) {
            if (error)
                *error = from.error() != QFileDevice::NoError ? from.errorString() : to.errorString();
            to.cancelWriting();
            return false;
        }
    }
    if (!to.commit()) {
        if (error)
            *error = to.errorString();
        return false;
    }
    return true;
}

bool MakeDirectory(QString& path)
{
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    QString folder = path;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir().mkpath(folder))
        return true;
    MsgLog(QStringLiteral("e)lib_File->MakeDirectory(strPathName:=") + path + QStringLiteral(")[0](75)")
           + QStringLiteral("폴더를 만들 수 없습니다"));
    return false;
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
        if (QFileInfo(process->program()).fileName().compare(exeName, Qt::CaseInsensitive) == 0)
            return process->processId();
    }
    return 0;
}

void ChildProcesses::end(qint64 pid)
{
    if (pid <= 0)
        return;
    dropGone();
    for (const QPointer<QProcess>& process : std::as_const(children())) {
        if (process->state() != QProcess::NotRunning && process->processId() == pid) {
            process->kill();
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
