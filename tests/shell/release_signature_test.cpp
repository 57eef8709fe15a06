// The publisher's signing tool (tools/sign) against the patch download's own check.
#include "shell/patch/patch_download.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tn;

namespace {

// exitCode stays -1 for a run that gave no exit code of its own: the tool did not start, crashed
// or ran out of time. After a failed start or a timeout, out and err stay empty too.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the tool ends, for at most 30 seconds. Output is trimmed so that a printed key
// compares equal without its line end; err is kept whole for failure messages.
ToolRun runSignTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(TNHALL_SIGN_TOOL), arguments);
    ToolRun run;
    if (!tool.waitForFinished(30000)) {
        // kill() only asks for the end; the second wait lets the process be gone before its
        // QProcess is destroyed.
        tool.kill();
        tool.waitForFinished();
        return run;
    }
    // After a crash QProcess's exit code means nothing, so it is replaced by -1.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// A file that cannot be opened reads as empty, just like an empty one; callers tell them apart by
// checking size or content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the function it stands in, so this must return void, and a failure here
// leaves only the helper: the caller runs on. The file is flushed and closed on return, before the
// tool reads it.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives each test its own directory with a fresh key pair and an unsigned installer, so a test may
// overwrite files or change permissions without touching another.
class ReleaseSignature : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const ToolRun made = runSignTool({QStringLiteral("keygen"), path(QStringLiteral("publisher.key"))});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        m_publicKey = made.out;
        // The bytes follow a pattern that repeats every 251: byte 0 is 0, byte 1 is 7919 % 251 =
        // 138, byte 2 is 25. The manifest test spells out this size as 300000.
        QByteArray installer(300000, '\0');
        // Unsigned: the product runs past 2^31 at the end of the file.
        for (quint32 i = 0; i < quint32(installer.size()); ++i)
            installer[i] = char((i * 7919u) % 251u);
        m_installer = installer;
        writeAll(path(QStringLiteral("VelmorQM_Last.EXE")), m_installer);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Base64 text as keygen printed it, handed to the checks unchanged.
    QString m_publicKey;
    QByteArray m_installer;
};

} // namespace

TEST_F(ReleaseSignature, TheKeyPairIsTheOwnersAloneAndItsPublicHalfIsPrinted)
{
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("publisher.key"))).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QByteArray::fromBase64(m_publicKey.toLatin1()).size(), 32) << m_publicKey.toStdString();
    EXPECT_EQ(readAll(path(QStringLiteral("publisher.key.pub"))).trimmed(), m_publicKey.toLatin1());
    const ToolRun shown = runSignTool({QStringLiteral("public"), path(QStringLiteral("publisher.key"))});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.out, m_publicKey);

    // A second keygen never replaces the publisher's key.
    const QByteArray kept = readAll(path(QStringLiteral("publisher.key")));
    EXPECT_NE(runSignTool({QStringLiteral("keygen"), path(QStringLiteral("publisher.key"))}).exitCode, 0);
    EXPECT_EQ(readAll(path(QStringLiteral("publisher.key"))), kept);

    // A secret key others may read is refused.
    QFile::setPermissions(path(QStringLiteral("publisher.key")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // The key's mode is now 0640, so group read alone must be enough for the refusal.
    const ToolRun refused = runSignTool({QStringLiteral("sign"), path(QStringLiteral("publisher.key")),
                                         path(QStringLiteral("VelmorQM_Last.EXE"))});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("VelmorQM_Last.EXE.sig"))));
}

TEST_F(ReleaseSignature, TheToolsSignatureIsAcceptedOnlyForItsKeyAndItsFile)
{
    const QString installer = path(QStringLiteral("VelmorQM_Last.EXE"));
    ASSERT_EQ(runSignTool({QStringLiteral("sign"), path(QStringLiteral("publisher.key")), installer}).exitCode, 0);
    // Read before the second signing below, which writes to the same .sig path.
    const QByteArray signature = readAll(installer + QStringLiteral(".sig"));
    ASSERT_EQ(signature.size(), 64);

    const ToolRun other = runSignTool({QStringLiteral("keygen"), path(QStringLiteral("other.key"))});
    ASSERT_EQ(other.exitCode, 0);
    ASSERT_EQ(runSignTool({QStringLiteral("sign"), path(QStringLiteral("other.key")), installer}).exitCode, 0);
    const QByteArray otherSignature = readAll(installer + QStringLiteral(".sig"));

    const qint64 size = m_installer.size();
    EXPECT_TRUE(checkInstaller(installer, size, signature, m_publicKey).ok);
    EXPECT_FALSE(checkInstaller(installer, size, otherSignature, m_publicKey).ok) << "signed with another key";
    EXPECT_FALSE(checkInstaller(installer, size, signature, other.out).ok) << "checked with another key";

    QByteArray changed = m_installer;
    // Flips one bit in the middle: byte 150000 goes from 30 to 31. The length stays the same, so a
    // size comparison alone could not reject the file.
    changed[size / 2] = char(changed[size / 2] ^ 0x01);
    writeAll(installer, changed);
    const InstallerCheck check = checkInstaller(installer, size, signature, m_publicKey);
    EXPECT_FALSE(check.ok) << "a changed file";
    EXPECT_FALSE(check.reason.isEmpty());
}

TEST_F(ReleaseSignature, TheToolsManifestSignsTheVersionWithTheFile)
{
    const QString installer = path(QStringLiteral("VelmorQM_Last.EXE"));
    const QString key = path(QStringLiteral("publisher.key"));
    ASSERT_EQ(runSignTool({QStringLiteral("sign"), key, installer}).exitCode, 0);
    ASSERT_EQ(runSignTool({QStringLiteral("manifest"), key, installer, QStringLiteral("1.0.0.2")}).exitCode, 0);
    const QByteArray signature = readAll(installer + QStringLiteral(".sig"));
    const QByteArray manifest = readAll(installer + QStringLiteral(".manifest"));
    EXPECT_TRUE(manifest.startsWith("name=VelmorQM_Last.EXE\nversion=1.0.0.2\nsize=300000\nsha256="))
        << manifest.toStdString();

    const AnnouncedInstaller announced {QStringLiteral("VelmorQM_Last.EXE"), QStringLiteral("1.0.0.2"),
                                        m_installer.size(), QStringLiteral("1.0.0.1")};
    EXPECT_TRUE(checkRelease(installer, announced, signature, manifest, m_publicKey).ok);
    // Differs from the accepted announcement in its version only, so the refusal must come from
    // that.
    AnnouncedInstaller newer = announced;
    newer.version = QStringLiteral("1.0.0.3");
    EXPECT_FALSE(checkRelease(installer, newer, signature, manifest, m_publicKey).ok) << "announced as another version";

    // No manifest for what is no version, and none for a file that cannot be read.
    EXPECT_NE(runSignTool({QStringLiteral("manifest"), key, installer, QStringLiteral("1.0.2")}).exitCode, 0);
    EXPECT_NE(runSignTool({QStringLiteral("manifest"), key, path(QStringLiteral("missing")), QStringLiteral("1.0.0.2")})
                  .exitCode,
              0);
    // Checked for the missing file only: the installer already has a manifest from the successful
    // run above.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.manifest"))));
}
