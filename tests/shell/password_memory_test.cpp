#include "foundation/session/shop_session.h"
#include "foundation/settings/cfg_store.h"
#include "login_controls.h"
#include "shell/login.h"
#include "shell/login_window.h"
#include "shell/program_end.h"
#include "testsupport/process/memory_scan.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/sanitizers.h"
#include "testsupport/service/service_process.h"
#include "testsupport/windows/message_box_script.h"

#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

using namespace tn;

namespace {

// Literals: they lie in read-only memory, where the scan does not look.
constexpr char16_t kPasswordUtf16[] = u"Wp&9xQ2z#mem-a-longer-password-for-the-scan";
constexpr char kPasswordUtf8[] = "Wp&9xQ2z#mem-a-longer-password-for-the-scan";
// The password as the request bodies carry it: libcurl and the TLS library copy each body they
// send into buffers of their own, which they free zeroed (the allocation functions the
// transport hands them).
constexpr char kPasswordInABody[] = "Wp%269xQ2z%23mem-a-longer-password-for-the-scan";

QByteArrayView utf16Bytes()
{
    return QByteArrayView(reinterpret_cast<const char*>(kPasswordUtf16), qsizetype(sizeof kPasswordUtf16 - 2));
}

class PasswordMemoryTest : public test::ProgramFolderTest
{
};

} // namespace

// After a logout no copy of the password is left in the program's memory: the login values, the
// typed text, the request bodies and the conversions on their way are wiped when they are let
// go, and so are libcurl's and the TLS library's copies of the bodies they sent. The service
// runs as a program of its own, so that its copies are not ours. (The password box's undo steps
// hold the typed characters one by one, never the whole text.)
TEST_F(PasswordMemoryTest, ALogoutLeavesNoCopyOfThePasswordInTheProcess)
{
    if (test::kUnderThreadSanitizer)
        GTEST_SKIP() << test::kLocksLostUnderThreadSanitizer;
    test::ServiceProcess service;
    QString why;
    static constexpr char seed[] = R"({"account": {"id": "wipe", "password": "Wp&9xQ2z#mem-a-longer-password-for-the-scan", "smsPoint": 0}})";
    ASSERT_TRUE(service.start(seed, path(QStringLiteral("service")), &why)) << why.toStdString();
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("Host"), service.hostSetting());
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), service.caFile());
    ProgramEnd::endProgram = [] {};
    resetLoginRunStateForTest();
    // The session the login hands to the main window; the logout destroys it.
    std::unique_ptr<ShopSession> session;
    LoginFlow::onSignedIn = [&session](std::unique_ptr<ShopSession> made) { session = std::move(made); };
    const auto unhook = qScopeGuard([] { LoginFlow::onSignedIn = {}; });
    {
        test::MessageBoxScript boxes;
        frmLogin login;
        login.show();
        login.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
        test::loginId(login)->setText(QStringLiteral("wipe"));
        // Typed as a user types it: the box's text is made on the heap.
        for (const char c : std::string_view(kPasswordUtf8))
            QTest::keyClick(test::loginPassword(login), c);
        test::press(test::loginButton(login));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 30000)) << boxes.texts().join(u'|').toStdString();
        ASSERT_NE(session, nullptr);
        EXPECT_GE(test::copiesInOwnMemory(utf16Bytes()), 1) << "the session's login values hold it while signed in";
    }
    session.reset();
    const int utf16Copies = test::copiesInOwnMemory(utf16Bytes());
    const int utf8Copies = test::copiesInOwnMemory(kPasswordUtf8);
    const int bodyCopies = test::copiesInOwnMemory(kPasswordInABody);
    ProgramEnd::endProgram = {};
    EXPECT_EQ(utf16Copies, 0);
    EXPECT_EQ(utf8Copies, 0);
    EXPECT_EQ(bodyCopies, 0) << "libcurl's or the TLS library's buffers";
}
