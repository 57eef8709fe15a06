#include "foundation/message_box.h"
#include "foundation/ui/message_box_gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tn;

namespace {

struct ShownBox
{
    QString title;
    QString text;
    QRect geometry;
    QRect frame;
    QStringList buttons;
};

// Shows the box through the program's real dialog, notes what it shows and presses its first
// button.
ShownBox showAndPress(const QString& text, MsgButtons buttons)
{
    ShownBox shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.geometry = box->geometry();
        shown.frame = box->frameGeometry();
        for (QAbstractButton* button : box->buttons())
            shown.buttons << button->text();
        box->buttons().constFirst()->click();
    });
    poll.start();
    MsgBox::show(text, buttons);
    return shown;
}

// The width a plain box of that text and title takes.
int plainWidth(const QString& text, const QString& title, QMessageBox::StandardButtons buttons)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(buttons);
    box.show();
    const int width = box.width();
    box.hide();
    return width;
}

int boldAdvance(const QString& text)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

// A window manager's frame shows a box's title beside its icon and three buttons (about 75
// pixels under openbox at its usual size) and elides what does not fit. A box of a short text is
// widened for its title; one whose text is wider keeps its size; each keeps its text
// and buttons and lies on the screen.
TEST(MessageBoxDialog, EveryBoxIsWideEnoughForItsTitleUnderAFrame)
{
    const MsgBox::Handler previous = MsgBox::setHandler({});
    installMessageBoxDialogs();
    const QString longText = QStringLiteral("엑셀 파일을 저장하지 못했습니다. 저장할 폴더가 있는지, 그 폴더에 쓸 수 "
                                            "있는지 확인해 주세요.");
    const struct {
        const char* name;
        QString text;
        MsgButtons buttons;
        QMessageBox::StandardButtons standard;
        bool widened;
    } cases[] = {
        {"a short notice", QStringLiteral("처리되었습니다."), MsgButtons::Ok, QMessageBox::Ok, true},
        {"a short question", QStringLiteral("실패!"), MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No, true},
        {"a long notice", longText, MsgButtons::Ok, QMessageBox::Ok, false},
    };
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownBox shown = showAndPress(c.text, c.buttons);
        EXPECT_EQ(shown.title, MsgBox::applicationTitle());
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.buttons.size(), c.buttons == MsgButtons::Ok ? 1 : 2);
        EXPECT_GE(shown.geometry.width(), boldAdvance(shown.title) + 75);
        const int plain = plainWidth(c.text, shown.title, c.standard);
        if (c.widened)
            EXPECT_GT(shown.geometry.width(), plain);
        else
            EXPECT_EQ(shown.geometry.width(), plain);
        EXPECT_TRUE(available.contains(shown.geometry)) << shown.geometry.x() << "," << shown.geometry.y();
    }
    MsgBox::setHandler(previous);
}

// A box lies centred over the window that was active when it was asked for, whatever the size
// its text and buttons give it, and on the screen.
TEST(MessageBoxDialog, ABoxLiesCentredOverItsOpener)
{
    const MsgBox::Handler previous = MsgBox::setHandler({});
    installMessageBoxDialogs();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget opener;
    opener.setGeometry(available.x() + 200, available.y() + 40, 386, 400);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    const struct {
        const char* name;
        QString text;
        MsgButtons buttons;
    } cases[] = {
        {"a short notice", QStringLiteral("로그인에 실패했습니다."), MsgButtons::Ok},
        {"a question", QStringLiteral("종료 하시겠습니까?"), MsgButtons::YesNo},
        {"a long notice", QStringLiteral("서비스에 연결하지 못했습니다. 네트워크와 설정 파일을 확인해주세요."), MsgButtons::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
        const ShownBox shown = showAndPress(c.text, c.buttons);
        // The box is placed before its frame is known: its text and buttons lie off the
        // centre by no more than the frame's edge.
        const QPoint edge = shown.geometry.topLeft() - shown.frame.topLeft();
        EXPECT_LE(std::abs(shown.geometry.center().x() - opener.geometry().center().x()), edge.x());
        EXPECT_LE(std::abs(shown.geometry.center().y() - opener.geometry().center().y()), edge.y());
        EXPECT_TRUE(available.contains(shown.geometry));
    }
    MsgBox::setHandler(previous);
}
