#include "catalogue_fixture.h"

#include "menu_catalogue/catalogue_window.h"
#include "shell/main_window/main_window.h"
#include "shell/page_factory_gui.h"
#include "shell/program_wiring_gui.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <string>

using namespace tn;
using namespace tn::catalogue;
using tn::test::namedChild;

namespace {

const std::string kMenuPath = "/Admin/menuloading1.php";
const std::string kCategoryPath = "/Admin/categoryloading.php";

class CatalogueInMainWindowTest : public tn::test::CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        m_fakeMain.reset();  // the real main window registers itself
        test::usePlaceholderPages();
        wireWorkingWindows();
        m_window = std::make_unique<frmMainMDI>();
        m_window->setLoginHook([this] {
            signIn();
            return newSession();
        });
        m_window->armFirstActivation();
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page() == nullptr && mdi()->subWindowList().size() == 1; }));
    }
    void TearDown() override
    {
        m_window.reset();
        test::usePlaceholderPages();
        CatalogueTest::TearDown();
    }

    frm메뉴설정* page() const { return m_window->findChild<frm메뉴설정*>(QStringLiteral("frm메뉴설정")); }
    // The page shows the first category's first items, as its first activation leaves it.
    static bool showsTheMenu(const frm메뉴설정& shown)
    {
        return namedChild<QPushButton>(shown, QStringLiteral("sspMenuTitle"))->text() == QStringLiteral("국수")
            && namedChild<QPushButton>(shown, QStringLiteral("sspMenu0"))->text() == QStringLiteral("국수1\n1,000");
    }
    QMdiArea* mdi() const { return tn::test::namedChild<QMdiArea>(*m_window, QStringLiteral("MDIClient")); }

    std::unique_ptr<frmMainMDI> m_window;
};

} // namespace

TEST_F(CatalogueInMainWindowTest, TopButton2ShowsThePageAndEveryShowingFetchesTheMenu)
{
    service().clearRequests();
    tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_2"));
    frm메뉴설정* shown = page();
    ASSERT_NE(shown, nullptr);
    // A new page takes its first activation once it is shown in front.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheMenu(*shown); }));
    ASSERT_NE(mdi()->activeSubWindow(), nullptr);
    EXPECT_EQ(mdi()->activeSubWindow()->widget(), shown);
    EXPECT_TRUE(mdi()->activeSubWindow()->isMaximized());
    EXPECT_EQ(requestsTo(kCategoryPath).size(), 1u);
    EXPECT_EQ(requestsTo(kMenuPath).size(), 1u);
    EXPECT_EQ(namedChild<QPushButton>(*shown, QStringLiteral("sspMenu0"))->text(), QStringLiteral("국수1\n1,000"));

    // The board in front, then the catalogue again: the same page fetches the menu anew.
    tn::test::press(namedChild<QPushButton>(*shown, QStringLiteral("CMD2")));
    ASSERT_EQ(shown->메뉴페이지(), 2);
    tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_0"));
    service().clearRequests();
    tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_2"));
    EXPECT_EQ(page(), shown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(kMenuPath).size() == 1u; }));
    EXPECT_TRUE(requestsTo(kCategoryPath).empty());
    EXPECT_EQ(shown->메뉴페이지(), 1);
    EXPECT_EQ(namedChild<QPushButton>(*shown, QStringLiteral("sspMenu0"))->text(), QStringLiteral("국수1\n1,000"));

    // Pressed again while in front, too.
    service().clearRequests();
    tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(kMenuPath).size() == 1u; }));

    // After a logout and a login the page is made and loaded anew.
    m_boxes.answerNext(MsgAnswer::Yes);
    tn::test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() == nullptr; }));
    tn::test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    service().clearRequests();
    tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_2"));
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(kMenuPath).size() == 1u; }));
    EXPECT_EQ(requestsTo(kCategoryPath).size(), 1u);
}

TEST_F(CatalogueInMainWindowTest, ThePageAndItsCategoryPrintersShowWholeInTheMainWindow)
{
    tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_2"));
    frm메뉴설정* shown = page();
    ASSERT_NE(shown, nullptr);
    // A new page takes its first activation once it is shown in front.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheMenu(*shown); }));
    auto* title = tn::test::namedChild<QWidget>(*m_window, QStringLiteral("lbl상호"));
    auto* close = tn::test::namedChild<QWidget>(*m_window, QStringLiteral("lblTerminate"));
    // The page has no caption of its own: the main window's name and close mark stand above it.
    tn::test::expectWindowWhole(*shown, title, close, QStringLiteral("frm메뉴설정"));

    // The category printers of "국수" set for the whole category, then seen on one of its items.
    tn::test::press(namedChild<QPushButton>(*shown, QStringLiteral("ssrMenuTitle0")));
    namedChild<QComboBox>(*shown, QStringLiteral("대분류프린터0"))->setEditText(QStringLiteral("주방"));
    EXPECT_TRUE(tn::test::userCanSee(namedChild<QComboBox>(*shown, QStringLiteral("대분류프린터0"))));
    EXPECT_TRUE(tn::test::userCanRead(shown->findChild<QWidget*>(QStringLiteral("lbl대분류프린터"))));
    service().clearRequests();
    tn::test::press(namedChild<QPushButton>(*shown, QStringLiteral("CMD13")));
    ASSERT_EQ(requestsTo("/Admin/categoryeditprint.php").size(), 1u);
    EXPECT_EQ(requestsTo("/Admin/categoryeditprint.php")[0].field(QStringLiteral("print")), QStringLiteral("주방;;"));
    tn::test::press(namedChild<QPushButton>(*shown, QStringLiteral("sspMenu0")));
    EXPECT_EQ(namedChild<QComboBox>(*shown, QStringLiteral("프린터0"))->currentText(), QStringLiteral("주방"));
    tn::test::expectWindowWhole(*shown, title, close, QStringLiteral("frm메뉴설정_대분류프린터"));
}

// 서버 이미지 모두 불러오기 with every answer late: the main window's bar answers while the
// pictures come, and 종료 → 예 or 로그아웃 → 예 ends the fetch at once: nothing more is asked
// and no box comes after the question.
TEST_F(CatalogueInMainWindowTest, TheBarAnswersDuringThePictureFetchAndTheEndStopsIt)
{
    int quits = 0;
    m_window->setQuitHook([&quits] { ++quits; });
    for (const char* end : {"lbl로그아웃", "lblTerminate"}) {
        SCOPED_TRACE(end);
        if (!page())
            tn::test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));  // logged out: log in again
        tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_2"));
        frm메뉴설정* shown = page();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheMenu(*shown); }));
        service().setFault("*", shop::Fault::Slow, 300);
        tn::test::press(namedChild<QPushButton>(*shown, QStringLiteral("CMD11")));
        auto* count = namedChild<QLabel>(*shown, QStringLiteral("lbl서버이미지"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return count->text().startsWith(QStringLiteral("2 / ")); }, 10000));

        // Another page comes in front, and the fetch goes on behind it.
        tn::test::pressNamed(*m_window, QStringLiteral("TopCMD_0"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return mdi()->activeSubWindow() && mdi()->activeSubWindow()->widget() != shown; }, 2000));
        EXPECT_TRUE(shown->isFetchingPictures());
        ASSERT_TRUE(QTest::qWaitFor([&] { return count->text().startsWith(QStringLiteral("3 / ")); }, 10000));

        m_boxes.clear();
        m_boxes.answerNext(MsgAnswer::Yes);
        const int quitsBefore = quits;
        QElapsedTimer ending;
        ending.start();
        tn::test::pressNamed(*m_window, QString::fromUtf8(end));
        if (std::string(end) == "lblTerminate")
            EXPECT_EQ(quits, quitsBefore + 1);
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return page() == nullptr; }, 2000));
        EXPECT_LT(ending.elapsed(), 500);
        EXPECT_TRUE(!page() || !page()->isFetchingPictures());
        // A check sent just before 예 may still be reaching the service; none goes after it.
        QTest::qWait(100); // a check on its way may or may not come: nothing tells which
        const size_t sent = service().requests().size();
        QTest::qWait(700); // nothing comes: a fetch that went on would send its next check by now
        EXPECT_EQ(service().requests().size(), sent) << "the fetch went on after the end";
        EXPECT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(u'|').toStdString();
        service().clearFaults();
    }
}
