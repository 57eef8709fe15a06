#pragma once

#include <QString>
#include <QStringList>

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

} // namespace tn
