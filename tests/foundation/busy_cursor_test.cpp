// A wait of the window's thread that lasts shows the busy cursor, so that the user sees why a
// press does nothing; a short one passes unseen; a box shown meanwhile has the arrow; and the
// cursor is the program's own again once the outermost wait has ended.
#include "foundation/guarded_wait.h"
#include "foundation/message_box.h"
#include "testsupport/windows/message_box_script.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace tn;

namespace {

// The program's cursor now: none when no override is set.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

// Runs action at ms into the coming wait (timers run in it).
void at(int ms, std::function<void()> action)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, std::move(action));
}

class BusyCursorTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(overrideShape()) << "a cursor override left by an earlier test"; }
    void TearDown() override
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

TEST_F(BusyCursorTest, AShortWaitLeavesTheCursorAlone)
{
    std::optional<Qt::CursorShape> seen;
    bool sampled = false;
    GuardedWait wait;
    at(100, [&] {
        sampled = true;
        seen = overrideShape();
        wait.finish();
    });
    ASSERT_TRUE(wait.exec(5000));
    ASSERT_TRUE(sampled);
    EXPECT_FALSE(seen) << "a wait of 0.1 s showed the busy cursor";
    EXPECT_FALSE(overrideShape());
}

TEST_F(BusyCursorTest, ALongWaitShowsTheBusyCursorOnceNestedOrNotAndRestoresItAtItsEnd)
{
    std::optional<Qt::CursorShape> outer;
    std::optional<Qt::CursorShape> nested;
    std::optional<Qt::CursorShape> afterNested;
    GuardedWait wait;
    at(350, [&] {
        outer = overrideShape();
        // A wait inside the wait (a pause in a press's request, say) keeps the one override.
        GuardedWait inner;
        at(300, [&] { nested = overrideShape(); });
        inner.exec(400);
        afterNested = overrideShape();
        wait.finish();
    });
    ASSERT_TRUE(wait.exec(5000));
    EXPECT_EQ(outer, Qt::WaitCursor);
    EXPECT_EQ(nested, Qt::WaitCursor);
    EXPECT_EQ(afterNested, Qt::WaitCursor) << "the nested wait's end took the busy cursor away";
    // One override was set and it is gone: a second one would still be on the stack.
    EXPECT_FALSE(overrideShape());
}

TEST_F(BusyCursorTest, ABoxShownDuringTheWaitHasTheArrowAndTheWaitItsBusyCursorAfter)
{
    test::MessageBoxScript boxes;
    std::optional<Qt::CursorShape> beforeBox;
    std::optional<Qt::CursorShape> duringBox;
    std::optional<Qt::CursorShape> afterBox;
    boxes.answerNext(MsgAnswer::No);
    boxes.whileNextShown([&] { duringBox = overrideShape(); });
    GuardedWait wait;
    at(350, [&] {
        beforeBox = overrideShape();
        MsgBox::askYesNo(QStringLiteral("종료 하시겠습니까?"));
        afterBox = overrideShape();
        wait.finish();
    });
    ASSERT_TRUE(wait.exec(5000));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(beforeBox, Qt::WaitCursor);
    EXPECT_EQ(duringBox, Qt::ArrowCursor) << "the box over the wait has the busy cursor";
    EXPECT_EQ(afterBox, Qt::WaitCursor);
    EXPECT_FALSE(overrideShape());
}

TEST_F(BusyCursorTest, ABoxShownAtRestSetsNoCursor)
{
    test::MessageBoxScript boxes;
    std::optional<Qt::CursorShape> duringBox = Qt::BlankCursor;
    boxes.whileNextShown([&] { duringBox = overrideShape(); });
    MsgBox::show(QStringLiteral("저장되었습니다."), MsgButtons::Ok, MsgIcon::Information);
    EXPECT_FALSE(duringBox);
    EXPECT_FALSE(overrideShape());
}
