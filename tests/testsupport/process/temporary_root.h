#pragma once

#include <QString>

namespace tn::test {

// The temporary folder of one test process: "TnHall-test-<pid>" in the system's temporary
// folder, made the process's temporary folder (TMPDIR) for all it and the programs it starts
// make there (the tests' folders, the MariaDB servers' data), and removed when the process
// ends. A process that is killed (ctest's time-out, a sanitizer's abort) cannot remove it: each
// new one first removes those of processes that no longer run, and nothing else.
class TemporaryRoot
{
public:
    TemporaryRoot();
    ~TemporaryRoot();
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;

    QString path() const { return m_path; }

    // Removes the folders of ended test processes from folder; returns how many went.
    static int removeLeftovers(const QString& folder);

private:
    QString m_path;
};

} // namespace tn::test
