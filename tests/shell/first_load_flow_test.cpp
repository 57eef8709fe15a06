// The first load of every page that the main window opens: the page is put in front and its
// wait picture painted before its first request goes out, and the first load is asked once.
#include "foundation/settings/app_state.h"
#include "main_window_fixture.h"
#include "shell/main_window/main_window.h"
#include "shell/program_wiring_gui.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/request_moments.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace tn;

namespace {

struct FirstLoad
{
    const char* name;
    int topButton;
    const char* page;
    // The page's first load, each request once and in this order.
    std::vector<std::string> requests;
};

const FirstLoad kFirstLoads[] = {
    {"waitingSettings", 1, "frm설정_웨이팅",
     {"/program/waitloading.php", "/Admin/functioncheck.php", "/program/checkkakaosms.php"}},
    {"catalogue", 2, "frm메뉴설정", {"/Admin/categoryloading.php", "/Admin/menuloading1.php"}},
    {"coupons", 3, "frm포인트쿠폰", {"/vbPHP/couponload.php", "/vbPHP/couponload.php"}},
};

void PrintTo(const FirstLoad& load, std::ostream* os)
{
    *os << load.name;
}

class FirstLoadFlowTest : public test::MainWindowPagesTest, public ::testing::WithParamInterface<FirstLoad>
{
protected:
    // The requests received to the paths of load, in order.
    std::vector<std::string> requestsOf(const FirstLoad& load) const
    {
        std::vector<std::string> paths;
        for (const shop::Request& request : m_service->requests()) {
            if (std::ranges::find(load.requests, request.path) != load.requests.end())
                paths.push_back(request.path);
        }
        return paths;
    }

    test::MessageBoxScript m_boxes;
};

} // namespace

TEST_P(FirstLoadFlowTest, ThePageIsInFrontWithItsWaitPictureBeforeItsFirstRequestWhichGoesOnce)
{
    const FirstLoad& load = GetParam();
    const QString pageName = QString::fromUtf8(load.page);
    service().clearRequests();
    test::RequestMoments moments(service(), test::namedIn(QStringLiteral("picWait"), pageName), [&](QObject*) {
        QMdiSubWindow* front = mdi()->activeSubWindow();
        QWidget* shown = page(pageName);
        return front && shown && front->widget() == shown && shown->isVisible() && test::userCanSee(shown);
    });

    test::press(test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_%1").arg(load.topButton)));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QWidget* shown = page(pageName);
        auto* wait = shown ? shown->findChild<QWidget*>(QStringLiteral("picWait")) : nullptr;
        return wait && !wait->isVisible() && requestsOf(load).size() >= load.requests.size();
    }, 10000));
    QTest::qWait(200); // nothing comes: events run a while longer, and a request asked twice would come now

    const auto painted = moments.first(QEvent::Paint);
    ASSERT_TRUE(painted) << "the wait picture was never painted";
    EXPECT_TRUE(painted->noted) << "the page was not in front when its wait picture was painted";
    const std::vector<std::string> before = [&] {
        std::vector<std::string> paths;
        for (const std::string& path : painted->paths) {
            if (std::ranges::find(load.requests, path) != load.requests.end())
                paths.push_back(path);
        }
        return paths;
    }();
    EXPECT_TRUE(before.empty()) << "a request went out before the page's wait picture was painted: " << before.front();
    EXPECT_EQ(requestsOf(load), load.requests);
    EXPECT_TRUE(m_boxes.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FirstLoadFlowTest, ::testing::ValuesIn(kFirstLoads),
                         [](const ::testing::TestParamInfo<FirstLoad>& info) { return std::string(info.param.name); });
