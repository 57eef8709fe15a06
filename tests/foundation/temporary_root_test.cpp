#include "testsupport/process/temporary_root.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using tn::test::TemporaryRoot;

// What a test makes in the temporary folder lies in the process's own folder, which goes with it.
TEST(TemporaryRootTest, TheProcessTemporaryFolderIsItsOwn)
{
    const QString own = QStringLiteral("TnHall-test-") + QString::number(getpid());
    EXPECT_EQ(QFileInfo(QDir::tempPath()).fileName(), own);
    QTemporaryDir made;
    ASSERT_TRUE(made.isValid());
    EXPECT_TRUE(made.path().contains(QLatin1Char('/') + own + QLatin1Char('/'))) << made.path().toStdString();
}

// Only the folder of a process that provably ended goes: a live one's, and a name that is no
// process number, stay.
TEST(TemporaryRootTest, LeftoversOfEndedProcessesAloneAreRemoved)
{
    QTemporaryDir system;
    ASSERT_TRUE(system.isValid());
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const QDir dir(system.path());
    const QString dead = QStringLiteral("TnHall-test-") + QString::number(ended);
    const QString live = QStringLiteral("TnHall-test-") + QString::number(getppid());
    const QString other = QStringLiteral("TnHall-test-x");
    const QString unrelated = QStringLiteral("TnHall-abcdef");
    for (const QString& name : {dead, live, other, unrelated})
        ASSERT_TRUE(dir.mkpath(name + QStringLiteral("/data/inside")));
    EXPECT_EQ(TemporaryRoot::removeLeftovers(system.path()), 1);
    EXPECT_FALSE(dir.exists(dead));
    EXPECT_TRUE(dir.exists(live));
    EXPECT_TRUE(dir.exists(other));
    EXPECT_TRUE(dir.exists(unrelated));
}
