#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QProcess;

namespace tn {

// File and folder tests; any error answers false (or 0).
bool FolderExists(const QString& path);
bool FileExists(const QString& path);
// The same test as FileExists, under the name some callers use.
bool IsFileExist(const QString& path);
qint64 GetFileSize(const QString& path);

// Copies src over dst (an existing dst is replaced without asking). 0 when copied, otherwise a
// non-zero error code; nothing is shown. A failed copy leaves an existing dst as it was.
int FileCopyShell(const QString& src, const QString& dst);

// Creates every missing folder level of path at once and appends "/" to the caller's variable
// when it ends without a separator. A failure is written to the main log; the result tells
// whether the folder exists afterwards.
bool MakeDirectory(QString& path);
// Copies src over dst through a temporary file beside dst and a rename, so dst is at every
// moment either the old file whole or the new one. false (and dst unchanged) on any error.
bool CopyFileReplacing(const QString& src, const QString& dst, QString* error = nullptr);

// The processes this program started itself. Only they are ever looked for or ended: a
// process of the same name that someone else runs on the computer is never touched.
class ChildProcesses
{
public:
    // Starts program with its arguments (no shell) and keeps it on the list. The process
    // belongs to parent, or to the application when parent is null.
    static QProcess* start(const QString& program, const QStringList& arguments, QObject* parent = nullptr);

    // Puts a process the caller created on the list (it is dropped again when destroyed).
    static void watch(QProcess* process);

    // The id of the first running process on the list whose executable name equals exeName,
    // ignoring letter case; 0 when none.
    static qint64 findRunning(const QString& exeName);

    // Ends the listed process with that id; an id that is not on the list is ignored.
    static void end(qint64 pid);

    // Ends every listed process that still runs, as the program ends.
    static void endAll();
};

// The checks the patch download makes before it fetches the installer, over the list above.
qint64 IsProcessExist(const QString& sExeName);
void KillProcessById(qint64 pid);

} // namespace tn
