/*
 * Turns names written with either slash, in any letter case, into paths on a case-sensitive file
 * system. programPath and resolvePath both end in resolveInFolder, which walks the name one part
 * at a time and asks the disk about each. The base folder is the override when one is set, else
 * the executable's folder, else the current directory. The override is a plain static without a
 * lock, so set it before other threads resolve names.
 */
#include "foundation/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace tn {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}

// Finds an entry of dir whose name equals part case-insensitively; an exact match wins.
QString matchEntry(const QDir& dir, const QString& part)
{
    if (QFileInfo::exists(dir.filePath(part)))
        return part;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    }
    // With no match the part stays as written, so a file yet to be made gets the caller's
    // spelling.
    return part;
}
} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

bool programFolderWritable()
{
    // The calling thread's own rights, as a file it makes would have them.
    return faccessat(AT_FDCWD, QFile::encodeName(programFolder()).constData(), W_OK, AT_EACCESS) == 0;
}

QString unwritableProgramFolderText()
{
    return QStringLiteral("프로그램 폴더에 쓸 수 없습니다: ") + QDir::toNativeSeparators(QFileInfo(programFolder()).absoluteFilePath());
}

void setProgramFolder(const QString& folder)
{
    // An empty folder takes the override away again, since programFolder tests it for emptiness.
    folderOverride() = QDir::cleanPath(folder);
}

QString resolveInFolder(const QString& folder, const QString& name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = QDir::cleanPath(folder);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            path = QFileInfo(path).path();
            continue;
        }
        // With /app/Menu_Img/12.png on disk, "menu_img\12.PNG" below /app becomes /app/Menu_Img
        // first and then /app/Menu_Img/12.png.
        path = QDir(path).filePath(matchEntry(QDir(path), part));
    }
    return path;
}

QString resolvePath(const QString& path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normal.startsWith(QLatin1Char('/')))
        return resolveInFolder(QStringLiteral("/"), normal);
    return programPath(normal);
}

QString programPath(const QString& name)
{
    return resolveInFolder(programFolder(), name);
}

} // namespace tn
