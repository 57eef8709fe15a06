/*
 * Checks how secrets are sealed for storage and opened again. protectSecret() seals with a key
 * file that it creates on first use, and unprotectSecret() gives nullopt for whatever it cannot
 * open. revealStoredSecret() and readProtectedSetting() are more lenient, passing unmarked text
 * through as it stands. The tests work in the fixture's own folder, where the key file also lies,
 * so removing or damaging it touches no real key. The last test runs the command-line tool as a
 * child process that has to share this key.
 */
#include "foundation/log.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "testsupport/process/child_program.h"
#include "testsupport/process/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tn {
namespace {

using SecretsTest = test::ProgramFolderTest;

TEST_F(SecretsTest, RoundTripKeepsEverySecretAndNeverShowsItOrTheSeparator)
{
    const QStringList secrets {QStringLiteral("a"), QStringLiteral("demo1234"), QStringLiteral("비밀번호◈있음"),
                               QStringLiteral("a&b=c+d%e f\r\n"), QString(500, QLatin1Char('x'))};
    for (const QString& secret : secrets) {
        SCOPED_TRACE(secret.left(20).toStdString());
        const QString sealed = protectSecret(secret);
        EXPECT_TRUE(isProtected(sealed));
        EXPECT_FALSE(sealed.contains(QStringLiteral("◈")));
        // Base64 pads with '=', so the sealed text has to come without padding as well.
        EXPECT_FALSE(sealed.contains(QLatin1Char('=')));
        EXPECT_FALSE(sealed.contains(QLatin1Char(' ')));
        // A one-letter secret turns up in random base64 by chance; longer ones never should.
        if (secret.size() > 3) {
            EXPECT_FALSE(sealed.contains(secret));
        }
        EXPECT_EQ(unprotectSecret(sealed), secret);
        EXPECT_EQ(revealStoredSecret(sealed), secret);
    }
}

TEST_F(SecretsTest, SameSecretSealsDifferentlyEachTime)
{
    // If equal secrets gave equal text, anyone reading the settings could tell that two passwords
    // are the same.
    EXPECT_NE(protectSecret(QStringLiteral("demo1234")), protectSecret(QStringLiteral("demo1234")));
}

TEST_F(SecretsTest, KeyFileIsCreatedOnFirstUseReadableByItsOwnerOnly)
{
    const QString keyFile = secretKeyFilePath();
    ASSERT_TRUE(keyFile.startsWith(m_dir.path())) << keyFile.toStdString();
    EXPECT_FALSE(QFileInfo::exists(keyFile));
    // Called only for its side effect: asking for the path above did not create the file, sealing
    // does.
    protectSecret(QStringLiteral("x"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &info), 0);
    // The mask strips the file type bits from st_mode. What is left must be exactly read and write
    // for the owner.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
}

TEST_F(SecretsTest, AKeyFileOfTheWrongLengthIsReportedByItsPathAndLeftAlone)
{
    const QString keyFile = secretKeyFilePath();
    // What a crash between creating the file and writing it used to leave, and a cut-off key.
    for (const QByteArray& content : {QByteArray(), QByteArray(20, 'k')}) {
        SCOPED_TRACE(content.size());
        // No secret has been sealed yet, so the key's folder may not exist.
        QDir().mkpath(QFileInfo(keyFile).path());
        QFile file(keyFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // Each round must find the message in its own log, not in that of the round before.
        QFile::remove(logFilePath(QString()));

        EXPECT_EQ(protectSecret(QStringLiteral("demo1234")), QString()) << "never sealed with a broken key";
        const QString log = readLog();
        EXPECT_TRUE(log.contains(QStringLiteral("키 파일을 쓸 수 없습니다 (%1바이트, 32바이트여야 함): ").arg(content.size())
                                 + keyFile))
            << log.toStdString();
        // The file keeps its 0 or 20 bytes. Replacing a key silently would make all text sealed
        // under the old one unreadable.
        EXPECT_EQ(QFileInfo(keyFile).size(), content.size());
    }
    // Once the user removes it, a whole key is made again and no temporary file stays behind.
    ASSERT_TRUE(QFile::remove(keyFile));
    const QString sealed = protectSecret(QStringLiteral("demo1234"));
    EXPECT_EQ(unprotectSecret(sealed), QStringLiteral("demo1234"));
    EXPECT_EQ(QFileInfo(keyFile).size(), 32);
    // The wildcard also catches temporary names that begin with the key file's name.
    EXPECT_EQ(QDir(QFileInfo(keyFile).path()).entryList({QStringLiteral("secret.key*")}, QDir::Files),
              QStringList {QStringLiteral("secret.key")});
}

TEST_F(SecretsTest, AnotherUsersKeyOrDamagedTextGivesNothing)
{
    const QString sealed = protectSecret(QStringLiteral("demo1234"));
    QString damaged = sealed;
    // Swaps one character for a different one, whatever it was. It is not the last one, because
    // the final base64 character can hold unused bits, and changing those could decode to the same
    // bytes.
    damaged[damaged.size() - 3] = damaged.at(damaged.size() - 3) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(unprotectSecret(damaged), std::nullopt);
    EXPECT_EQ(unprotectSecret(QLatin1String(kProtectedMarker) + QStringLiteral("***")), std::nullopt);

    ASSERT_TRUE(QFile::remove(secretKeyFilePath()));
    // Makes a new key, so that the checks below meet a wrong key and not a missing one.
    protectSecret(QStringLiteral("new key"));
    EXPECT_EQ(unprotectSecret(sealed), std::nullopt);
    // Empty, not the sealed text, which would otherwise be used as if it were the password.
    EXPECT_EQ(revealStoredSecret(sealed), QString());
}

TEST_F(SecretsTest, PlainValuesOfEarlierVersionsAreUsedAsTheyStand)
{
    EXPECT_FALSE(isProtected(QStringLiteral("demo1234")));
    EXPECT_EQ(unprotectSecret(QStringLiteral("demo1234")), std::nullopt);
    EXPECT_EQ(revealStoredSecret(QStringLiteral("demo1234")), QStringLiteral("demo1234"));
    // An empty secret stays empty and gets no marker. The same result also reports a failure to
    // seal, as with a broken key file.
    EXPECT_EQ(protectSecret(QString()), QString());
}

TEST_F(SecretsTest, PasswordSettingsAcceptProtectedAndPlainValues)
{
    const QString section = QStringLiteral("Admin");
    gCfg.WriteValue(section, QStringLiteral("Password"), protectSecret(QStringLiteral("s3cret=&")));
    EXPECT_EQ(readProtectedSetting(section, QStringLiteral("Password")), QStringLiteral("s3cret=&"));
    gCfg.WriteValue(section, QStringLiteral("Password"), QStringLiteral("legacy"));
    EXPECT_EQ(readProtectedSetting(section, QStringLiteral("Password")), QStringLiteral("legacy"));
    EXPECT_EQ(readProtectedSetting(section, QStringLiteral("Missing")), QString());
    // A password stored in plain text must not reach the log when it is read.
    EXPECT_FALSE(readLog().contains(QStringLiteral("legacy")));
}

TEST_F(SecretsTest, ProtectToolPrintsWhatThisUserCanUnseal)
{
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/tnhall-protect");
    ASSERT_TRUE(QFileInfo::exists(tool)) << tool.toStdString();
    const QString config = m_dir.filePath(QStringLiteral("xdg"));
    // The text sealed by the child is opened in this process, so both must find the same key. This
    // call points the test at the folder, and XDG_CONFIG_HOME below points the child there.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);

    test::TiedProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    process.setProcessEnvironment(environment);
    // The secret goes in through standard input and not as an argument, since arguments show in
    // the process list.
    process.start(tool, {});
    ASSERT_TRUE(process.waitForStarted());
    process.write(QStringLiteral("관리자 암호\n").toUtf8());
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // trimmed() drops the line end of the output. The one typed after the password must not be
    // sealed, or the comparison below fails.
    const QString printed = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(isProtected(printed));
    EXPECT_EQ(unprotectSecret(printed), QStringLiteral("관리자 암호"));

    // Without input the tool must fail and print nothing, so that a script cannot store an empty
    // result as a password.
    test::TiedProcess empty;
    empty.setProcessEnvironment(environment);
    empty.start(tool, {});
    empty.closeWriteChannel();
    ASSERT_TRUE(empty.waitForFinished(20000));
    EXPECT_NE(empty.exitCode(), 0);
    EXPECT_TRUE(empty.readAllStandardOutput().isEmpty());
}

} // namespace
} // namespace tn
