// The real program, started from a program folder as an install has it (its libraries, the
// sound and the skin beside it), shows its login window before the sound stack, the patch
// database's driver and the workbook writer are loaded: only the first alarm, the patch check
// after the login and the first export load them.
#include "testsupport/process/child_program.h"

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

TEST(StartupLibraries, TheLoginWindowIsShownBeforeTheLibrariesOfLaterStepsAreLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir program(folder.path());
    ASSERT_TRUE(tn::test::copyProgramInto(QStringLiteral(TNHALL_PROGRAM), folder.path()));
    ASSERT_TRUE(program.exists(QStringLiteral("libtnhall_patchdb.so")));
    ASSERT_TRUE(program.exists(QStringLiteral("libtnhall_workbook.so")));
    ASSERT_TRUE(copyFiles(QStringLiteral(TNHALL_SKIN_DIR), program.filePath(QStringLiteral("skin"))));
    ASSERT_TRUE(copyFiles(QStringLiteral(TNHALL_SOUND_DIR), program.filePath(QStringLiteral("sound"))));
    ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("tmp"))));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), program.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), program.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), program.filePath(QStringLiteral("config")));
    // The program keeps its memory from dumps, which makes its /proc entries root's: the probe
    // inside it copies its maps out.
    environment.insert(QStringLiteral("TNHALL_PROBE_MAPS"), program.filePath(QStringLiteral("tmp/maps")));
    tn::test::preloadInto(environment, QStringLiteral(TNHALL_STARTUP_PROBE));
    tn::test::TiedProcess child;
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
    QFile mapsFile(program.filePath(QStringLiteral("tmp/maps")));
    const QByteArray maps = mapsFile.open(QIODevice::ReadOnly) ? mapsFile.readAll() : QByteArray();
    child.kill();
    child.waitForFinished();
    ASSERT_TRUE(shown && said.contains("startup-probe shown")) << "the login window was not shown: " << said.toStdString();

    EXPECT_TRUE(maps.contains("libQt6Widgets")) << "the program's libraries were not read";
    EXPECT_FALSE(maps.contains("libQt6Multimedia"));
    EXPECT_FALSE(maps.contains("libtnhall_sound"));
    EXPECT_FALSE(maps.contains("libpulse"));
    EXPECT_FALSE(maps.contains("libtnhall_patchdb"));
    EXPECT_FALSE(maps.contains("libmariadb"));
    EXPECT_FALSE(maps.contains("libtnhall_workbook"));
    EXPECT_FALSE(maps.contains("libxlsxwriter"));
    EXPECT_FALSE(maps.contains("libcurl"));
    EXPECT_FALSE(maps.contains("libgnutls"));
}
