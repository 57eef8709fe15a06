/*
 * Checks that looking up and ending processes reaches only those started through ChildProcesses.
 * Two programs of the same name run side by side, one started outside it and one through it, and
 * both calls must leave the first alone.
 */
#include "foundation/process/launcher.h"
#include "testsupport/process/child_program.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace tn;

TEST(ChildProcesses, OnlyOurOwnChildrenAreSeenOrEnded)
{
    // Someone else's process with the very name we look for.
    test::TiedProcess outsider;
    outsider.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(outsider.waitForStarted());

    EXPECT_EQ(IsProcessExist(QStringLiteral("sleep")), 0);
    KillProcessById(outsider.processId());
    EXPECT_EQ(outsider.state(), QProcess::Running) << "a process we did not start was ended";

    QProcess* child = ChildProcesses::start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child->waitForStarted());
    // Case is ignored but the whole name must match; the result is the process id, or 0 for none.
    EXPECT_EQ(IsProcessExist(QStringLiteral("SLEEP")), child->processId());
    EXPECT_EQ(IsProcessExist(QStringLiteral("sleep.exe")), 0);
    KillProcessById(child->processId());
    // No wait stands before this check: the child has to be finished when the call returns.
    EXPECT_EQ(child->state(), QProcess::NotRunning);
    EXPECT_EQ(IsProcessExist(QStringLiteral("sleep")), 0);
    EXPECT_EQ(outsider.state(), QProcess::Running);
    delete child;
    EXPECT_EQ(IsProcessExist(QStringLiteral("sleep")), 0);

    outsider.kill();
    outsider.waitForFinished();
}
