#include "foundation/process/program_library.h"

#include "foundation/log.h"
#include "foundation/service/wiping_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tn {

QFunctionPointer programLibraryEntry(const char* library, const char* entry, const QString& what)
{
    QLibrary loaded(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(library)));
    const auto abi = reinterpret_cast<ProgramLibraryAbiEntry>(loaded.resolve(kProgramLibraryAbiEntry));
    // A library of the program may bring OpenSSL (the patch database's connector does): opened
    // before libcurl, its memory is zeroed when freed too.
    if (loaded.isLoaded())
        wipeOpenSslFrees();
    if (!abi) {
        MsgLog(what + (loaded.isLoaded() ? QStringLiteral("no library number (a library of another version)")
                                         : loaded.errorString()));
        return nullptr;
    }
    if (const int number = abi(); number != kProgramLibraryAbi) {
        MsgLog(what + QStringLiteral("library number %1, the program's %2 (a library of another version)")
                          .arg(number)
                          .arg(kProgramLibraryAbi));
        return nullptr;
    }
    const QFunctionPointer resolved = loaded.resolve(entry);
    if (!resolved)
        MsgLog(what + loaded.errorString());
    return resolved;
}

} // namespace tn
