/*
 * Tests the upgrade check that runs at start-up: how versions compare, what happens when the
 * database library cannot be used, and how the check, the query for the published version and the
 * history writes behave against a running MariaDB server. The database tests share one server, so
 * their fixture empties the tables and writes the settings again before a test publishes its rows.
 * The check returns true throughout these tests, whatever went wrong, so its outcome is read from
 * what it leaves behind: the global Patch, Patch.ini, the history rows, the message boxes, the log
 * and the calls of the download opener.
 */
#include "foundation/text/code_page.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "patch_db_support.h"
#include "shell/patch/auto_upgrade.h"
#include "shell/patch/patch_database.h"
#include "testsupport/process/maria_server.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


using namespace tn;

TEST(VersionCompare, ComparesEachPartAsAFourDigitNumber)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.2.0.10", "1.2.0.9", 1},
        {"1.2.0.9", "1.2.0.9", 0},
        {"1.10.0.0", "1.9.0.0", 1},
        {"1.2", "1.2.0", -1},
        {"1.2.0.34", "1.2.0.35", -1},
        {"2.0.0.0", "1.99.0.9999", 1},
        {"1.2.0.x", "1.2.0.0", 0}, // a part without digits reads as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.order) << c.a << " vs " << c.b;
    // bumped() in the fixture below splits this text at the dots and changes its first part, so it
    // relies on the dotted form.
    EXPECT_TRUE(GetAppVersion().contains(QStringLiteral(".0.")));
    EXPECT_EQ(GetAppVersion().split(QLatin1Char('.')).size(), 4);
}

// Without its library the check asks nothing and tells the user once a run: a library that is
// not there, and one of the program's that holds no patch database entry (left by another build).
class UpgradeWithoutPatchLibrary : public test::ProgramFolderTest
{
};

TEST_F(UpgradeWithoutPatchLibrary, IsToldOnceARunAndAsksNothing)
{
    // A server has to be configured here, or the check could be skipped silently for want of one
    // and the notice would not be tested.
    gCfg.WriteValue(QStringLiteral("PatchDB"), QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    for (const char* library : {"libtnhall_missing.so", "libtnhall_sound.so"}) {
        SCOPED_TRACE(library);
        PatchDbConnection::setLibraryForTest(library);
        // The notice remembers across calls that it was shown. Without this reset the second
        // library would find it already spent and its list of boxes would be empty.
        resetUpgradeNoticeForTest();
        test::MessageBoxScript boxes;
        EXPECT_TRUE(VLM_자동_업그레이드(QStringLiteral("테스트매장")));
        // The second call must stay silent, which is why one text is expected for two calls.
        EXPECT_TRUE(VLM_자동_업그레이드(QStringLiteral("테스트매장")));
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("업데이트를 확인할 수 없습니다. 프로그램을 다시 설치해주세요.")});
        EXPECT_FALSE(PatchDbConnection::driverLoaded());
    }
    // The library choice is static and outlives this test. Passing nullptr brings the usual
    // library back, which the database tests need.
    PatchDbConnection::setLibraryForTest(nullptr);
    resetUpgradeNoticeForTest();
    EXPECT_TRUE(PatchDbConnection::driverLoaded());
}

namespace {

// The patch database of the vendor, as the program sees it: two tables in EUC-KR and an account
// that may read the published versions and append to (and mark) the history, nothing more.
class PatchDatabaseTest : public test::ProgramFolderTest
{
protected:
    // The server is started for the whole suite and not for each test. The fixture only keeps a
    // pointer to it, so rows written by one test stay there until SetUp clears them.
    static void SetUpTestSuite() { s_db = &test::SharedPatchDatabase::started(); }

    // One test below also calls this directly before each of its cases, so it has to restore the
    // complete starting state even when no TearDown ran in between.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(s_db->ready());
        test::clearPatchDatabase(s_db->server());
        test::configurePatchDatabase(s_db->server(), s_db->caFile());
        Env.MACAddress = QStringLiteral("00-11-22-33-44-55");
        Env.OSText = QStringLiteral("Debian GNU/Linux 12, 64비트");
        Patch = PatchValues {};
        m_opened = 0;
        // Stands in for opening the download window: it counts the calls and keeps the shop's
        // name, so a test can tell whether a download was started and for whom.
        setPatchDownloadOpener([this](const QString& store) {
            ++m_opened;
            m_openedFor = store;
        });
    }

    void TearDown() override
    {
        // The opener captured this fixture's address. Left in place, it could be called by a later
        // test after the fixture is gone.
        setPatchDownloadOpener({});
        ProgramFolderTest::TearDown();
    }

    // The defaults make an ordinary release: in use, neither forced nor for developers. A failed
    // ASSERT leaves only this function, so the calling test runs on, already marked as failed.
    static void publish(const QString& version, const char* use = "T", const char* force = "F", const char* dev = "F",
                        int size = 1000)
    {
        ASSERT_TRUE(s_db->server().sql(QStringLiteral("INSERT INTO VLM_QM_PatchTB (P_TYPE, P_USE, P_USE_FORCE, P_USE_DEV, "
                                                 "P_VERSION, P_SIZE) VALUES ('A', '%1', '%2', '%3', '%4', %5)")
                                      .arg(QString::fromUtf8(use), QString::fromUtf8(force), QString::fromUtf8(dev),
                                           version)
                                      .arg(size),
                                  nullptr, QStringLiteral("mgmt")));
    }

    static QStringList history() { return test::patchHistory(s_db->server()); }

    // Leaves the trace of an earlier attempt, the version tried and how it ended, which the check
    // compares with the published and the running version.
    void writePatchIni(const QString& version, const QString& result) const
    {
        writeFile(QStringLiteral("Patch.ini"),
                  (QStringLiteral("[Patch]\nVersion=") + version + QStringLiteral("\nResult=") + result + QStringLiteral("\n"))
                      .toUtf8());
    }

    // Gives an empty text when there is no Patch.ini, which is what the cases without a stored
    // attempt expect.
    QString patchIni(const QString& key) const { return ReadINI(QStringLiteral("Patch"), key, path(QStringLiteral("Patch.ini"))); }

    static QString newer() { return bumped(1); }
    static QString older() { return bumped(-1); }
    static QString bumped(int step)
    {
        QStringList parts = GetAppVersion().split(QLatin1Char('.'));
        parts[0] = QString::number(parts[0].toInt() + step);
        return parts.join(QLatin1Char('.'));
    }

    // The shop signed in: its name goes into the history's rows.
    inline static const QString kStore = QStringLiteral("테스트매장");
    static test::SharedPatchDatabase* s_db;
    int m_opened = 0;
    QString m_openedFor; // the shop the download window was opened for
};

test::SharedPatchDatabase* PatchDatabaseTest::s_db = nullptr;

} // namespace

TEST_F(PatchDatabaseTest, TheCheckFollowsTheStateOfThisComputersLastAttempt)
{
    const QString running = GetAppVersion();
    struct Case {
        const char* name;
        QString published;
        QString storedVersion; // "" : no Patch.ini
        QString storedResult;
        int downloads;
        QString resultAfter;
        QStringList historyAfter;
    };
    const QString shop = kStore;
    // A row reads version, shop, and then the two texts handed to VLM_PutPatchHistory. Both rows
    // carry the newer version in each case, whatever that case publishes.
    const QStringList twoTries {newer() + QStringLiteral("|") + shop + QStringLiteral("|W|T"),
                                newer() + QStringLiteral("|") + shop + QStringLiteral("|X|T")};
    // In "downloaded but still older" Patch.ini says Success for the published version, yet the
    // running one is still lower, so the upgrade never took effect. The check turns Result into
    // Error and marks the X row with E in place of T, while the W row keeps its T.
    const Case cases[] = {
        {"no Patch.ini, newer published", newer(), {}, {}, 1, {}, twoTries},
        {"same version installed", running, running, QStringLiteral("Success"), 0, QStringLiteral("Success"), twoTries},
        {"published equals running, never tried", running, {}, {}, 0, {}, twoTries},
        {"published older", older(), {}, {}, 0, {}, twoTries},
        {"downloaded but still older", newer(), newer(), QStringLiteral("Success"), 0, QStringLiteral("Error"),
         {twoTries[0], newer() + QStringLiteral("|") + shop + QStringLiteral("|X|E")}},
        {"failed download is not tried again", newer(), newer(), QStringLiteral("Failure"), 0, QStringLiteral("Failure"),
         twoTries},
        {"an error stays an error", newer(), newer(), QStringLiteral("Error"), 0, QStringLiteral("Error"), twoTries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the tables and the folder, so rows and Patch.ini left by one case would
        // decide the outcome of the next.
        test::clearPatchDatabase(s_db->server());
        QFile::remove(path(QStringLiteral("Patch.ini")));
        publish(c.published);
        // Two earlier attempts of this shop and computer; another shop's row must stay as it is.
        Patch.PatchVersion = newer();
        // The version of these rows is not an argument: it is taken from Patch.PatchVersion, which
        // therefore has to be set first.
        ASSERT_TRUE(VLM_PutPatchHistory(kStore, QStringLiteral("W"), QStringLiteral("T")));
        ASSERT_TRUE(VLM_PutPatchHistory(kStore, QStringLiteral("X"), QStringLiteral("T")));
        if (!c.storedVersion.isEmpty())
            writePatchIni(c.storedVersion, c.storedResult);
        m_opened = 0;

        test::MessageBoxScript boxes;
        EXPECT_TRUE(VLM_자동_업그레이드(kStore));

        EXPECT_EQ(m_opened, c.downloads);
        EXPECT_EQ(patchIni(QStringLiteral("Result")), c.resultAfter);
        EXPECT_EQ(history(), c.historyAfter);
        // Even the case that ends in Error shows the user nothing; it is recorded in Patch.ini and
        // the history only.
        EXPECT_TRUE(boxes.shown().isEmpty());
        // m_openedFor is not reset between cases and would still hold the name from an earlier
        // download, so it is looked at only where one is expected.
        if (c.downloads) {
            EXPECT_EQ(Patch.PatchFile, QStringLiteral("VelmorQM_Last.EXE"));
            EXPECT_EQ(m_openedFor, kStore);
        }
    }
}

TEST_F(PatchDatabaseTest, ThePublishedRowIsTheNewestOfItsReleaseFlag)
{
    // Each size repeats the last digit of its version, which shows that both values came from the
    // same row. The ordinary query sees rows 1 and 4 and takes 4; the forced one sees 2, 4 and 5
    // and takes 5; the developer one sees 3 and 5 and takes 5.
    publish(QStringLiteral("1.0.0.1"), "T", "F", "F", 111);
    publish(QStringLiteral("1.0.0.2"), "F", "T", "F", 222);
    publish(QStringLiteral("1.0.0.3"), "F", "F", "T", 333);
    publish(QStringLiteral("1.0.0.4"), "T", "T", "F", 444);
    publish(QStringLiteral("1.0.0.5"), "F", "T", "T", 555);
    const struct {
        bool developer;
        bool force;
        const char* version;
        qint64 size;
    } cases[] = {
        {false, false, "1.0.0.4", 444},
        {false, true, "1.0.0.5", 555},
        {true, false, "1.0.0.5", 555},
        {true, true, "1.0.0.5", 555}, // developer mode wins over force
    };
    for (const auto& c : cases) {
        Env.DeveloperMode = c.developer;
        Patch = PatchValues {};
        ASSERT_TRUE(VLM_GetPatchVersion(c.force));
        EXPECT_EQ(Patch.PatchVersion, QString::fromUtf8(c.version)) << c.developer << c.force;
        EXPECT_EQ(Patch.PatchSize, c.size);
    }
    // Env is global, so developer mode has to be switched off for the ordinary query below and for
    // the tests that follow.
    Env.DeveloperMode = false;
    // Only P_USE is cleared. Rows with the force or developer flag remain, and the ordinary query
    // must not fall back to them.
    ASSERT_TRUE(s_db->server().sql(QStringLiteral("UPDATE VLM_QM_PatchTB SET P_USE = 'F'"), nullptr, QStringLiteral("mgmt")));
    Patch = PatchValues {};
    // True means that the server answered, not that a version was found. A caller has to look at
    // PatchVersion, which stays empty when no row qualifies.
    EXPECT_TRUE(VLM_GetPatchVersion(false)) << "no row is still an answer";
    EXPECT_TRUE(Patch.PatchVersion.isEmpty());
    const QString log = readLog();
    EXPECT_TRUE(log.contains(QStringLiteral("[Svr1] StartUp→VLM_GetPatchVersion"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ms 경과. 서버와 연결됨.")));
    EXPECT_TRUE(log.contains(QStringLiteral("ms 경과. 데이터 처리 완료.")));
    EXPECT_FALSE(log.contains(QString::fromUtf8(test::kPatchAccountPassword)));
}

// The branch column holds 40 bytes and a Hangul syllable takes two in EUC-KR. "a" and 19 syllables
// make 39 bytes; a twentieth would end at byte 41, so it is dropped whole. The same name is 51
// bytes long and still fits the company column. A character that EUC-KR lacks is stored as one
// question mark.
TEST_F(PatchDatabaseTest, HistoryRowsKeepTextsAsTypedCutInWholeCharacters)
{
    const struct {
        const char* name;
        QString store;
        QString branch;
        QString compName;
    } cases[] = {
        {"SQL characters", QStringLiteral("O'Neil; 매장 --x"), QStringLiteral("O'Neil; 매장 --x"),
         QStringLiteral("O'Neil; 매장 --x")},
        // 30 syllables are 60 bytes: the branch keeps 20 of them, the company name all.
        {"long Hangul name", QString(30, QChar(0xAC00)), QString(20, QChar(0xAC00)), QString(30, QChar(0xAC00))},
        // One byte of room left at the cut: a syllable is never split.
        {"Hangul at the cut", QStringLiteral("a") + QString(25, QChar(0xB098)),
         QStringLiteral("a") + QString(19, QChar(0xB098)), QStringLiteral("a") + QString(25, QChar(0xB098))},
        {"not in EUC-KR", QStringLiteral("카페☕"), QStringLiteral("카페?"), QStringLiteral("카페?")},
    };
    Patch.PatchVersion = QStringLiteral("1.0.0.9");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The query below has no condition, so the row of the previous case must be gone for
        // exactly one to come back.
        ASSERT_TRUE(s_db->server().sql(QStringLiteral("DELETE FROM VLM_QM_PatchItemTB"), nullptr, QStringLiteral("mgmt")));
        ASSERT_TRUE(VLM_PutPatchHistory(c.store, QStringLiteral("W"), QStringLiteral("F")));
        QStringList rows;
        ASSERT_TRUE(s_db->server().sql(QStringLiteral("SELECT P_BRANCH, P_COMP_NAME, P_OS, P_KIND, P_APP_PATH, P_DOWN_PROG, "
                                                 "P_DOWN_OK FROM VLM_QM_PatchItemTB"),
                                  &rows, QStringLiteral("mgmt")));
        ASSERT_EQ(rows.size(), 1);
        // A row arrives as one text with tabs between its columns, so the sample texts must not
        // contain a tab.
        const QStringList row = rows[0].split(QLatin1Char('\t'));
        ASSERT_EQ(row.size(), 7);
        EXPECT_EQ(row[0], c.branch);
        EXPECT_EQ(row[1], c.compName);
        EXPECT_EQ(row[2], QStringLiteral("Debian GNU/Linux 12, 64비트"));
        EXPECT_EQ(row[3], QStringLiteral("unknown"));
        EXPECT_EQ(row[4], programFolder());
        EXPECT_EQ(row[5], QStringLiteral("W"));
        EXPECT_EQ(row[6], QStringLiteral("F"));
    }
}

// Each case spoils one setting of a working configuration: the port, the authority's certificate
// or the password. The user sees the same box for all three.
TEST_F(PatchDatabaseTest, AnUnreachableOrUntrustedServerStopsTheCheckWithItsBox)
{
    const struct {
        const char* name;
        QString key;
        QString value;
    } cases[] = {
        {"nothing listens", QStringLiteral("Port"), QString::number(1)},
        {"certificate of an unknown authority", QStringLiteral("CAFile"), QString()},
        {"wrong password", QStringLiteral("Password"), protectSecret(QStringLiteral("wrong"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the setting that the previous case spoiled. Without it the faults would add up
        // and a later case could fail for an earlier one's reason.
        SetUp();
        // With a newer version published, a check that did get through would start a download, so
        // the expected count of 0 has something to prove.
        publish(newer());
        gCfg.WriteValue(QStringLiteral("PatchDB"), c.key, c.value);
        // Starts an empty log, so the failure line found below belongs to this case.
        QFile::remove(logFilePath(QString()));
        test::MessageBoxScript boxes;
        EXPECT_TRUE(VLM_자동_업그레이드(kStore)) << "the login goes on";
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("서버에 연결할 수 없습니다!"));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("패치 확인"));
        EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(m_opened, 0);
        const QString log = readLog();
        EXPECT_TRUE(log.contains(QStringLiteral("ms 경과. 서버와 연결 실패!"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QString::fromUtf8(test::kPatchAccountPassword)));
    }
}

TEST_F(PatchDatabaseTest, TheConnectionIsEncryptedAndSpeaksEucKr)
{
    PatchDbConnection connection;
    ASSERT_TRUE(connection.open(PatchDbSettings::fromConfig())) << connection.errorText().toStdString();
    QList<DbRow> rows;
    // The session is asked about itself: its character set, its TLS cipher, which is empty on an
    // unencrypted connection, and a bound Hangul text that must survive the way to the server and
    // back.
    ASSERT_TRUE(connection.execute(QStringLiteral("Select @@character_set_client, "
                                                  "(Select VARIABLE_VALUE From information_schema.SESSION_STATUS "
                                                  "Where VARIABLE_NAME = 'SSL_CIPHER'), ?"),
                                   {QStringLiteral("매장")}, &rows))
        << connection.errorText().toStdString();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("euckr"));
    EXPECT_FALSE(rows[0].value(1).isEmpty()) << "no TLS cipher in use";
    EXPECT_EQ(rows[0].value(2), QStringLiteral("매장"));
}

TEST_F(PatchDatabaseTest, WithoutAServerSettingNothingIsAsked)
{
    gCfg.WriteValue(QStringLiteral("PatchDB"), QStringLiteral("Server"), QString());
    test::MessageBoxScript boxes;
    EXPECT_TRUE(VLM_자동_업그레이드(kStore));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // A shop without a patch server is no error: the log notes the skip, no box appears, and the
    // absence of an [Svr1] line shows that no query was started.
    EXPECT_TRUE(readLog().contains(QStringLiteral("건너뜀")));
    EXPECT_FALSE(readLog().contains(QStringLiteral("[Svr1]")));
}

TEST_F(PatchDatabaseTest, ACutColumnIsAnErrorOfTheCheckAndTheLoginGoesOn)
{
    // A column longer than the reader's buffer comes back cut; a cut version or size would be
    // acted on as another one.
    publish(newer());
    // The version has four parts and so at least seven characters, which cannot fit a limit of
    // three. The limit applies to the whole process until it is set again.
    PatchDbConnection::setColumnBufferLimitForTest(3);
    QFile::remove(logFilePath(QString()));
    test::MessageBoxScript boxes;
    const QString reason = test::reasonOf(VLM_GetPatchVersion(false));
    const bool checked = VLM_자동_업그레이드(kStore);
    // Put back before the first expectation; 0 restores the usual buffer, as the last query of
    // this test shows.
    PatchDbConnection::setColumnBufferLimitForTest(0);
    EXPECT_TRUE(reason.contains(QStringLiteral("data truncated"))) << reason.toStdString();
    EXPECT_TRUE(checked) << "the login goes on";
    EXPECT_EQ(m_opened, 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The cut text must not stay in Patch, where later steps would take it for a published
    // version.
    EXPECT_EQ(Patch.PatchVersion, QString());
    const QString log = readLog();
    EXPECT_TRUE(log.contains(QStringLiteral("e)StartUp->VLM_GetPatchVersion"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("data truncated"))) << log.toStdString();

    EXPECT_TRUE(VLM_GetPatchVersion(false)) << "a buffer that holds the row reads it";
    EXPECT_EQ(Patch.PatchVersion, newer());
}
