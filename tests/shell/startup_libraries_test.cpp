// The real program, started from a program folder as an install has it (its sound library, the
// sound and the skin beside it), shows its login window before the sound stack is loaded: only
// the first alarm loads it.
#include "testsupport/child_program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool copyFiles(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}

} // namespace

TEST(StartupLibraries, TheLoginWindowIsShownBeforeTheSoundStackIsLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir program(folder.path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TNHALL_PROGRAM), program.filePath(QStringLiteral("tnhall"))));
#ifdef TNHALL_SOUND_LIBRARY
    ASSERT_TRUE(QFile::copy(QStringLiteral(TNHALL_SOUND_LIBRARY), program.filePath(QStringLiteral("libtnhall_sound.so"))));
#endif
    ASSERT_TRUE(copyFiles(QStringLiteral(TNHALL_SKIN_DIR), program.filePath(QStringLiteral("skin"))));
    ASSERT_TRUE(copyFiles(QStringLiteral(TNHALL_SOUND_DIR), program.filePath(QStringLiteral("sound"))));
    ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("tmp"))));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), program.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), program.filePath(QStringLiteral("config")));
    tn::test::preloadInto(environment, QStringLiteral(TNHALL_STARTUP_PROBE));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program.filePath(QStringLiteral("tnhall")), {});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    const bool shown = QTest::qWaitFor(
        [&] {
            said += child.readAllStandardOutput();
            return said.contains("startup-probe shown") || child.state() == QProcess::NotRunning;
        },
        60000);
    QFile mapsFile(QStringLiteral("/proc/%1/maps").arg(child.processId()));
    const QByteArray maps = mapsFile.open(QIODevice::ReadOnly) ? mapsFile.readAll() : QByteArray();
    child.kill();
    child.waitForFinished();
    ASSERT_TRUE(shown && said.contains("startup-probe shown")) << "the login window was not shown: " << said.toStdString();

    EXPECT_TRUE(maps.contains("libQt6Widgets")) << "the program's libraries were not read";
    EXPECT_FALSE(maps.contains("libQt6Multimedia"));
    EXPECT_FALSE(maps.contains("libtnhall_sound"));
    EXPECT_FALSE(maps.contains("libpulse"));
}
