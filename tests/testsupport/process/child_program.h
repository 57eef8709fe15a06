#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace tn::test {

// A program a test starts. It ends with the test: the destructor kills it while it runs (as
// QProcess's does), and the kernel kills it (SIGKILL) when the thread that started it ends, so
// that it also goes when the test's process dies without running a destructor: killed by
// ctest's timeout, aborted, or ended by a sanitizer's report. Start it from the test's own
// thread.
class TiedProcess : public QProcess
{
public:
    explicit TiedProcess(QObject* parent = nullptr);
};

// A child program's environment with a library of the tests preloaded into it (LD_PRELOAD).
// Under the sanitizers that library comes before their runtime, which they refuse unless told
// that this order is meant.
void preloadInto(QProcessEnvironment& environment, const QString& library);

// Copies the program into folder (which must exist) with the program's libraries that the
// build puts beside it (libtnhall_*.so), as an install has them. False when a copy failed.
bool copyProgramInto(const QString& program, const QString& folder);

} // namespace tn::test
