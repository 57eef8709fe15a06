// A window destroyed while a press of its is on its way leaves the press's code to go on with a
// window that is gone: a debug build stops there, and a handler a test sets is told which went.
#include "foundation/guarded_wait.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tn;

namespace {

// A page with a button, in the window it is a page of.
struct Page
{
    std::unique_ptr<QWidget> main = std::make_unique<QWidget>();
    QWidget* page = new QWidget(main.get());
    QPushButton* button = new QPushButton(page);
};

class PressWindowDestroyedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setPressWindowDestroyedHandler([this](const QObject* window) { m_told.push_back(window); });
    }
    void TearDown() override { setPressWindowDestroyedHandler({}); }

    // Runs a call of context (as a tick or a queued call runs once no press is on its way) that
    // waits in a guarded wait, destroy run during the wait.
    static void waitInCallOf(QObject* context, const std::function<void()>& destroy)
    {
        runAfterPress(context, nullptr, [&] {
            GuardedWait wait;
            QTimer::singleShot(0, [&] {
                destroy();
                wait.finish();
            });
            EXPECT_TRUE(wait.exec(5000));
        });
    }

    std::vector<const QObject*> m_told;
};

} // namespace

TEST_F(PressWindowDestroyedTest, TheWindowOfAPressOrOfAWaitDestroyedMeanwhileIsTold)
{
    {
        // The press's action destroys the window its button is in (the press keeps the button's
        // state, so nothing of it is touched afterwards).
        Page shown;
        const QObject* button = shown.button;
        runButtonPress(shown.button, 0, [&] { shown.main.reset(); }, {.module = QStringLiteral("test"), .keepsState = true});
        EXPECT_EQ(m_told, std::vector<const QObject*>{button});
    }
    m_told.clear();
    {
        // A call of the page waits, and the window the page is in goes meanwhile.
        Page shown;
        const QObject* page = shown.page;
        waitInCallOf(shown.page, [&] { shown.main.reset(); });
        EXPECT_EQ(m_told, std::vector<const QObject*>{page});
    }
    m_told.clear();
    {
        // The press named the page itself.
        Page shown;
        const QObject* page = shown.page;
        const PressScope press(shown.page);
        delete shown.page;
        EXPECT_EQ(m_told, std::vector<const QObject*>{page});
    }
}

TEST_F(PressWindowDestroyedTest, AWindowDestroyedAfterItsPressOrBesideTheWaitIsNotTold)
{
    Page first;
    Page second;
    {
        const PressScope press(first.button);
        QCoreApplication::processEvents();
    }
    first.main.reset();
    // The wait serves the second page: a third window going meanwhile is none of its.
    Page third;
    waitInCallOf(second.page, [&] { third.main.reset(); });
    // Nor is a window destroyed by its own call once its wait has ended.
    runAfterPress(second.page, nullptr, [&] {
        waitInCallOf(second.page, [] {});
        second.main.reset();
    });
    EXPECT_FALSE(second.main);
    EXPECT_TRUE(m_told.empty());
}

#ifndef QT_NO_DEBUG
// Without a handler a debug build stops at the fault, naming the window.
TEST(PressWindowDestroyedDeathTest, ADebugBuildStopsWhereTheWindowOfAPressIsDestroyed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* window = new QWidget;
            window->setObjectName(QStringLiteral("frmGone"));
            const PressScope press(window);
            delete window;
        },
        "frmGone was destroyed while a press of its was on its way");
}
#endif
