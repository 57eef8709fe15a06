#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace tn::test {

// A child program's environment with a library of the tests preloaded into it (LD_PRELOAD).
// Under the sanitizers that library comes before their runtime, which they refuse unless told
// that this order is meant.
void preloadInto(QProcessEnvironment& environment, const QString& library);

// Copies the program into folder (which must exist) with the program's libraries that the
// build puts beside it (libtnhall_*.so), as an install has them. False when a copy failed.
bool copyProgramInto(const QString& program, const QString& folder);

} // namespace tn::test
