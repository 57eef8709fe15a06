// The page whose top button is lit is the page in front, also after a box over the main window
// has taken the window's activation and given it back: the question of 종료 answered 아니오
// during a page's first load, and again once the page is loaded.
#include "foundation/guarded_wait.h"
#include "main_window_fixture.h"
#include "testsupport/service/on_its_way_probe.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace tn;

namespace {

// Each answer this late: the question is asked while the first load is on its way.
constexpr int kLateMs = 1200;

struct FrontCase
{
    int button;
    const char* page;
};

void PrintTo(const FrontCase& c, std::ostream* os)
{
    *os << c.page;
}

class PageInFrontTest : public test::MainWindowPagesTest, public ::testing::WithParamInterface<FrontCase>
{
protected:
    void TearDown() override
    {
        service().clearFaults();
        MainWindowPagesTest::TearDown();
    }

    QPushButton* topButton(int index) const
    {
        return test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_%1").arg(index));
    }

    // The page the user sees: the active page, stacked over every other, and the lit button.
    QString front() const
    {
        const QList<QMdiSubWindow*> stacked = mdi()->subWindowList(QMdiArea::StackingOrder);
        QMdiSubWindow* active = mdi()->activeSubWindow();
        const auto name = [](QMdiSubWindow* sub) {
            return sub && sub->widget() ? sub->widget()->objectName() : QStringLiteral("-");
        };
        int lit = -1;
        for (int i = 0; i < 6; ++i) {
            if (topButton(i)->isChecked())
                lit = i;
        }
        return QStringLiteral("active %1, on top %2, lit %3")
            .arg(name(active), name(stacked.isEmpty() ? nullptr : stacked.last()))
            .arg(lit);
    }

    test::MessageBoxScript m_boxes;
};

} // namespace

TEST_P(PageInFrontTest, TheLitPageStaysInFrontAfterABoxOverTheWindow)
{
    const FrontCase& c = GetParam();
    const QString expected = QStringLiteral("active %1, on top %1, lit %2").arg(QString::fromUtf8(c.page)).arg(c.button);
    m_boxes.takeActivation(true);
    service().setFault("*", shop::Fault::Slow, kLateMs);

    test::OnItsWayProbe probe(service(), m_boxes, [&] { return front(); });
    probe.endDuringWait(test::namedChild<QWidget>(*m_window, QStringLiteral("lblTerminate")));
    const test::OnItsWayProbe::Seen seen = probe.run([&] { test::press(topButton(c.button)); });
    ASSERT_TRUE(seen.waited);
    ASSERT_TRUE(seen.endQuestion) << "종료 brought no question during the first load";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !GuardedWait::isActive() && m_window->isActiveWindow(); }, 20000));
    EXPECT_EQ(front().toStdString(), expected.toStdString()) << "after 아니오 during the first load";

    // Loaded: the same question at rest.
    service().clearFaults();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QWidget* shown = page(QString::fromUtf8(c.page));
        auto* wait = shown ? shown->findChild<QWidget*>(QStringLiteral("picWait")) : nullptr;
        return shown && (!wait || !wait->isVisible()) && !GuardedWait::isActive();
    }, 20000));
    m_boxes.answerNext(MsgAnswer::No);
    test::pressNamed(*m_window, QStringLiteral("lblTerminate"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isActiveWindow(); }, 5000));
    QTest::qWait(0);
    EXPECT_EQ(front().toStdString(), expected.toStdString()) << "after 아니오 at rest";
    EXPECT_FALSE(m_window->isHidden());
}

const FrontCase kPages[] = {
    {1, "frm설정_웨이팅"},
    {2, "frm메뉴설정"},
    {3, "frm포인트쿠폰"},
};
INSTANTIATE_TEST_SUITE_P(PagesWithAFirstLoad, PageInFrontTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<FrontCase>& info) { return std::to_string(info.param.button); });
