#pragma once

// The program's own libraries beside it (libtnhall_*.so): each is loaded from the program's
// folder by its first use, not at start, so that the start-up does not pay for what only a
// later step needs.

#include <QString>

#include <QtGlobal>

namespace tn {

// Loads library from the program's folder (once: it stays loaded for the run) and resolves
// entry in it. Null when the library is missing or lacks the entry; then one line is said in
// the log: what, followed by the loader's reason.
QFunctionPointer programLibraryEntry(const char* library, const char* entry, const QString& what);

} // namespace tn
