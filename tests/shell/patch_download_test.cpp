#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/user_store.h"
#include "patch_db_support.h"
#include "shell/login.h"
#include "shell/patch/auto_upgrade.h"
#include "shell/patch/patch_database.h"
#include "shell/patch/patch_download.h"
#include "shell/patch/patch_download_window.h"
#include "shell/program_end.h"
#include "shop_service/patch_files.h"
#include "testsupport/process/child_program.h"
#include "testsupport/process/maria_server.h"
#include "testsupport/sanitizers.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sodium.h>

#include <memory>

using namespace tn;

TEST(DownloadMode, OneRoundOfWatchingTheFirstRoad)
{
    // The default limits, with rows on both sides of each: 15000 ms still runs and 15001 switches,
    // 300000 still runs and 300001 gives up. Fewer than ten bytes count as no data, so at 15001 ms
    // a road with 9 bytes is left and one with 10 is kept.
    PatchLimits limits;
    const struct {
        qint64 received;
        qint64 size;
        qint64 elapsed;
        bool ended;
        DownloadMode mode;
    } cases[] = {
        {0, 1000, 0, false, DownloadMode::Running},
        {1000, 1000, 100, false, DownloadMode::Complete},
        {1200, 1000, 100, false, DownloadMode::Complete}, // larger than announced: the size check refuses it
        {0, 0, 0, false, DownloadMode::Complete},          // nothing announced: the first round is complete
        {9, 1000, 15001, false, DownloadMode::SwitchRoad},
        {9, 1000, 15000, false, DownloadMode::Running},
        {10, 1000, 15001, false, DownloadMode::Running},   // a slow link stays on its road
        {10, 1000, 300001, false, DownloadMode::GivenUp},
        {999, 1000, 300000, false, DownloadMode::Running},
        // The download program has ended: its file is all there will be.
        {1000, 1000, 100, true, DownloadMode::Complete},
        {500, 1000, 100, true, DownloadMode::GivenUp},
        {10, 1000, 100, true, DownloadMode::GivenUp},
        {0, 1000, 100, true, DownloadMode::SwitchRoad},     // nothing came: the other road at once
    };
    // EXPECT, so one wrong row does not hide the rows after it; the message names the row by its
    // numbers.
    for (const auto& c : cases)
        EXPECT_EQ(watchRound(c.received, c.size, c.elapsed, c.ended, limits), c.mode)
            << c.received << "/" << c.size << " at " << c.elapsed << (c.ended ? ", ended" : "");
}

namespace {

// A publisher with a key pair of its own, made anew for each object. Two objects therefore never
// accept each other's signatures, which is how the tests get a stranger.
struct Publisher
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];

    Publisher()
    {
        // sodium_init() answers 0 the first time and 1 when the library is already set up, so both
        // count as success. EXPECT is used because GoogleTest's ASSERT macros cannot return from a
        // constructor.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey, secretKey);
    }
    QString keyText() const
    {
        // The length is passed along because the raw key may hold zero bytes, which would end a C
        // string early.
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64());
    }
    QByteArray sign(const QByteArray& bytes) const
    {
        // The buffer is made at its full size first, since libsodium writes crypto_sign_BYTES into
        // it through the raw pointer. A detached signature leaves the installer's bytes unchanged
        // and can be served as a file of its own.
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()), quint64(bytes.size()), secretKey);
        return signature;
    }
    // The signed release manifest of bytes as the publisher's tool writes it.
    QByteArray manifest(const QString& name, const QString& version, const QByteArray& bytes) const
    {
        // The digest ties the manifest to these exact bytes: a manifest made for bytes + "x"
        // carries another size and another sha256, and a check against the original file has to
        // refuse it.
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.constData()), quint64(bytes.size()));
        const QByteArray body = "name=" + name.toUtf8() + "\nversion=" + version.toUtf8() + "\nsize="
            + QByteArray::number(bytes.size()) + "\nsha256="
            + QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex() + "\n";
        // The signature covers the four lines of the body with their last line break, but not its
        // own line. Changing any of the four afterwards, as one row below does with the version,
        // breaks it.
        return body + "signature=" + sign(body).toBase64() + "\n";
    }
};

// A stand-in installer: records its arguments and the folder it was started in, and whether it
// was handed the folder's install lock.
QByteArray testInstaller(int padding)
{
    // The -ef test holds when both paths lead to the same file, so "handed" is written only if the
    // inherited descriptor really is the lock file of the current folder. The arguments come next,
    // each followed by a bar, and the folder with its line break comes last. A start with /a
    // records "/a|" and the folder; a start without arguments records "|" and the folder, because
    // printf uses its format once even then.
    QByteArray script = "#!/bin/sh\n"
                        "[ -n \"${TNHALL_INSTALL_LOCK_FD:-}\" ] && [ \"/dev/fd/$TNHALL_INSTALL_LOCK_FD\" -ef .tnhall-install.lock ] &&\n"
                        "  echo handed > installer-lock.txt\n"
                        "printf '%s|' \"$@\" > installer-args.txt\npwd >> installer-args.txt\n";
    // The padding sits in a shell comment, so it sets the size of the download without changing
    // what the script does.
    script += "# " + QByteArray(padding, 'x') + "\n";
    return script;
}

// False when the file cannot be opened or takes fewer bytes than given. The QFile closes on
// return, so the bytes are on disk before a check reads them.
bool writeInstaller(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(InstallerCheck, SizeAndPublisherSignatureMustBothHold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VelmorQM_Last.EXE"));
    const QByteArray bytes = testInstaller(100);
    ASSERT_TRUE(writeInstaller(path, bytes));
    const Publisher publisher;
    const Publisher stranger;
    // The file on disk is the same for every row, and each refused row departs from the first in a
    // single value. A refusal can so be put down to that value.
    const struct {
        const char* name;
        qint64 size;
        QByteArray signature;
        QString key;
        bool ok;
    } cases[] = {
        {"signed by the publisher", bytes.size(), publisher.sign(bytes), publisher.keyText(), true},
        {"another size", bytes.size() + 1, publisher.sign(bytes), publisher.keyText(), false},
        {"signed by someone else", bytes.size(), stranger.sign(bytes), publisher.keyText(), false},
        {"other bytes signed", bytes.size(), publisher.sign(bytes + "x"), publisher.keyText(), false},
        {"no signature", bytes.size(), QByteArray(), publisher.keyText(), false},
        {"no publisher key", bytes.size(), publisher.sign(bytes), QString(), false},
        {"a key that is no key", bytes.size(), publisher.sign(bytes), QStringLiteral("abc"), false},
    };
    for (const auto& c : cases) {
        const InstallerCheck check = checkInstaller(path, c.size, c.signature, c.key);
        EXPECT_EQ(check.ok, c.ok) << c.name;
        // The reason has to be empty exactly when the check passes: a refusal without a reason
        // would leave the log with nothing to say, and a reason beside a pass would be false.
        EXPECT_EQ(check.reason.isEmpty(), c.ok) << c.name;
    }
}

// The version is signed with the file: an older release signed with the right key, offered as
// a newer one, is refused, and so is a manifest that is not this file's.
TEST(InstallerCheck, TheSignedVersionMustBeTheAnnouncedOneAndNewerThanTheRunningOne)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("VelmorQM_Last.EXE");
    const QString path = dir.filePath(name);
    const QByteArray bytes = testInstaller(100);
    ASSERT_TRUE(writeInstaller(path, bytes));
    const Publisher publisher;
    const Publisher stranger;
    const QByteArray signature = publisher.sign(bytes);
    const struct {
        const char* running;
        const char* announced;
        QByteArray manifest;
        QString reason; // "" when started
    } cases[] = {
        {"1.0.0.1", "1.0.0.2", publisher.manifest(name, "1.0.0.2", bytes), {}},
        {"1.0.0.9", "1.0.0.10", publisher.manifest(name, "1.0.0.10", bytes), {}},
        {"1.0.0.1", "1.0.0.2", publisher.manifest(name, "1.0.0.0", bytes), QStringLiteral("서명된 버전 1.0.0.0이 알린 버전 1.0.0.2과 다름")},
        {"1.0.0.1", "1.0.0.2", publisher.manifest(name, "1.0.0.3", bytes), QStringLiteral("알린 버전 1.0.0.2과 다름")},
        {"1.0.0.1", "1.0.0.1", publisher.manifest(name, "1.0.0.1", bytes), QStringLiteral("실행 중인 버전 1.0.0.1보다 새롭지 않음")},
        {"1.0.0.2", "1.0.0.0", publisher.manifest(name, "1.0.0.0", bytes), QStringLiteral("실행 중인 버전 1.0.0.2보다 새롭지 않음")},
        {"1.0.0.1", "1.0.0.2", stranger.manifest(name, "1.0.0.2", bytes), QStringLiteral("버전 서명이 게시자 키와 맞지 않음")},
        {"1.0.0.1", "1.0.0.2", publisher.manifest(name, "1.0.0.2", bytes + "x"), QStringLiteral("버전 서명이 이 파일의 것이 아님")},
        {"1.0.0.1", "1.0.0.2", publisher.manifest(QStringLiteral("Other.EXE"), "1.0.0.2", bytes), QStringLiteral("파일 이름이 다름")},
        {"1.0.0.1", "1.0.0.2", publisher.manifest(name, "1.0.0.2", bytes).replace("version=1.0.0.2", "version=1.0.0.9"),
         QStringLiteral("버전 서명이 게시자 키와 맞지 않음")},
        {"1.0.0.1", "1.0.0.2", QByteArray(), QStringLiteral("버전 서명(.manifest)이 없거나")},
        {"1.0.0.1", "1.0.0.2", QByteArray("<html>404</html>"), QStringLiteral("버전 서명(.manifest)이 없거나")},
    };
    for (const auto& c : cases) {
        // The size and the installer's signature are right in every row, so what differs between
        // the rows is the versions and the manifest.
        const AnnouncedInstaller announced {name, QString::fromLatin1(c.announced), bytes.size(), QString::fromLatin1(c.running)};
        const InstallerCheck check = checkRelease(path, announced, signature, c.manifest, publisher.keyText());
        SCOPED_TRACE(std::string(c.running) + " running, " + c.announced + " announced: " + c.manifest.left(60).toStdString());
        EXPECT_EQ(check.ok, c.reason.isEmpty()) << check.reason.toStdString();
        // A part of the text is compared, not the whole, so a row can name just the words that
        // tell its refusal from the others.
        EXPECT_TRUE(check.reason.contains(c.reason)) << check.reason.toStdString();
    }
    // The installer's own signature still has to hold.
    const AnnouncedInstaller announced {name, QStringLiteral("1.0.0.2"), bytes.size(), QStringLiteral("1.0.0.1")};
    // This manifest is the one the first row accepts, so the refusal can come only from the
    // stranger's signature on the installer.
    EXPECT_FALSE(checkRelease(path, announced, stranger.sign(bytes), publisher.manifest(name, "1.0.0.2", bytes),
                              publisher.keyText())
                     .ok);
}

namespace {

// The download window against the stand-in's "/cc/" folder and a real patch database.
class PatchDownloadTest : public test::ServiceTest
{
protected:
    // Keeps a plain pointer and no more. The database belongs to the program-wide holder and other
    // suites may use it afterwards, so this suite has no counterpart that stops it.
    static void SetUpTestSuite() { s_db = &test::SharedPatchDatabase::started(); }

    void SetUp() override
    {
        // Each test asks the patch database through its client program while the stand-in's
        // threads run, and the next starts the stand-in's thread again.
        if (test::kUnderThreadSanitizer)
            GTEST_SKIP() << test::kThreadsStoppedUnderThreadSanitizer;
        // The skip above returns before the base class is set up. GoogleTest still calls
        // TearDown() after a skip, which is why TearDown() makes the same test first.
        ServiceTest::SetUp();
        // Stops here with the server's own reason when the database could not be started. A fatal
        // failure in SetUp() keeps the test body from running, so no test works on a server that
        // is not there.
        ASSERT_TRUE(s_db->ready());
        test::clearPatchDatabase(s_db->server());
        test::configurePatchDatabase(s_db->server(), s_db->caFile());
        gCfg.WriteValue(QStringLiteral("Patch"), QStringLiteral("DownloadServer"), service().hostSetting());
        // The key belongs to this test's own publisher: GoogleTest makes a new fixture object for
        // each test, so the configured key has to be written each time as well.
        gCfg.WriteValue(QStringLiteral("Patch"), QStringLiteral("PublisherKey"), m_publisher.keyText());
        Env.MACAddress = QStringLiteral("00-11-22-33-44-55");
        Env.OSText = QStringLiteral("Debian GNU/Linux 12, 64비트");
        m_installer = testInstaller(200000);
        // What is served and what is announced have to agree: the size, version and file name put
        // into Patch below are those of this installer and its manifest. A test that wants a
        // refusal changes one side after SetUp().
        serve(m_installer, m_publisher.sign(m_installer), shop::PatchFilesState::Fault::None);
        serveManifest(m_publisher.manifest(QStringLiteral("VelmorQM_Last.EXE"), QStringLiteral("9.0.0.1"), m_installer));
        Patch = PatchValues {};
        Patch.PatchVersion = QStringLiteral("9.0.0.1");
        Patch.PatchSize = m_installer.size();
        Patch.PatchFile = QStringLiteral("VelmorQM_Last.EXE");
        // The limits stay long, so a download that works ends by its own completion however
        // loaded the machine is; a test that wants a limit to strike shortens that one.
        PatchLimits::current() = PatchLimits {};
        PatchLimits::current().noDataMs = 60000;
        PatchLimits::current().giveUpMs = 120000;
        PatchLimits::current().roundMs = 100;
        PatchLimits::current().pollMs = 50;
        m_ended = 0;
        // Counts instead of ending the test program, so that a test can tell an upgrade that ends
        // the program once from one that goes on. The function holds this, and TearDown() has to
        // clear it before the fixture is destroyed.
        ProgramEnd::endProgram = [this] { ++m_ended; };
    }

    void TearDown() override
    {
        // After the skip in SetUp() nothing was set up, so there is nothing to take down.
        if (test::kUnderThreadSanitizer)
            return;
        ProgramEnd::endProgram = {};
        resetLoginRunStateForTest();
        // The limits, the end hook and the download program are shared by the whole process, and
        // other suites run in it too. Each is put back here so that a shortened limit does not
        // reach the next test.
        PatchLimits::current() = PatchLimits {};
        setDownloadProgramForTest({});
        ServiceTest::TearDown();
    }

    void serve(const QByteArray& installer, const QByteArray& signature, shop::PatchFilesState::Fault fault)
    {
        service().withLock([&](shop::ShopService& s) {
            auto& files = s.state<shop::PatchFilesState>();
            files.installer = installer.toStdString();
            files.signature = signature.toStdString();
            files.fault = fault;
            files.installerRequests = 0;
        });
    }

    void serveManifest(const QByteArray& manifest)
    {
        // Kept apart from serve(), so a test can publish another manifest for the same installer
        // while the files and the fault stay as they are.
        service().withLock([&](shop::ShopService& s) { s.state<shop::PatchFilesState>().manifest = manifest.toStdString(); });
    }

    void setFault(shop::PatchFilesState::Fault fault)
    {
        // Changes the fault alone; the published files and the request count stay.
        service().withLock([&](shop::ShopService& s) { s.state<shop::PatchFilesState>().fault = fault; });
    }

    // Runs the window as the upgrade check opens it; the details it showed are kept.
    void runWindow(int endMode = 0, std::function<void(frmDataLoad&)> during = {})
    {
        // The window lives on the stack and exec() returns when it closes, so a caller can check
        // the results straight after runWindow(). The mode decides what the end button does: 0
        // asks and then ends the program, 1 just closes the window.
        frmDataLoad window(session().login().StoreName, endMode);
        window.armFirstActivation();
        auto* detail = test::namedChild<QLabel>(window, QStringLiteral("pMsgDetail"));
        auto* title = test::namedChild<QLabel>(window, QStringLiteral("pMsgTitle"));
        QTimer watch;
        // The texts are read on a timer inside the window's event loop, and a text is added only
        // when it differs from the last one kept. A text replaced within 20 ms may not be seen, so
        // tests look for lasting titles and the last detail rather than a full list.
        QObject::connect(&watch, &QTimer::timeout, &window, [&] {
            if (!detail->text().isEmpty() && (m_details.isEmpty() || m_details.last() != detail->text()))
                m_details << detail->text();
            if (!title->text().isEmpty() && (m_titles.isEmpty() || m_titles.last() != title->text()))
                m_titles << title->text();
        });
        // Has to start before exec(), which blocks until the window closes.
        watch.start(20);
        if (during)
            QTimer::singleShot(300, &window, [&] { during(window); });
        // The timers above fire in here. Work given as during runs once, some 300 ms in; if the
        // window closes sooner, the pending call goes with the window, which is its context
        // object.
        window.exec();
    }

    QString installerRecord() const { return readFile(QStringLiteral("installer-args.txt")); }
    bool waitForInstaller() const
    {
        // The script writes the line break last, with the folder, so its presence means the record
        // is complete. Waiting for the file alone could catch it with "/a|" and no folder yet.
        return QTest::qWaitFor([this] { return installerRecord().contains(QLatin1Char('\n')); }, 60000);
    }
    QString ini(const QString& file, const QString& section, const QString& key) const
    {
        return ReadINI(section, key, path(file));
    }

    // Shared by the suite's tests, each of which has a fixture object of its own.
    static test::SharedPatchDatabase* s_db;
    Publisher m_publisher;
    QByteArray m_installer;
    int m_ended = 0;
    QStringList m_details;
    QStringList m_titles;
};

test::SharedPatchDatabase* PatchDownloadTest::s_db = nullptr;

} // namespace

TEST_F(PatchDownloadTest, AGoodDownloadIsCheckedRecordedStartedAndEndsTheProgram)
{
    // Both ways run in one test, so what SetUp() does once is repeated by hand: the table, the two
    // files, the counter and the details are cleared. An installer record left from the first pass
    // would otherwise satisfy waitForInstaller() in the second.
    for (const bool noForce : {false, true}) {
        SCOPED_TRACE(noForce ? "-noforceupgrade" : "forced");
        test::clearPatchDatabase(s_db->server());
        QFile::remove(path(QStringLiteral("installer-args.txt")));
        QFile::remove(path(QStringLiteral("Patch.ini")));
        Env.NoForceUpgrade = noForce;
        m_ended = 0;
        m_details.clear();
        runWindow();

        EXPECT_EQ(m_ended, 1);
        EXPECT_EQ(ini(QStringLiteral("Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Version")),
                  QStringLiteral("9.0.0.1"));
        EXPECT_EQ(ini(QStringLiteral("Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Result")),
                  QStringLiteral("Success"));
        EXPECT_EQ(ini(QStringLiteral("ForceUpgrade.ini"), QStringLiteral("Upgrade"), QStringLiteral("ForceUpgrade")),
                  QStringLiteral("True"));
        // One row, written as version, branch, road and outcome: W is the first road, the download
        // program, and T says that it worked.
        EXPECT_EQ(test::patchHistory(s_db->server()),
                  QStringList {QStringLiteral("9.0.0.1|") + session().login().StoreName + QStringLiteral("|W|T")});
        // The installer runs as a process of its own, so its record may come later than the
        // window's end.
        ASSERT_TRUE(waitForInstaller());
        // A forced upgrade hands the installer /a and records "/a|" with the folder; with noForce
        // the record begins at the bar. The folder is compared with its symbolic links resolved.
        const QString arguments = noForce ? QString() : QStringLiteral("/a");
        EXPECT_EQ(installerRecord(), arguments + QStringLiteral("|") + QDir(programFolder()).canonicalPath()
                                         + QStringLiteral("\n"));
        EXPECT_TRUE(readLog().contains(noForce ? QStringLiteral(" 테스트용 실행 !!!") : QStringLiteral(" 실행 !!!")));
        EXPECT_TRUE(readLog().contains(QStringLiteral("설치 프로그램 실행으로 종료")));
        // The second pass runs in the same process before any TearDown(), so the login state is
        // put back here.
        resetLoginRunStateForTest();
        // ASSERT, because last() on an empty list is not allowed.
        ASSERT_FALSE(m_details.isEmpty());
        EXPECT_TRUE(m_details.last().endsWith(QStringLiteral(" ... 다운로드"))) << m_details.join(u'\n').toStdString();
    }
}

TEST_F(PatchDownloadTest, AStalledFirstRoadSwitchesToTheTransportAndSucceedsThere)
{
    // The first road gets no byte at all, so its short limit strikes whatever the load.
    setFault(shop::PatchFilesState::Fault::StallFirst);
    // Only the limit for a road without data is short. At the first round past 1500 ms with 0
    // bytes the watch changes roads, while the limit for giving up stays at two minutes and leaves
    // the second road its time.
    PatchLimits::current().noDataMs = 1500;
    runWindow();
    EXPECT_EQ(m_ended, 1);
    EXPECT_TRUE(m_titles.contains(QStringLiteral("패치 파일 다운로드 중 (WGET) ...")));
    EXPECT_EQ(m_titles.last(), QStringLiteral("패치 파일 다운로드 중 (XmlHttp) ..."));
    // A single row with road X: the history names the road that brought the file, and the stalled
    // first one leaves no row of its own.
    EXPECT_EQ(test::patchHistory(s_db->server()),
              QStringList {QStringLiteral("9.0.0.1|") + session().login().StoreName + QStringLiteral("|X|T")});
    EXPECT_TRUE(waitForInstaller());
}

TEST_F(PatchDownloadTest, AShortFileIsGivenUpRecordedAndSaidSo)
{
    // The download program ends with half the file: the download is given up as it ends, not
    // when a limit (an hour here) strikes.
    setFault(shop::PatchFilesState::Fault::Short);
    PatchLimits::current().giveUpMs = 3600000;
    test::MessageBoxScript boxes;
    runWindow();
    // Half the installer is far more than ten bytes, so this counts as a broken download and not
    // as a road without data: the window gives up instead of trying the second road. The log line
    // carries both numbers, the bytes received and the bytes announced.
    EXPECT_TRUE(readLog().contains(QStringLiteral("다운로드 프로그램이 ") + QString::number(m_installer.size() / 2)
                                   + QStringLiteral(" / ") + QString::number(m_installer.size())
                                   + QStringLiteral(" 바이트에서 끝남")))
        << readLog().toStdString();
    EXPECT_EQ(m_ended, 0);
    // A download that fails is recorded, in Patch.ini as Failure and in the history as F. This
    // differs from an installer that arrives but is refused, which leaves neither.
    EXPECT_EQ(ini(QStringLiteral("Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Result")),
              QStringLiteral("Failure"));
    EXPECT_EQ(ini(QStringLiteral("Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Version")),
              QStringLiteral("9.0.0.1"));
    EXPECT_EQ(test::patchHistory(s_db->server()),
              QStringList {QStringLiteral("9.0.0.1|") + session().login().StoreName + QStringLiteral("|W|F")});
    // ASSERT, since the lines below read the first box.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("프로그램 다운로드에 실패했습니다!"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("프로그램 패치"));
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Critical);
    QTest::qWait(200); // a real time window: no installer is started meanwhile
    EXPECT_TRUE(installerRecord().isEmpty());
}

// The owner is told, the log says why, and the file is removed; nothing is recorded, so the
// next login tries again.
TEST_F(PatchDownloadTest, ARefusedInstallerIsNeverStartedSaidAndNothingIsRecorded)
{
    const struct {
        const char* name;
        shop::PatchFilesState::Fault fault;
        QString key;
        QString reason;
    } cases[] = {
        {"wrong signature", shop::PatchFilesState::Fault::WrongSignature, m_publisher.keyText(),
         QStringLiteral("서명이 게시자 키와 맞지 않음")},
        {"404", shop::PatchFilesState::Fault::Missing, m_publisher.keyText(), QStringLiteral("크기가 다름")},
        {"no publisher key", shop::PatchFilesState::Fault::None, QString(), QStringLiteral("게시자 키")},
        {"an older release offered as the announced one", shop::PatchFilesState::Fault::None, m_publisher.keyText(),
         QStringLiteral("서명된 버전 1.0.0.0이 알린 버전 9.0.0.1과 다름")},
    };
    // A 404 leaves the first road without a byte; which road brings the answer does not matter.
    PatchLimits::current().noDataMs = 1500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is removed for each row, so the reason found below was written in this pass and
        // not by an earlier one.
        QFile::remove(logFilePath(QString()));
        setFault(c.fault);
        serveManifest(m_publisher.manifest(QStringLiteral("VelmorQM_Last.EXE"),
                                           c.reason.contains(QStringLiteral("1.0.0.0")) ? QStringLiteral("1.0.0.0")
                                                                                       : QStringLiteral("9.0.0.1"),
                                           m_installer));
        // Written in every pass, because the row without a key leaves the setting empty and the
        // row after it needs the key again.
        gCfg.WriteValue(QStringLiteral("Patch"), QStringLiteral("PublisherKey"), c.key);
        // A new script for each row, so the count of one box below belongs to this row alone.
        test::MessageBoxScript boxes;
        runWindow();
        EXPECT_EQ(m_ended, 0);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("패치 파일을 확인하지 못했습니다. 잠시 후 다시 시도해주세요."));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("프로그램 패치"));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Patch.ini"))));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("ForceUpgrade.ini"))));
        EXPECT_TRUE(test::patchHistory(s_db->server()).isEmpty());
        EXPECT_TRUE(readLog().contains(QStringLiteral("설치 파일을 실행하지 않음: ") + c.reason)) << readLog().toStdString();
        // The refused file, downloaded whole or an error page, is not left under the installer's name.
        EXPECT_FALSE(QFile::exists(path(Patch.PatchFile)));
        QTest::qWait(200); // a real time window: no installer is started meanwhile
        EXPECT_TRUE(installerRecord().isEmpty());
    }
}

TEST_F(PatchDownloadTest, TheEndButtonAsksInModeZeroAndOnlyClosesInModeOne)
{
    // The slow answer keeps the download running while the button is pressed; a quick one could
    // close the window before the 300 ms are over.
    setFault(shop::PatchFilesState::Fault::Slow);
    {
        SCOPED_TRACE("mode 0: No, then Yes, during the download");
        test::MessageBoxScript boxes;
        // The answers are used in the order given: No for the first press, Yes for the second.
        boxes.answerNext(MsgAnswer::No);
        boxes.answerNext(MsgAnswer::Yes);
        runWindow(0, [](frmDataLoad& window) {
            test::pressNamed(window, QStringLiteral("cmdEnd"));
            EXPECT_TRUE(window.isVisible()) << "No lets the download go on";
            test::pressNamed(window, QStringLiteral("cmdEnd"));
        });
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("프로그램을 종료하시겠습니까?"));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("종료"));
        EXPECT_EQ(boxes.shown()[0].buttons, MsgButtons::YesNo);
        // Ended once, by the Yes; the No before it must not count.
        EXPECT_EQ(m_ended, 1);
        EXPECT_TRUE(readLog().contains(QStringLiteral("패치 창에서 종료"))) << readLog().toStdString();
        // The end is logged under its own cause, not under that of three failed logins.
        EXPECT_FALSE(readLog().contains(QStringLiteral("로그인 3회 실패로 종료")));
    }
    {
        SCOPED_TRACE("mode 1");
        // The first block left the counter at 1 and the login state changed. Both are put back, so
        // that the zero below speaks for mode 1 alone.
        m_ended = 0;
        resetLoginRunStateForTest();
        test::MessageBoxScript boxes;
        runWindow(1, [](frmDataLoad& window) { test::pressNamed(window, QStringLiteral("cmdEnd")); });
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(m_ended, 0);
    }
    // Leaving the window during a download is no failed download: neither mode writes Patch.ini or
    // a history row.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Patch.ini"))));
    EXPECT_TRUE(test::patchHistory(s_db->server()).isEmpty());
    QTest::qWait(200); // a real time window: no installer is started meanwhile
    EXPECT_TRUE(installerRecord().isEmpty());
}

TEST_F(PatchDownloadTest, TheUpgradeCheckOpensTheWindowForANewerPublishedVersion)
{
    // The announced size is taken from the installer being served. Any other number would make the
    // size check refuse the file, and the test would end without an upgrade.
    ASSERT_TRUE(s_db->server().sql(QStringLiteral("INSERT INTO VLM_QM_PatchTB (P_TYPE, P_USE, P_USE_FORCE, P_USE_DEV, "
                                             "P_VERSION, P_SIZE) VALUES ('A', 'T', 'F', 'F', '9.0.0.1', %1)")
                                  .arg(m_installer.size()),
                              nullptr, QStringLiteral("mgmt")));
    // The check reaches the window through this opener, which is set for the whole process and
    // therefore cleared right after the call.
    setPatchDownloadOpener(&openPatchDownloadWindow);
    // The window is run inside this call, so the counter and the history can be read as soon as it
    // returns.
    EXPECT_TRUE(VLM_자동_업그레이드(session().login().StoreName));
    setPatchDownloadOpener({});
    EXPECT_EQ(m_ended, 1);
    EXPECT_EQ(test::patchHistory(s_db->server()),
              QStringList {QStringLiteral("9.0.0.1|") + session().login().StoreName + QStringLiteral("|W|T")});
    EXPECT_TRUE(waitForInstaller());
}

TEST_F(PatchDownloadTest, TheProgramEndsAsTheInstallerStartsAndAsksNothingMore)
{
    // The real program in a folder of its own, signing in by its remembered login against the
    // stand-in, with a newer version published.
    const QString folder = path(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(test::copyProgramInto(QStringLiteral(TNHALL_PROGRAM), folder));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("Tnhall.cfg")), folder + QStringLiteral("/Tnhall.cfg")));
    ASSERT_TRUE(s_db->server().sql(QStringLiteral("INSERT INTO VLM_QM_PatchTB (P_TYPE, P_USE, P_USE_FORCE, P_USE_DEV, "
                                                 "P_VERSION, P_SIZE) VALUES ('A', 'T', 'F', 'F', '9.0.0.1', %1)")
                                      .arg(m_installer.size()),
                                  nullptr, QStringLiteral("mgmt")));
    // Lets the child sign in without anyone typing.
    writeLoginMemory(true, true, session().login().LoginID, session().login().LoginPW);
    // The child reads the remembered login and the key of the protected passwords where this
    // process keeps them.
    const QString userConfig = QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VlmQM"))
                                             .fileName())
                                   .absolutePath();
    // Gives the child temporary and runtime folders of its own. It is declared before the process,
    // so it is removed only after the process object is gone.
    QTemporaryDir systemTemp;
    ASSERT_TRUE(systemTemp.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), systemTemp.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), systemTemp.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), userConfig);
    // The requests are counted from here, so the first one seen below is the child's login and
    // none made by this process before.
    service().clearRequests();

    test::TiedProcess program;
    program.setProcessEnvironment(environment);
    program.start(folder + QStringLiteral("/tnhall"), {});
    ASSERT_TRUE(program.waitForStarted());
    const bool ended = program.waitForFinished(120000);
    if (!ended)
        program.kill();
    // The child is killed before this line, because a failed ASSERT leaves the test at once.
    ASSERT_TRUE(ended) << "the program still runs after the installer started";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QString record = folder + QStringLiteral("/installer-args.txt");
    const auto started = [&] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains('\n');
    };
    // The installer may still be writing after the program that started it has ended.
    ASSERT_TRUE(QTest::qWaitFor(started, 60000)) << "the installer was not started";
    // The script writes this file before the record waited for above, so it is complete by now if
    // it was written at all.
    QFile handed(folder + QStringLiteral("/installer-lock.txt"));
    EXPECT_TRUE(handed.open(QIODevice::ReadOnly) && handed.readAll() == "handed\n")
        << "the installer was not handed the folder's install lock";

    // The signature and the manifest were the last things the program asked for: none of the
    // loads after the login, no message points, no main window's first requests.
    const std::vector<shop::Request> requests = service().requests();
    // ASSERT, because size() - 2 below would wrap around with fewer than two requests.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.front().path, "/program/logins.php");
    EXPECT_EQ(requests[requests.size() - 2].path, "/cc/VelmorQM_Last.EXE.sig");
    EXPECT_EQ(requests.back().path, "/cc/VelmorQM_Last.EXE.manifest");
    EXPECT_EQ(test::patchHistory(s_db->server()),
              QStringList {QStringLiteral("9.0.0.1|") + session().login().StoreName + QStringLiteral("|W|T")});

    const QString mainLog = test::mainLogsIn(folder);
    EXPECT_TRUE(mainLog.contains(QStringLiteral("설치 프로그램 실행으로 종료"))) << mainLog.toStdString();
    EXPECT_FALSE(mainLog.contains(QStringLiteral("로그인 3회 실패로 종료")));
    // trimmed() takes away the line break at the end, so the comparison is with the last text of
    // the log.
    EXPECT_TRUE(mainLog.trimmed().endsWith(QStringLiteral("설치 프로그램 실행으로 종료"))) << "nothing is written after it";
}

TEST_F(PatchDownloadTest, TheShownWindowIsWholeAndItsEndButtonClosesIt)
{
    // Shown instead of run, and without arming the first activation as runWindow() does, so the
    // test sets the texts and the progress itself. Mode 1 lets the end button close the window
    // without a question.
    frmDataLoad window(session().login().StoreName, 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setTitle(QStringLiteral("패치 파일 다운로드 중 (WGET) ..."));
    window.setDetail(QStringLiteral("1,048,576/5,242,880 ... 다운로드"));
    // The same numbers as in the detail text, one fifth of the whole.
    window.setProgress(1048576, 5242880);
    test::expectWindowWhole(window, test::namedChild<QLabel>(window, QStringLiteral("pMsgTitle")),
                            test::namedChild<QPushButton>(window, QStringLiteral("cmdEnd")), QStringLiteral("frmDataLoad"));
    test::pressNamed(window, QStringLiteral("cmdEnd"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(m_ended, 0);
}

TEST_F(PatchDownloadTest, TheStandInsDownloadFolderServesTheReleasePublishedThere)
{
    // scripts/release --publish writes the release into the stand-in's download folder while it
    // runs: each request reads the folder, and without a file there the seeded one is served.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    service().withLock([&](shop::ShopService& s) { s.state<shop::PatchFilesState>().folder = folder.path().toStdString(); });
    // Gives status and body as one text, such as "200:release one", so one comparison covers both.
    // Latin-1 turns each byte into one character, so no byte of the installer is lost on the way.
    const auto fetch = [](const QString& address) {
        HttpRequest request;
        request.url = address;
        const HttpResult answer = httpPerform(request, "GET");
        return answer.answered ? QString::number(answer.status) + QStringLiteral(":") + QString::fromLatin1(answer.body)
                               : QStringLiteral("no answer");
    };
    const QString installer = patchDownloadAddress();
    // Truncates an older file of that name, and the file is closed when the lambda returns, so the
    // next request reads the new bytes in full.
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };

    // The folder is still empty here, so the installer published by SetUp() is the answer.
    EXPECT_EQ(fetch(installer), QStringLiteral("200:") + QString::fromLatin1(m_installer)) << "the seeded installer";
    put(QStringLiteral("VelmorQM_Last.EXE"), "release one");
    put(QStringLiteral("VelmorQM_Last.EXE.sig"), "signature one");
    EXPECT_EQ(fetch(installer), QStringLiteral("200:release one"));
    EXPECT_EQ(fetch(installer + QStringLiteral(".sig")), QStringLiteral("200:signature one"));
    // The second release takes the first one's place under the same name; an answer kept from the
    // earlier request would still say "release one".
    put(QStringLiteral("VelmorQM_Last.EXE"), "release two");
    EXPECT_EQ(fetch(installer), QStringLiteral("200:release two"));
    // The fault goes before the folder: the file is still there, and the answer is a 404 all the
    // same.
    setFault(shop::PatchFilesState::Fault::Missing);
    EXPECT_TRUE(fetch(installer).startsWith(QStringLiteral("404:")));
    service().withLock([](shop::ShopService& s) { s.state<shop::PatchFilesState>().folder.clear(); });
}
