#pragma once

// The program's own libraries beside it (libtnhall_*.so): each is loaded from the program's
// folder by its first use, not at start, so that the start-up does not pay for what only a
// later step needs.

#include <QString>

#include <QtGlobal>

namespace tn {

// The entries pass the program's own types (QString, the sheet table, the patch database's
// session) by reference: a library built from other sources than the program would be called
// with another layout. Every library exports the number it was built with, and the program
// takes an entry only from a library whose number is its own. Raise it with any change of an
// entry's signature or of a type an entry passes.
inline constexpr int kProgramLibraryAbi = 1;
inline constexpr char kProgramLibraryAbiEntry[] = "tnhall_library_abi";
using ProgramLibraryAbiEntry = int (*)();

// Loads library from the program's folder (once: it stays loaded for the run) and resolves
// entry in it. Null when the library is missing, was built with another kProgramLibraryAbi
// (or none: a library left by an older program), or lacks the entry; then one line is said in
// the log: what, followed by the reason.
QFunctionPointer programLibraryEntry(const char* library, const char* entry, const QString& what);

} // namespace tn

// In one source file of each program library, at file scope: exports the library's number.
#define TNHALL_EXPORT_LIBRARY_ABI \
    extern "C" Q_DECL_EXPORT int tnhall_library_abi() { return tn::kProgramLibraryAbi; }
