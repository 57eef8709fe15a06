#include "testsupport/process/program_folder.h"

#include "foundation/service/transfers.h"
#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace tn::test {

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    setProgramFolder(m_dir.path());
    Clock::resetForTest();
    resetLogWarningsForTest();
    // A main window of an earlier test may have ended "the program".
    MsgBox::setProgramEnding(false);
    MsgBox::setSessionEnding(false);
    setTransfersRefused(false);
    Env = EnvironmentValues {};
    gCfg.setFileName(configFilePath());
    gUtil.setFileName(configFilePath());
    // The per-user store lives in the test-mode location: start each test with it empty.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user-config")));
    // The program folder holds the history template the build puts next to the program.
    // (Some tests run SetUp again in the same folder.)
    const QString historyTemplate = m_dir.filePath(QStringLiteral("tnHallOrder.0.db"));
    QFile::remove(historyTemplate);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TN_HISTORY_TEMPLATE), historyTemplate));
}

void ProgramFolderTest::TearDown()
{
    Clock::resetForTest();
}

QString ProgramFolderTest::path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString ProgramFolderTest::readFile(const QString& name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString ProgramFolderTest::readLog(const QString& channel) const
{
    return readFile(QFileInfo(logFilePath(channel)).fileName());
}

QString mainLogsIn(const QString& folder)
{
    QString text;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("??????.log")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

void ProgramFolderTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString target = path(name);
    QDir().mkpath(QFileInfo(target).path());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace tn::test
