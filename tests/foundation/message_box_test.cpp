#include "foundation/message_box.h"

#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tn;

class OffThreadBoxTest : public test::ProgramFolderTest
{
protected:
    void TearDown() override
    {
        MsgBox::setProgramEnding(false);
        ProgramFolderTest::TearDown();
    }
    test::MessageBoxScript m_boxes;
};

TEST_F(OffThreadBoxTest, ABoxOfAnotherThreadIsShownByTheWindowsThread)
{
    m_boxes.answerNext(MsgAnswer::No);
    std::atomic<bool> done {false};
    MsgAnswer answer = MsgAnswer::Ok;
    std::thread worker([&] {
        answer = MsgBox::show(QStringLiteral("계속할까요?"), MsgButtons::YesNo);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    worker.join();
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("계속할까요?")});
}

// The window's thread no longer serves events once the program ends: a box another thread asks
// for then, or is already waiting for, is logged and declined, and that thread goes on.
TEST_F(OffThreadBoxTest, OnceTheProgramEndsABoxOfAnotherThreadIsLoggedNotShown)
{
    const struct {
        const char* name;
        bool endFirst;
        MsgButtons buttons;
        MsgAnswer answer;
    } cases[] = {
        {"asked while waited for", false, MsgButtons::YesNo, MsgAnswer::No},
        {"asked after the end", true, MsgButtons::Ok, MsgAnswer::Ok},
        {"a question with Cancel", true, MsgButtons::YesNoCancel, MsgAnswer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBox::setProgramEnding(false);
        if (c.endFirst)
            MsgBox::setProgramEnding(true);
        std::atomic<bool> asked {false};
        MsgAnswer answer = MsgAnswer::Yes;
        std::thread worker([&] {
            asked = true;
            answer = MsgBox::show(QStringLiteral("통계 자료를 준비하지 못했습니다."), c.buttons);
        });
        // This thread is "in its join" from here on: it runs no event that could show the box.
        while (!asked)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // its box asked for or not: it shows none
        MsgBox::setProgramEnding(true);
        worker.join();
        EXPECT_EQ(answer, c.answer);
        QTest::qWait(20); // a request already queued to this thread shows nothing either
        EXPECT_TRUE(m_boxes.shown().isEmpty());
        EXPECT_TRUE(readLog().contains(QStringLiteral("종료 중이라 표시하지 않음: 통계 자료를 준비하지 못했습니다.")))
            << readLog().toStdString();
    }
}
