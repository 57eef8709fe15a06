/*
 * Drives the real login window by typing and pressing, against services the tests control, and
 * checks what the user sees, what is requested, what is logged and what is remembered. Results
 * leave the login through replaceable hooks, which the fixtures fill with recorders before a
 * window opens and clear afterwards. The failure count and the remembered record outlive a window,
 * so a test resets or writes them before the login that depends on them. A typical test prepares
 * the record, settings or faults, opens the window, signs in, and then takes the session, which
 * can be taken once. The last tests call two pure functions without a window.
 */
#include "foundation/log.h"
#include "foundation/service/curl_library.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "foundation/settings/user_store.h"
#include "foundation/tables/shared_loaders.h"
#include "login_controls.h"
#include "shell/login.h"
#include "shell/login_window.h"
#include "shell/patch/auto_upgrade.h"
#include "shell/patch/patch_database.h"
#include "shell/program_end.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/on_its_way_probe.h"
#include "testsupport/service/raw_peer.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace tn {
namespace {

// Separates the fields of the remembered record: remember flag, automatic flag, ID, password. A
// usable record splits into exactly four, as in True◈False◈demo◈ followed by the protected
// password.
const QString kSep = QStringLiteral("◈");
// Shown when the service was reached but gave no valid login. Causes such as a missing host or a
// refused certificate have texts of their own.
const QString kFailed = QStringLiteral("로그인에 실패했습니다.");
// Replaces the usual failure text at the third failure of a run.
const QString kEnd = QStringLiteral("로그인에 3번 실패하여 종료합니다.");

// What the login handed to the rest of the program.
struct Handoffs
{
    // First logins and logins again are counted apart, because each kind reports through its own
    // hook and must leave the other untouched.
    int signedIn = 0;
    std::unique_ptr<ShopSession> session; // the one the first sign-in handed on
    int signedInAgain = 0;
    int ended = 0;
    QString storeLabel;
    QString versionLabel;
    // Kept as a list, not as the last value, since a login again sets the label twice and the
    // order matters.
    QList<std::pair<QString, QColor>> logoutLabels;
    // Empty means that the points were not shown at all, which is what a login again is expected
    // to leave.
    std::optional<MessagePointLabels> points;
};

// Records what the login hands over and owns the window under test. The window is a member so that
// it can still be asked for its toggles, its result and its session after a login has hidden it.
class LoginWindowTest : public test::ServiceTest
{
protected:
    // The one account the service knows. The tests depend on these values: 22500 points give the
    // "500" label in the success test, and qr/1001 becomes the end of the shop's link.
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"account": {"id": "demo", "password": "demo1234", "shopNumber": "1001",
            "storeName": "데모 식당", "qrCode": "qr/1001", "smsPoint": 22500}})")
            .object();
    }

    // The base fixture comes first, because the service and the settings must exist before the
    // login's own state is prepared. The hooks capture this fixture, so they are valid only until
    // TearDown clears them.
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Fixed here because the version label after a login again is built from it.
        Env.ProgramVersion = QStringLiteral("1.2.0.35");
        // Failures are counted for the whole run of the program, so without this reset the wrong
        // passwords of one test would bring the next one closer to the third failure.
        resetLoginRunStateForTest();
        resetPointsCallCountForTest();
        // Ownership moves into the recorder. The session lives on after the window closes, until
        // madeSession() or the fixture gives it up.
        LoginFlow::onSignedIn = [this](std::unique_ptr<ShopSession> session) {
            ++m_handoffs.signedIn;
            m_handoffs.session = std::move(session);
        };
        LoginFlow::onSignedInAgain = [this](const QString& store, const QString& version) {
            ++m_handoffs.signedInAgain;
            m_handoffs.storeLabel = store;
            m_handoffs.versionLabel = version;
        };
        LoginFlow::setLogoutLabel = [this](const QString& caption, const QColor& colour) {
            m_handoffs.logoutLabels.append({caption, colour});
        };
        LoginFlow::showMessagePoints = [this](const MessagePointLabels& labels) { m_handoffs.points = labels; };
        // Counting in place of ending lets the third failure be tested without taking the test
        // process down.
        ProgramEnd::endProgram = [this] { ++m_handoffs.ended; };
    }

    // The window goes first, while the hooks it may call are still set. The hooks are emptied
    // next, since they point into a fixture that is about to be destroyed.
    void TearDown() override
    {
        m_window.reset();
        LoginFlow::onSignedIn = {};
        LoginFlow::onSignedInAgain = {};
        LoginFlow::setLogoutLabel = {};
        LoginFlow::showMessagePoints = {};
        ProgramEnd::endProgram = {};
        ServiceTest::TearDown();
    }

    // Writes the raw record, so a test can store shapes that the login itself would not write. It
    // has to be called before open() to have an effect on that window.
    static void remember(const QString& record) { UserStore::write(QStringLiteral("VlmQM"), QStringLiteral("Login"), QStringLiteral("A"), record); }
    static QString remembered() { return readLoginMemoryRaw(); }

    // Opens the window as the program does and waits for its first activation.
    frmLogin& open(bool reLogin = false)
    {
        // The new window replaces the one before it, which is destroyed here. A reference from an
        // earlier open() dangles from this point, so tests that open twice keep only the newest
        // one.
        m_window = std::make_unique<frmLogin>(reLogin ? frmLogin::Round::Again : frmLogin::Round::First);
        // Armed before the window is shown, so that the activation which follows is the one
        // treated as the first.
        m_window->armFirstActivation();
        m_window->show();
        m_window->activateWindow();
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and this function
        // must return a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }

    // Only fills the boxes. The press is separate, so a test can change settings or faults between
    // the two, or press again with the same text.
    void type(const QString& id, const QString& password)
    {
        test::loginId(*m_window)->setText(id);
        test::loginPassword(*m_window)->setText(password);
    }

    void clickLogin() { test::press(test::loginButton(*m_window)); }

    // The session the last login made: handed on by the first login of the run, kept by the
    // window of a login again for its opener; none after a failure.
    std::unique_ptr<ShopSession> madeSession()
    {
        // The hand-over is looked at first and moved out, so a second call finds it empty and
        // turns to the window. Either way the caller becomes the owner and the same session is not
        // returned twice.
        if (m_handoffs.session)
            return std::move(m_handoffs.session);
        return m_window ? m_window->takeSession() : nullptr;
    }

    std::unique_ptr<frmLogin> m_window;
    Handoffs m_handoffs;
    test::MessageBoxScript m_boxes;
};

// With no record stored, both toggles are off, both boxes are empty and the controls are ready for
// typing.
TEST_F(LoginWindowTest, FirstStartWithNothingRememberedWaitsForTheUser)
{
    frmLogin& login = open();
    EXPECT_FALSE(test::loginToggle(login, 0)->isChecked());
    EXPECT_FALSE(test::loginToggle(login, 1)->isChecked());
    EXPECT_TRUE(test::loginId(login)->text().isEmpty());
    EXPECT_TRUE(test::loginPassword(login)->text().isEmpty());
    EXPECT_TRUE(test::loginId(login)->isEnabled());
    EXPECT_TRUE(test::loginButton(login)->isEnabled());
    EXPECT_EQ(test::loginPassword(login)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.size(), QSize(386, 524));
    QTest::qWait(200); // a real time window: nothing is asked by itself meanwhile
    EXPECT_TRUE(service().requests().empty());
    // Shows that the activation handler did run. Without this line, the missing requests could
    // also mean that the activation had not arrived.
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frmLogin→Form_Activate] Enter")));
    // The window has no close control of its own: the login button is the way out of it.
    test::expectWindowWhole(login, nullptr, test::loginButton(login), QStringLiteral("frmLogin"));
}

// Both outcomes share one fixture, so the successful case comes first and the counters are read
// only in its branch. The wrong password adds a single failure, well short of the third.
TEST_F(LoginWindowTest, RememberedAutomaticLoginStartsByItself)
{
    struct Case
    {
        const char* password;
        bool succeeds;
    };
    for (const Case c : {Case {"demo1234", true}, Case {"wrong", false}}) {
        SCOPED_TRACE(c.password);
        // Both flags are ticked, which is what lets the login start without a press. The password
        // is stored protected, as the login would have written it.
        remember(QStringLiteral("True◈True◈demo◈") + protectSecret(QString::fromUtf8(c.password)));
        frmLogin& login = open();
        EXPECT_EQ(test::loginId(login)->text(), QStringLiteral("demo"));
        EXPECT_EQ(test::loginPassword(login)->text(), QString::fromUtf8(c.password));
        // Waits for whichever end comes first: the window closes after a success, a box appears
        // after a failure. The five seconds are only an upper limit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible() || !m_boxes.shown().isEmpty(); }, 5000));
        if (c.succeeds) {
            EXPECT_EQ(m_handoffs.signedIn, 1);
            const std::unique_ptr<ShopSession> session = madeSession();
            ASSERT_NE(session, nullptr);
            EXPECT_EQ(session->login().LoginID, QStringLiteral("demo"));
            EXPECT_TRUE(m_boxes.shown().isEmpty());
        } else {
            EXPECT_EQ(m_boxes.texts(), QStringList {kFailed});
            // The controls must be usable again after a failed automatic login, or the user could
            // not correct the password.
            EXPECT_TRUE(test::loginId(login)->isEnabled());
            EXPECT_TRUE(test::loginPassword(login)->isEnabled());
            EXPECT_TRUE(test::loginButton(login)->isEnabled());
            EXPECT_TRUE(login.isVisible());
        }
        const auto sent = requestsTo("/program/logins.php");
        // Exactly one request in both cases: a rejected automatic login is not repeated by itself.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field(QStringLiteral("PassWord")), QString::fromUtf8(c.password));
        // The next case again expects one request and its own boxes, so the traces of this one
        // have to go.
        service().clearRequests();
        m_boxes.clear();
    }
}

// Pressing the automatic toggle ticks the remember toggle in both directions: off to on, and also
// on to off. Remember is cleared before each press, so a tick left from the round before cannot
// pass for a new one.
TEST_F(LoginWindowTest, AutomaticLoginToggleAlwaysTicksRemember)
{
    frmLogin& login = open();
    for (bool automaticBefore : {false, true}) {
        test::loginToggle(login, 0)->setChecked(false);
        test::loginToggle(login, 1)->setChecked(automaticBefore);
        test::press(test::loginToggle(login, 1));
        EXPECT_EQ(test::loginToggle(login, 1)->isChecked(), !automaticBefore);
        EXPECT_TRUE(test::loginToggle(login, 0)->isChecked());
    }
    // The rule does not work the other way round: remember can be unticked by its own press. The
    // automatic toggle is off here, as the second round left it.
    test::loginToggle(login, 0)->setChecked(true);
    test::press(test::loginToggle(login, 0));
    EXPECT_FALSE(test::loginToggle(login, 0)->isChecked());
}

// Starts from a remembered login, so that unticking has something to erase. The password must
// disappear from the record and stay out of the log.
TEST_F(LoginWindowTest, LoginWithoutRememberingWritesFiveFieldsAndTheNextStartIsEmpty)
{
    remember(QStringLiteral("True◈False◈demo◈") + protectSecret(QStringLiteral("demo1234")));
    frmLogin& login = open();
    ASSERT_TRUE(test::loginToggle(login, 0)->isChecked());
    test::press(test::loginToggle(login, 0));
    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 5000));
    // Three separators after the second flag make five fields, the last three empty. Since a valid
    // record has four, the next start reads this one as nothing remembered.
    EXPECT_EQ(remembered(), QStringLiteral("False◈False◈◈◈"));
    EXPECT_FALSE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("demo1234")));
    // The ID stays readable in the log and the password is masked. The line also proves that the
    // request was logged, so the check above did not pass on an empty log.
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("ID=demo&PassWord=****")));

    frmLogin& next = open();
    EXPECT_FALSE(test::loginToggle(next, 0)->isChecked());
    EXPECT_FALSE(test::loginToggle(next, 1)->isChecked());
    EXPECT_TRUE(test::loginId(next)->text().isEmpty());
    EXPECT_TRUE(test::loginPassword(next)->text().isEmpty());
}

// 로그인 against a late service: the window stays alive while logins.php and the loads after
// the login are on their way, a press on its boxes is refused, and each request goes once.
// (The login window has no end control of its own: its close is no press and always comes.)
TEST_F(LoginWindowTest, LoginKeepsTheWindowAliveAndRefusesOtherPressesWhileItsRequestIsOnItsWay)
{
    test::MessageBoxScript boxes;
    frmLogin& login = open();
    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    // Nothing is remembered in this test, so the value is false. It is read once and compared
    // later, so that the test rests on no change and not on a fixed state.
    const bool remembering = test::loginToggle(login, 0)->isChecked();
    service().clearRequests();
    // Slows every path, not just the login, so that the loads after it are late as well.
    service().setFault("*", shop::Fault::Slow, 1200);
    // The probe takes this picture of the window while the request is out: visible, then ticked.
    // The expected text is "1 0" for a visible window with remember off.
    test::OnItsWayProbe probe(service(), boxes, [&] {
        return QStringLiteral("%1 %2").arg(login.isVisible()).arg(test::loginToggle(login, 0)->isChecked());
    });
    // Registered before run(), because the press has to fall into the wait that run() brings
    // about.
    probe.pressDuringWait(test::loginToggle(login, 0));
    const test::OnItsWayProbe::Seen seen = probe.run([&] { clickLogin(); });
    test::expectLivedAndRefused(seen);
    // Guards the checks below: if the login had not waited, the picture and the refused press
    // would prove nothing.
    ASSERT_TRUE(seen.waited);
    EXPECT_EQ(seen.shownBefore, QStringLiteral("1 %1").arg(remembering)) << "the login window left the screen";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 20000));
    // The main window's first loads follow the login; the refused press added none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::requestPaths(service()).size() >= 4; }, 20000));
    EXPECT_EQ(test::requestPaths(service()), std::vector<std::string>({"/program/logins.php", "/vbPHP/couponload.php", "/Admin/menuloading1.php",
                                                                  "/program/alramsavingLoading.php"}));
    // The window is hidden by now but still owned by the fixture, so its toggle can be read. An
    // accepted press would have flipped it.
    EXPECT_EQ(test::loginToggle(login, 0)->isChecked(), remembering);
    service().clearFaults();
}

// The counterpart of the login without remembering: four fields are written and the password can
// be recovered only in its protected form.
TEST_F(LoginWindowTest, RememberedLoginKeepsOnlyTheProtectedPassword)
{
    frmLogin& login = open();
    ASSERT_FALSE(test::loginToggle(login, 0)->isChecked());
    test::press(test::loginToggle(login, 0));
    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 5000));
    const QStringList fields = remembered().split(kSep);
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.mid(0, 3), (QStringList {QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("demo")}));
    EXPECT_TRUE(isProtected(fields[3]));
    EXPECT_FALSE(remembered().contains(QStringLiteral("demo1234")));

    // The next start fills in the unprotected password but waits for a press, because the second
    // flag of the record is False.
    frmLogin& next = open();
    EXPECT_TRUE(test::loginToggle(next, 0)->isChecked());
    EXPECT_EQ(test::loginId(next)->text(), QStringLiteral("demo"));
    EXPECT_EQ(test::loginPassword(next)->text(), QStringLiteral("demo1234"));
    EXPECT_TRUE(test::loginButton(next)->isEnabled());
}

// A password stored without protection is taken as it stands. The next successful login writes the
// record anew, which turns the field into its protected form without the user typing anything.
TEST_F(LoginWindowTest, PlainPasswordOfAnEarlierVersionIsUsedAndRewrittenProtected)
{
    remember(QStringLiteral("True◈False◈demo◈demo1234"));
    frmLogin& login = open();
    EXPECT_EQ(test::loginPassword(login)->text(), QStringLiteral("demo1234"));
    clickLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 5000));
    const QStringList fields = remembered().split(kSep);
    ASSERT_EQ(fields.size(), 4);
    EXPECT_TRUE(isProtected(fields[3]));
    // Being marked as protected is not enough: the field must also give back the same password, or
    // the next start would fail.
    EXPECT_EQ(unprotectSecret(fields[3]), QStringLiteral("demo1234"));
}

// A record counts only with exactly four fields. The samples have three, five, five with empty
// values, and one; the ticked flags in the first two must not start a login.
TEST_F(LoginWindowTest, RecordsOfAnotherShapeReadAsNothingRemembered)
{
    for (const QString& record : {QStringLiteral("True◈True◈demo"), QStringLiteral("True◈True◈demo◈x◈y"),
                                  QStringLiteral("True◈False◈◈◈"), QStringLiteral("junk")}) {
        SCOPED_TRACE(record.toStdString());
        remember(record);
        frmLogin& login = open();
        EXPECT_FALSE(test::loginToggle(login, 0)->isChecked());
        EXPECT_FALSE(test::loginToggle(login, 1)->isChecked());
        EXPECT_TRUE(test::loginId(login)->text().isEmpty());
        EXPECT_TRUE(test::loginButton(login)->isEnabled());
    }
    // CBoolEx reads the flags: "1" and "yes" are ticked.
    remember(QStringLiteral("1◈no◈demo◈"));
    frmLogin& login = open();
    EXPECT_TRUE(test::loginToggle(login, 0)->isChecked());
    EXPECT_FALSE(test::loginToggle(login, 1)->isChecked());
    EXPECT_EQ(test::loginId(login)->text(), QStringLiteral("demo"));
}

// The ID survives because it is stored in clear, while the password comes back empty. The
// automatic login must then hold back, since an empty password would be sent and would cost one of
// the three tries.
TEST_F(LoginWindowTest, AnAutomaticLoginWhosePasswordCannotBeUnsealedWaitsForTheUser)
{
    remember(QStringLiteral("True◈True◈demo◈") + protectSecret(QStringLiteral("demo1234")));
    // Sealed with a key this user no longer has (another user's, another computer's).
    ASSERT_TRUE(QFile::remove(secretKeyFilePath()));
    frmLogin& login = open();
    EXPECT_EQ(test::loginId(login)->text(), QStringLiteral("demo"));
    EXPECT_EQ(test::loginPassword(login)->text(), QString());
    EXPECT_TRUE(test::loginId(login)->isEnabled());
    EXPECT_TRUE(test::loginPassword(login)->isEnabled());
    EXPECT_TRUE(test::loginButton(login)->isEnabled());
    QTest::qWait(300); // nothing comes: past the moment the automatic login would have started
    EXPECT_TRUE(requestsTo("/program/logins.php").empty());
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_EQ(loginFailureCount(), 0) << "no try was spent";

    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin();
    // Checked right after the press, without waiting: the press returns once the login has been
    // handed over.
    EXPECT_EQ(m_handoffs.signedIn, 1);
}

// Two different failures in one window: an answer with an error status, and a host that is not
// set. Each has its own text, and both run through the same failure path.
TEST_F(LoginWindowTest, FailuresSayWhyAndAnErrorPageIsNoLogin)
{
    const QString noHost = QStringLiteral("서비스 주소가 설정되지 않았습니다. 설정 파일을 확인해주세요.");
    open();

    // A 500 page after a fault on the service may still hold the word.
    service().setFault("/program/logins.php", shop::Fault::Status500WithAnswer);
    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin();
    EXPECT_EQ(requestsTo("/program/logins.php").size(), 1u);
    service().clearFaults();

    // The window stays open and the typed values remain, so this press repeats the same login with
    // no host. The request count stays at one because nothing is sent.
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("Host"), QString());
    clickLogin();
    EXPECT_EQ(requestsTo("/program/logins.php").size(), 1u) << "nowhere to send it";

    EXPECT_EQ(m_boxes.texts(), (QStringList {kFailed, noHost}));
    EXPECT_EQ(m_handoffs.signedIn, 0);
    EXPECT_EQ(madeSession(), nullptr);
    // A login that was never sent counts like a rejected one. Two failures leave the window open;
    // a third would end the program.
    EXPECT_EQ(loginFailureCount(), 2) << "the rest of the failure path stays";
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(test::loginButton(*m_window)->isEnabled());
}

// No answer at all is no wrong password: the box names what to look at, and the log the reason.
TEST_F(LoginWindowTest, ALoginWithoutAnswerNamesItsCauseAndTheReasonLogged)
{
    // Listening on a free port and closing it again yields a port number where a connection is
    // refused, without guessing one.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    // The working values are kept because each case starts from them and spoils just one thing.
    const QString host = gCfg.ReadValue(QStringLiteral("Service"), QStringLiteral("Host"), QString());
    const QString caFile = gCfg.ReadValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QString());
    struct Case
    {
        const char* name;
        // Run after the working settings are restored and before the press, so it decides what is
        // wrong with this login.
        std::function<void()> arrange;
        QString box;
        const char* reason; // a word of the transport's reason in the log
    };
    const Case cases[] = {
        // An authority the program does not trust: the handshake fails before anything is sent.
        {"untrusted certificate",
         [] { gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QString()); },
         QStringLiteral("서비스의 인증서를 확인하지 못했습니다. 설정 파일을 확인해주세요."), "certificate"},
        {"nobody listens",
         [&] { gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("Host"), QStringLiteral("127.0.0.1:%1").arg(closedPort)); },
         QStringLiteral("서비스에 연결하지 못했습니다. 네트워크와 설정 파일을 확인해주세요."), "connect"},
        {"no libcurl", [] { setCurlLibraryMissingForTest(true); },
         QStringLiteral("HTTP 라이브러리를 열 수 없습니다. 프로그램을 다시 설치해주세요."), "libcurl"},
    };
    // One window serves all the cases, although the settings change after it has opened. This
    // holds because a login reads them when it is pressed.
    open();
    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    // The log is not emptied between the cases, so the number of logged reasons must grow with
    // each: one after the first case, two after the second, three after the third.
    int tried = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("Host"), host);
        gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), caFile);
        c.arrange();
        m_boxes.clear();
        resetLoginRunStateForTest(); // three failed logins would end the program
        clickLogin();
        // Put back right after the press, before any check, so that the next case has the library
        // again.
        setCurlLibraryMissingForTest(false);
        ++tried;
        EXPECT_EQ(m_boxes.texts(), QStringList {c.box});
        EXPECT_EQ(loginFailureCount(), 1) << "a failed login as any other";
        const QString log = readLog(QStringLiteral("_WinHttp"));
        EXPECT_EQ(log.count(QStringLiteral("logins() ... 서비스에 연결하지 못했습니다: ")), tried) << log.toStdString();
        // Looks only at what follows the newest entry. Section 0 is the text before the first
        // entry, so with two tries section 2 starts after the second, and the reason of an earlier
        // case cannot satisfy this one.
        EXPECT_TRUE(log.section(QStringLiteral("logins() ... 서비스에 연결하지 못했습니다: "), tried).contains(
            QString::fromLatin1(c.reason), Qt::CaseInsensitive))
            << log.toStdString();
    }
    // Covers all three cases together: the service saw no login, so neither the ID nor the
    // password was received.
    EXPECT_TRUE(requestsTo("/program/logins.php").empty());
    EXPECT_EQ(m_handoffs.signedIn, 0);
    EXPECT_TRUE(test::loginButton(*m_window)->isEnabled());
}

// A certificate that was refused may be another host's: the ID and the password never follow it
// in clear, whatever the fall-back setting says.
TEST_F(LoginWindowTest, ARefusedCertificateNeverFallsBackToPlainHttp)
{
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("AllowHttpFallback"), QStringLiteral("Y"));
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QString());
    open();
    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin();
    EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("서비스의 인증서를 확인하지 못했습니다. 설정 파일을 확인해주세요.")});
    // Every login request is logged before it is sent: none went to http://.
    const QString log = readLog(QStringLiteral("_WinHttp"));
    // One HTTPS try and no other: the refused login is not repeated over HTTPS either.
    EXPECT_EQ(log.count(QStringLiteral("logins() ... https://")), 1) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("logins() ... http://"))) << log.toStdString();
    EXPECT_EQ(m_handoffs.signedIn, 0);
    EXPECT_EQ(m_window->takeSession(), nullptr);
}

// The password could reach the log in two ways, in the request and in the answer. The service here
// returns it as the store name, so both have to be masked.
TEST_F(LoginWindowTest, TheTypedPasswordNeverReachesTheLogEvenWhenTheAnswerEchoesIt)
{
    service().on("/program/logins.php", [](const shop::Request& request) {
        return "성공 번호[1001]번호 storename[" + request.field(QStringLiteral("PassWord")).toStdString() + "]storename";
    });
    open();
    // The ampersand is escaped in a form request, so the sent text differs from the typed one.
    type(QStringLiteral("demo"), QStringLiteral("s3cret&pw"));
    clickLogin();
    const QString log = readLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(QStringLiteral("logins() ... ResponseStr:\r\n성공 번호[1001]번호 storename[****]storename")))
        << log.toStdString();
    // Searches for the part before the ampersand, which is the same in the typed and in the
    // escaped form, so a leak of either would be found.
    EXPECT_FALSE(log.contains(QStringLiteral("s3cret"))) << log.toStdString();
}

// A success in between does not reset the count. In the second case x is failure one, demo1234
// signs in, and y and z are failures two and three in a new window.
TEST_F(LoginWindowTest, ThirdFailureOfTheRunEndsTheProgram)
{
    struct Case
    {
        const char* what;
        QStringList passwords;  // one per press; after a success the next press is a login again
    };
    const Case cases[] = {
        {"three wrong in a row", {"x", "y", "z"}},
        {"a failure, a success, a logout and two failures", {"x", "demo1234", "y", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case stands for a new run of the program, so the failure count, the recorded
        // hand-overs and the boxes all start empty.
        resetLoginRunStateForTest();
        m_handoffs = {};
        m_boxes.clear();
        bool reLogin = false;
        // A pointer, because a success closes the window and the following password needs a new
        // one.
        frmLogin* login = &open(reLogin);
        for (const QString& password : c.passwords) {
            // A hidden window here means that the last password signed in; the next login is then
            // one after a logout.
            if (!login->isVisible()) {
                reLogin = true;
                login = &open(reLogin);
            }
            // Checked before each press, so ending too early is noticed and not only a wrong total
            // at the end.
            EXPECT_EQ(m_handoffs.ended, 0);
            type(QStringLiteral("demo"), password);
            clickLogin();
        }
        // The third box takes the place of the usual failure text and does not follow it, so there
        // are three boxes for three failures.
        EXPECT_EQ(m_boxes.texts(), (QStringList {kFailed, kFailed, kEnd}));
        ASSERT_EQ(m_boxes.shown().size(), 3);
        EXPECT_EQ(m_boxes.shown()[0].icon, MsgIcon::None);
        EXPECT_EQ(m_boxes.shown()[2].icon, MsgIcon::Critical);
        EXPECT_EQ(m_handoffs.ended, 1);
        EXPECT_FALSE(login->isVisible());
    }
}

TEST_F(LoginWindowTest, SuccessRunsTheLoadsAndShowsTheMainWindowWithMessagePoints)
{
    frmLogin& login = open();
    type(QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 5000));
    // The main window is handed the session of the shop that signed in.
    const std::unique_ptr<ShopSession> session = madeSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->login().LoginID, QStringLiteral("demo"));
    EXPECT_EQ(session->login().LoginPW, QStringLiteral("demo1234"));
    EXPECT_EQ(session->login().ShopNum, QStringLiteral("1001"));
    EXPECT_EQ(session->login().StoreName, QStringLiteral("데모 식당"));
    // The link is the service address, a slash and the qrCode of the account: qr/1001 becomes the
    // address followed by /qr/1001.
    EXPECT_EQ(session->login().ServerURL, service().baseUrl());
    EXPECT_EQ(session->login().QRURL, service().baseUrl() + QStringLiteral("/qr/1001"));

    QStringList paths;
    for (const shop::Request& request : service().requests())
        paths.append(QString::fromStdString(request.path));
    // Order and number both count: the login comes first, then each load once.
    EXPECT_EQ(paths, (QStringList {QStringLiteral("/program/logins.php"), QStringLiteral("/vbPHP/couponload.php"),
                                   QStringLiteral("/Admin/menuloading1.php"), QStringLiteral("/program/alramsavingLoading.php")}));
    EXPECT_EQ(m_handoffs.signedIn, 1);
    EXPECT_EQ(m_handoffs.signedInAgain, 0);
    ASSERT_EQ(m_handoffs.logoutLabels.size(), 1);
    EXPECT_EQ(m_handoffs.logoutLabels[0].first, QStringLiteral("로그아웃"));
    EXPECT_EQ(m_handoffs.logoutLabels[0].second, QColor(46, 144, 37));
    ASSERT_TRUE(m_handoffs.points.has_value());
    // The third text is the count at 45 points each: the account's 22500 points divided by 45 give
    // 500.
    EXPECT_EQ(m_handoffs.points->texts[2], QStringLiteral("500"));
    EXPECT_EQ(login.result(), QDialog::Accepted);
}

// A missing or stale patch database library leaves the program unable to update itself: the
// login that finds it so says it on screen, once a run, and goes on.
TEST_F(LoginWindowTest, ALoginWithoutThePatchLibrarySaysUpdatesCannotBeChecked)
{
    // Gives the patch check a server to ask, so that the missing library is what stops it.
    gCfg.WriteValue(QStringLiteral("PatchDB"), QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    // A file name that cannot be found stands in for a missing library. The notice is reset as
    // well, since an earlier test may already have used up the one showing of the run.
    PatchDbConnection::setLibraryForTest("libtnhall_missing.so");
    resetUpgradeNoticeForTest();
    // Undone through a guard because an ASSERT leaves the test early, and later tests would
    // otherwise run without the library.
    const auto restore = qScopeGuard([] {
        PatchDbConnection::setLibraryForTest(nullptr);
        resetUpgradeNoticeForTest();
    });
    // Declared outside the loop so that it collects the boxes of both logins. After the second one
    // the list must still hold a single text, which shows that the notice was not repeated.
    test::MessageBoxScript boxes;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        frmLogin& login = open();
        type(QStringLiteral("demo"), QStringLiteral("demo1234"));
        clickLogin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 5000));
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("업데이트를 확인할 수 없습니다. 프로그램을 다시 설치해주세요.")});
    }
    EXPECT_EQ(boxes.shown().front().icon, MsgIcon::Warning);
    EXPECT_TRUE(readLog().contains(QStringLiteral("패치 DB 라이브러리를 열 수 없어 패치 확인을 건너뜁니다: ")));
}

// The stored record would start a login by itself at program start. After a logout it must not, or
// the user would be signed in again at once.
TEST_F(LoginWindowTest, LoginAgainAfterLogoutIgnoresTheRememberedLoginAndRefreshesTheLabels)
{
    remember(QStringLiteral("True◈True◈demo◈") + protectSecret(QStringLiteral("demo1234")));
    bool sawEmptyStart = false;
    // Queued before runReLogin(), which does not return until its window is done. The timer fires
    // inside that wait and plays the user; the captured locals stay alive because this function is
    // still waiting.
    QTimer::singleShot(0, [&] {
        auto* login = dynamic_cast<frmLogin*>(test::frontWindow());
        ASSERT_NE(login, nullptr);
        QTest::qWait(200); // nothing comes: the remembered login would start by now
        sawEmptyStart = test::loginId(*login)->text().isEmpty() && !test::loginToggle(*login, 1)->isChecked()
            && requestsTo("/program/logins.php").empty();
        // The first try fails and leaves the same window open, so the second can follow in it with
        // only the password changed. The Return key then takes the place of the button.
        test::signIn(*login, QStringLiteral("demo"), QStringLiteral("nope"));
        test::loginPassword(*login)->setText(QStringLiteral("demo1234"));
        QTest::keyClick(test::loginPassword(*login), Qt::Key_Return);
    });
    const std::unique_ptr<ShopSession> session = runReLogin(nullptr);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->login().StoreName, QStringLiteral("데모 식당"));
    EXPECT_TRUE(sawEmptyStart);
    EXPECT_EQ(m_boxes.texts(), QStringList {kFailed});
    // A login again reports through its own hook and returns its session to the caller, so the
    // hook for the first login must stay silent.
    EXPECT_EQ(m_handoffs.signedIn, 0);
    EXPECT_EQ(m_handoffs.signedInAgain, 1);
    EXPECT_EQ(m_handoffs.storeLabel, QStringLiteral("데모 식당"));
    EXPECT_EQ(m_handoffs.versionLabel, QStringLiteral("WaitDesk v1.2.0.35"));
    // Two changes in order: the label turns to the login caption while nobody is signed in, then
    // back to the logout caption after the success.
    ASSERT_EQ(m_handoffs.logoutLabels.size(), 2);
    EXPECT_EQ(m_handoffs.logoutLabels[0], std::make_pair(QStringLiteral("로그인"), QColor(220, 220, 220)));
    EXPECT_EQ(m_handoffs.logoutLabels[1].first, QStringLiteral("로그아웃"));
    EXPECT_FALSE(m_handoffs.points.has_value());
}

// Return means two things here: in the ID box it moves on, in the password box it signs in.
TEST_F(LoginWindowTest, EnterMovesFromIdToPasswordAndLogsInFromPassword)
{
    frmLogin& login = open();
    test::loginId(login)->setFocus();
    QTest::keyClicks(test::loginId(login), QStringLiteral("demo"));
    QTest::keyClick(test::loginId(login), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::loginPassword(login)->hasFocus(); }, 2000));
    // Checked before the password is typed: Return in the ID box must not send a login with an
    // empty password.
    EXPECT_TRUE(service().requests().empty());
    QTest::keyClicks(test::loginPassword(login), QStringLiteral("demo1234"));
    QTest::keyClick(test::loginPassword(login), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 5000));
    const std::unique_ptr<ShopSession> session = madeSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->login().LoginID, QStringLiteral("demo"));
}

// A token the answer lacks leaves the shop's number and link as the last login of the same ID
// had them; another shop starts without them.
TEST_F(LoginWindowTest, AnotherShopForgetsThePreviousShopsNumberAndLink)
{
    std::atomic<bool> withTokens {true}; // read on the service's thread
    // Answers every password with a success. The number and the link are included only for demo
    // and only while the switch is on; the store name is present in both answers.
    service().on("/program/logins.php", [&withTokens](const shop::Request& request) -> std::string {
        if (request.field(QStringLiteral("ID")) == QLatin1String("demo") && withTokens)
            return "성공" + shop::token("번호", QStringLiteral("1001")) + shop::token("storename", QStringLiteral("가"))
                + shop::token("QRC", QStringLiteral("qr/1001"));
        return "성공" + shop::token("storename", QStringLiteral("나"));
    });
    struct Step
    {
        const char* id;
        bool withTokens;
        const char* shopNum;
        bool hasLink;
    };
    // The second step keeps 1001 from the first, as the ID is the same. The third has another ID
    // and starts empty. The fourth is demo again but stays empty, because only the login just
    // before it counts, and that was the other shop.
    const Step steps[] = {{"demo", true, "1001", true},
                          {"demo", false, "1001", true},
                          {"other", false, "", false},
                          {"demo", false, "", false}};
    // Only the first step is the first login of the run. The later ones keep their session in the
    // window, and madeSession() covers both ways.
    bool again = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.id) + (step.withTokens ? " with tokens" : " without"));
        withTokens = step.withTokens;
        frmLogin& login = open(again);
        type(QString::fromUtf8(step.id), QStringLiteral("pw"));
        clickLogin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 5000));
        const std::unique_ptr<ShopSession> session = madeSession();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->login().ShopNum, QString::fromUtf8(step.shopNum));
        // Only the presence of the link is compared, since its beginning depends on the address
        // the service runs at.
        EXPECT_EQ(session->login().QRURL.isEmpty(), !step.hasLink);
        again = true;
    }
}

// ---- Plain HTTP after an HTTPS port answered in plain HTTP --------------------------------------

class LoginFallbackTest : public test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetLoginRunStateForTest();
        LoginFlow::onSignedIn = [this](std::unique_ptr<ShopSession> session) { m_session = std::move(session); };
        shop::ShopService::Options options;
        options.https = false;
        m_plain = std::make_unique<shop::ShopService>(options);
        ASSERT_TRUE(m_plain->start());
        // The host speaks plain HTTP only: it answers the TLS hello with an HTTP error page.
        gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("Host"), m_plain->hostSetting());
        // Does nothing, so that failures adding up over the cases cannot end the test process.
        ProgramEnd::endProgram = [] {};
    }

    void TearDown() override
    {
        ProgramEnd::endProgram = {};
        LoginFlow::onSignedIn = {};
        m_plain->stop();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<shop::ShopService> m_plain;
    // The session the first login handed on; none after a failure.
    std::unique_ptr<ShopSession> m_session;
};

// Only "Y" allows the fall-back; "N" and an empty setting both refuse it. The two refused cases
// count as two failures of the run, which keeps them below the third.
TEST_F(LoginFallbackTest, AnHttpAnswerToTheTlsHelloFallsBackToHttpOnlyWhenAllowed)
{
    struct Case
    {
        const char* setting;
        bool succeeds;
    };
    for (const Case c : {Case {"Y", true}, Case {"N", false}, Case {"", false}}) {
        SCOPED_TRACE(c.setting);
        // The session, the requests and the log of the case before are dropped, because the
        // refused cases check that there is no session, no login request and exactly one HTTPS
        // try.
        m_session.reset();
        m_plain->clearRequests();
        QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
        gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("AllowHttpFallback"), QString::fromUtf8(c.setting));
        test::MessageBoxScript boxes;
        // A window of its own for each case, declared after the boxes so that it is destroyed
        // before them. It is not armed for the first activation, as nothing remembered is
        // involved.
        frmLogin login;
        login.show();
        login.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
        test::signIn(login, QStringLiteral("demo"), QStringLiteral("demo1234"));
        if (c.succeeds) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 10000));
            // The session sends over plain HTTP from here on.
            ASSERT_NE(m_session, nullptr);
            // The choice of plain HTTP has to stay with the session, or the requests after the
            // login would each meet the same failed handshake.
            EXPECT_EQ(serviceUrl(m_session->login(), QStringLiteral("/x.php")),
                      QStringLiteral("http://") + m_plain->hostSetting() + QStringLiteral("/x.php"));
            EXPECT_TRUE(boxes.shown().isEmpty());
            // The loads after the login arrived too, so the fall-back carries beyond the login
            // request itself.
            EXPECT_FALSE(m_plain->requestsTo("/vbPHP/couponload.php").empty());
        } else {
            // A plain HTTP service gives no HTTPS answer: it is out of reach, no wrong password.
            EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("서비스에 연결하지 못했습니다. 네트워크와 설정 파일을 확인해주세요.")});
            const QString log = readLog(QStringLiteral("_WinHttp"));
            EXPECT_EQ(log.count(QStringLiteral("logins() ... https://") + m_plain->hostSetting()), 1) << log.toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral("logins() ... http://"))) << log.toStdString();
            EXPECT_EQ(m_session, nullptr);
            // The TLS hello is not a request for this path, so an empty list shows that the ID and
            // the password did not arrive.
            EXPECT_TRUE(m_plain->requestsTo("/program/logins.php").empty());
        }
    }
}

// A reset, a handshake cut short or a time-out may be anyone between the counter and the
// service: the ID and the password never follow them in clear, whatever the setting says.
TEST_F(LoginFallbackTest, ABrokenHandshakeNeverFallsBackToPlainHttp)
{
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("AllowHttpFallback"), QStringLiteral("Y"));
    // Shortens the wait for the peer that stays silent. The guard restores the normal time even if
    // an ASSERT ends the test early.
    setTimeoutOverrideForTest(300);
    const auto restore = qScopeGuard([] { setTimeoutOverrideForTest(std::nullopt); });
    struct Case
    {
        const char* name;
        test::RawPeer::Mode mode;
    };
    // Three ways for a handshake to break without any HTTP answer, which is what sets them apart
    // from a host that replies in plain HTTP.
    for (const Case c : {Case {"reset", test::RawPeer::Mode::ResetAtOnce},
                         Case {"closed at the hello", test::RawPeer::Mode::CloseAtHello},
                         Case {"time-out", test::RawPeer::Mode::Silent}}) {
        SCOPED_TRACE(c.name);
        test::RawPeer peer(c.mode);
        const QString host = QStringLiteral("127.0.0.1:") + QString::number(peer.port());
        gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("Host"), host);
        // There are three cases with one failure each, so without the reset the last would show
        // the closing text in place of the connection error.
        resetLoginRunStateForTest();
        QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
        test::MessageBoxScript boxes;
        frmLogin login;
        login.show();
        login.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
        test::signIn(login, QStringLiteral("demo"), QStringLiteral("demo1234"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown().isEmpty(); }, 20000));
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("서비스에 연결하지 못했습니다. 네트워크와 설정 파일을 확인해주세요.")});
        // The peer was reached, so the failure comes from the broken handshake and not from a
        // refused connection. More than one connection is accepted.
        EXPECT_GE(peer.connections(), 1);
        // Every login request is logged before it is sent: none went to http://.
        const QString log = readLog(QStringLiteral("_WinHttp"));
        EXPECT_TRUE(log.contains(QStringLiteral("logins() ... https://") + host)) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("logins() ... http://"))) << log.toStdString();
        EXPECT_EQ(m_session, nullptr);
    }
}

// ---- Pure rules --------------------------------------------------------------------------------

TEST(MessagePointLabelsTest, CountsAndColourFollowTheFortyFivePointCount)
{
    struct Case
    {
        qint64 points;
        std::array<const char*, 3> texts;
        QColor colour;
    };
    const Case cases[] = {
        {22499, {"1,499", "1,124", "499"}, QColor(255, 0, 0)},
        {22500, {"1,500", "1,125", "500"}, QColor(0, 0, 0)},
        {0, {"0", "0", "0"}, QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        const MessagePointLabels labels = messagePointLabels(c.points);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(labels.texts[i], QString::fromUtf8(c.texts[i]));
        EXPECT_EQ(labels.colour, c.colour);
    }
}

// Runs of one and the same character shrink to a single one, here four carriage returns and four
// line feeds. Two CR LF pairs in a row stay, because no character in them stands next to its like.
TEST(LoginAnswerTest, DoubledLineBreaksShrinkAndCrLfPairsStay)
{
    EXPECT_EQ(cleanLoginAnswer(QStringLiteral("a\r\r\r\rb\n\n\n\nc\r\nd")), QStringLiteral("a\rb\nc\r\nd"));
    EXPECT_EQ(cleanLoginAnswer(QStringLiteral("x\r\n\r\ny")), QStringLiteral("x\r\n\r\ny"));
}

} // namespace
} // namespace tn
