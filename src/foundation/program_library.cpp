/*
 * Builds the full path beside the executable, so the system's library search is not used;
 * resolve() then loads the library on demand before looking up the entry.
 */
#include "foundation/program_library.h"

#include "foundation/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tn {

QFunctionPointer programLibraryEntry(const char* library, const char* entry, const QString& what)
{
    QLibrary loaded(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(library)));
    const QFunctionPointer resolved = loaded.resolve(entry);
    if (!resolved)
        MsgLog(what + loaded.errorString());
    return resolved;
}

} // namespace tn
