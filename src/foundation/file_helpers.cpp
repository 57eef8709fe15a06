/*
 * Answers questions about files and folders, copies files and creates folders. Both copy functions
 * write through a QSaveFile, which fills a temporary file and puts it in place of the target only
 * on commit; any earlier exit leaves the target alone. They differ in reporting: one returns a
 * number, the other a bool with an optional text.
 */
#include "foundation/file_helpers.h"

#include "foundation/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    // Zero stands for an empty file as well as a missing one; use FileExists to tell them apart.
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
        // A negative count is a read error, and a short write also counts as failure. The reader's
        // error is reported first, the writer's otherwise.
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
    // The target is opened only if the source opened, so from.isOpen() below tells which of the
    // two failed.
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly)) {
        if (error)
            *error = from.isOpen() ? to.errorString() : from.errorString();
        return false;
    }
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        // An empty chunk before the end means that reading failed; without this test the loop
        // could go on forever.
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
    // Only this copy gets its separators turned. For "a\b" the caller's variable becomes "a\b/",
    // while mkpath receives "a/b/".
    QString folder = path;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir().mkpath(folder))
        return true;
    MsgLog(QStringLiteral("e)lib_File->MakeDirectory(strPathName:=") + path + QStringLiteral(")[0](75)")
           + QStringLiteral("폴더를 만들 수 없습니다"));
    return false;
}

} // namespace tn
