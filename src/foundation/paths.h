#pragma once

#include <QString>

namespace tn {

// Every file of the program lives below the program folder (the folder of the executable,
// as a portable install). Tests point it at a temporary folder.
QString programFolder();
void setProgramFolder(const QString& folder);

// Whether files can be made in the program folder: false on a read-only file system or in a
// folder the user may not write, a cause that does not pass by trying again.
bool programFolderWritable();
// What the user is told when it is not: "프로그램 폴더에 쓸 수 없습니다: " + the folder.
QString unwritableProgramFolderText();

// Turns a name as the system writes it ("\Tnhall.cfg", "menu_img\12.png") into a path in the
// program folder. Windows names are case-insensitive, so an existing file or folder whose name
// differs only in case is the one meant: "\tnhall.cfg" finds "Tnhall.cfg".
QString programPath(const QString& name);

// The same resolution for a name below any folder.
QString resolveInFolder(const QString& folder, const QString& name);

// The same resolution for a full path ("/x/y\\tnhall.cfg"); a relative one is taken below the
// program folder.
QString resolvePath(const QString& path);

} // namespace tn
