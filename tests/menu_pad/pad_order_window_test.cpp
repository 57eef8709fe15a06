/*
 * Puts the menu pad through what a guest does with it and checks what it shows and hands back.
 * Each test opens the registration window, gives it an order as a ◈-separated string and then
 * calls onPad, in that order, because the pad takes its order when it opens. The checks run inside
 * the pad's modal run; they find controls by object name, press them and read labels, positions
 * and visibility. What a confirmed or cancelled opening returned is read from m_handedBack
 * afterwards.
 */
#include "foundation/grid/grid_widget.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/menu_table.h"
#include "menu_pad/item_dialog.h"
#include "pad_test_support.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"

#include <QImage>
#include <QJsonArray>

#include <cstdlib>

using namespace tn;
using pad::frmMenuSelectMain;

namespace {

// One ◈ parts the fields, ◈◈ starts an option group and ◈◈◈ parts whole order lines. The third
// field is the quantity 2, followed by the unit price 15000 and the line total 2 × 15000 = 30000.
// The option prices 1000, 500 and 700 are not part of that total.
const QString kPizza = QStringLiteral("피자◈1◈2◈15000◈30000◈◈Size◈Large◈1000◈◈Topping◈Cheese◈500◈Bacon◈700");
const QString kCola = QStringLiteral("콜라◈1◈1◈2000◈2000");

// Joins count copies of one line with the line separator. No separator follows the last copy, so a
// count of 1 gives the line itself and a count of 0 an empty string.
QString lines(const QString& line, int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all.append(line);
    return all.join(QStringLiteral("◈◈◈"));
}

class PadOrderTest : public test::PadTest
{
protected:
    QJsonObject seed() const override
    {
        // One item with option groups 1 and 2, and one item the menu table will not know.
        const QJsonArray extra = {
            QJsonObject {{QStringLiteral("num"), 7001}, {QStringLiteral("title"), QStringLiteral("옵션메뉴")},
                         {QStringLiteral("price"), 8000}, {QStringLiteral("category"), QStringLiteral("분류1")},
                         {QStringLiteral("options"),
                          QJsonArray {QJsonObject {{QStringLiteral("title"), QStringLiteral("Size")}, {QStringLiteral("min"), QStringLiteral("1")},
                                                   {QStringLiteral("choices"), QJsonArray {QJsonArray {"Large", "1000"}}}},
                                      QJsonObject {{QStringLiteral("title"), QStringLiteral("Topping")}, {QStringLiteral("min"), QStringLiteral("0")},
                                                   {QStringLiteral("choices"), QJsonArray {QJsonArray {"Cheese", "500"}}}}}}},
        };
        // The {3} makes 메뉴1-1 to 메뉴1-3 in 분류1. The extra item names the same category and is
        // appended after them, so it stands on tile 3, counted from 0.
        return test::padSeed({3}, extra);
    }

    static int rowsShown(frmMenuSelectMain& pad)
    {
        int shown = 0;
        // isVisibleTo asks whether the frame shows whenever the pad does, so the count does not
        // depend on the pad being on screen. There are twenty frames, which is also the most this
        // can return.
        for (int i = 0; i < 20; ++i)
            shown += child<QWidget>(pad, QStringLiteral("SetNum_Frame_%1").arg(i))->isVisibleTo(&pad) ? 1 : 0;
        return shown;
    }

    // The list moves within its viewport: its top is 0 when unscrolled and negative once scrolled
    // down.
    static int listTop(frmMenuSelectMain& pad) { return child<QWidget>(pad, QStringLiteral("picList"))->y(); }

    // Closes the item dialog that a tile touch opens, once it is up, after touching the tile
    // again, with its close label; records the dialog's name and the item it shows.
    static void closeNextItemDialog(QStringList* seen, int tile)
    {
        // Polled: the pad lets window events run before the dialog's modal run begins.
        auto* poll = new QTimer;
        poll->setInterval(20);
        // seen is kept as a pointer beyond this call, so the caller's list has to outlive the
        // dialog.
        QObject::connect(poll, &QTimer::timeout, [poll, seen, tile] {
            QWidget* dialog = test::frontWindow();
            // Until the dialog is up, the front window is the pad itself or none; either way the
            // next timeout tries again.
            if (!dialog || dialog == pad::menuPad())
                return;
            // Stopped before the presses below, which can run events and bring another timeout for
            // the same dialog. deleteLater is needed because the timer is still emitting its
            // signal here.
            poll->stop();
            poll->deleteLater();
            test::pressNamed(*pad::menuPad(), QStringLiteral("picMenu_%1").arg(tile));
            // Read before the close label is pressed, while the dialog still shows its item.
            seen->append(dialog->objectName() + QStringLiteral(" (") + text(*dialog, QStringLiteral("메뉴이름")) + QLatin1Char(')'));
            test::pressNamed(*dialog, QStringLiteral("CmdLabel_0"));
        });
        poll->start();
    }
};

TEST_F(PadOrderTest, TheOrderListShowsEveryLineWithItsOptionsAndTotals)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    const QString longName = QStringLiteral("아주아주아주 기다란 이름의 특선 모둠 메뉴");
    // Four lines cover the four mixes of a short or long name with and without options, which the
    // rows lay out differently.
    giveOrder(window, kPizza + QStringLiteral("◈◈◈") + kCola + QStringLiteral("◈◈◈") + longName + QStringLiteral("◈1◈1◈100◈100◈◈a◈b◈0")
        + QStringLiteral("◈◈◈") + longName + QStringLiteral("◈1◈1◈100◈100"));
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        EXPECT_EQ(rowsShown(pad), 4);
        EXPECT_EQ(text(pad, QStringLiteral("SetSerial_0")), QStringLiteral("1"));
        EXPECT_EQ(text(pad, QStringLiteral("SetMenuName_0")), QStringLiteral("피자"));
        EXPECT_EQ(text(pad, QStringLiteral("SetPrice_0")), QStringLiteral("30,000원"));
        EXPECT_EQ(text(pad, QStringLiteral("SetNum_0")), QStringLiteral("2"));
        // Groups are joined by " / " and the choices of one group by commas; the option prices are
        // left out.
        EXPECT_EQ(text(pad, QStringLiteral("SetOptionMenu_0")), QStringLiteral("Size:Large / Topping:Cheese,Bacon"));
        EXPECT_EQ(text(pad, QStringLiteral("SetOptionMenu_1")), QString());
        EXPECT_EQ(text(pad, QStringLiteral("주문수")), QStringLiteral("4"));
        // The sum of the line totals, 30,000 + 2,000 + 100 + 100. The option prices add nothing to
        // it.
        EXPECT_EQ(text(pad, QStringLiteral("주문금액")), QStringLiteral("32,200"));
        // Rows stand 140 apart, the last 5 being a gap that the bottom row does not need: 4 × 140
        // - 5 = 555.
        EXPECT_EQ(child<QWidget>(pad, QStringLiteral("picList"))->height(), 4 * 140 - 5);
        // Name and price tops: options and short, none and short, options and long, none and long.
        const std::pair<int, int> tops[] = {{15, 39}, {25, 54}, {5, 44}, {15, 59}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(child<QLabel>(pad, QStringLiteral("SetMenuName_%1").arg(i))->y(), tops[i].first) << i;
            EXPECT_EQ(child<QLabel>(pad, QStringLiteral("SetPrice_%1").arg(i))->y(), tops[i].second) << i;
        }
    }));
}

// The rows of pixels of a row's grab that a grey line crosses from side to side.
static QList<int> linesAcross(const QImage& row)
{
    QList<int> found;
    for (int y = 0; y < row.height(); ++y) {
        int grey = 0;
        for (int x = 0; x < row.width(); ++x) {
            const QColor c = row.pixelColor(x, y);
            // A pixel is grey when its three channels together lie less than 20 away from 220.
            // (215, 220, 226) is 5 + 0 + 6 = 11 away and counts; (210, 210, 210) is 30 away and
            // does not.
            grey += std::abs(c.red() - 220) + std::abs(c.green() - 220) + std::abs(c.blue() - 220) < 20 ? 1 : 0;
        }
        // More than three quarters of the width has to be grey, so scattered grey pixels at the
        // edge of a letter do not make a line. For a width of 173 the bound is 129, so 130 pixels
        // are needed.
        if (grey > row.width() * 3 / 4)
            found << y;
    }
    return found;
}

// With the shipped row picture, the line under a line's name and price runs clear of both,
// wherever the price stands (with or without options, a short or a long name).
TEST_F(PadOrderTest, TheRowsLineRunsClearOfTheNameAndThePrice)
{
    Env.SkinPath = QStringLiteral(TNHALL_SKIN_DIR);
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    const QString longName = QStringLiteral("아주아주아주 기다란 이름의 특선 모둠 메뉴");
    giveOrder(window, kPizza + QStringLiteral("◈◈◈") + kCola + QStringLiteral("◈◈◈") + longName + QStringLiteral("◈1◈1◈100◈100◈◈a◈b◈0")
        + QStringLiteral("◈◈◈") + longName + QStringLiteral("◈1◈1◈22000◈22000"));
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            auto* frame = child<QWidget>(pad, QStringLiteral("SetNum_Frame_%1").arg(i));
            const QImage row = frame->grab().toImage();
            // The copy leaves out the first 8 columns and those from 181 on, but starts at y 0, so
            // the rows found can be compared with a label's y as they are.
            const QList<int> lines = linesAcross(row.copy(8, 0, 173, row.height()));
            // Without a line the loops below would have nothing to compare and the test would pass
            // unnoticed.
            ASSERT_FALSE(lines.isEmpty()) << "the row shows its line";
            for (const char* name : {"SetMenuName_%1", "SetPrice_%1"}) {
                const QLabel* label = child<QLabel>(pad, QString::fromLatin1(name).arg(i));
                for (int y : lines)
                    EXPECT_FALSE(y >= label->y() && y < label->y() + label->height())
                        << label->objectName().toStdString() << " crossed at " << y;
            }
            test::saveGrab(*frame, QStringLiteral("menu_pad_order_row_%1").arg(i));
        }
    }));
}

TEST_F(PadOrderTest, QuantityButtonsStayWithinOneAndNinetyNine)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    // The two lines start on the limits, 1 and 99, so a single press outwards tests each of them.
    giveOrder(window, kCola + QStringLiteral("◈◈◈김밥◈1◈99◈3000◈297000◈◈맛◈매운맛◈0"));
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        test::pressNamed(pad, QStringLiteral("SetNum_Sub_0"));
        EXPECT_EQ(text(pad, QStringLiteral("SetNum_0")), QStringLiteral("1"));
        test::pressNamed(pad, QStringLiteral("SetNum_Add_1"));
        EXPECT_EQ(text(pad, QStringLiteral("SetNum_1")), QStringLiteral("99"));
        // Neither press changed anything: 2,000 + 297,000.
        EXPECT_EQ(text(pad, QStringLiteral("주문금액")), QStringLiteral("299,000"));
        // Both presses of a double tap count, so the quantity goes from 1 to 3.
        doubleTap(child<QPushButton>(pad, QStringLiteral("SetNum_Add_0")));
        EXPECT_EQ(text(pad, QStringLiteral("SetNum_0")), QStringLiteral("3"));
        test::pressNamed(pad, QStringLiteral("SetNum_Sub_1"));
        // 3 × 2,000 + 98 × 3,000 = 6,000 + 294,000.
        EXPECT_EQ(text(pad, QStringLiteral("주문금액")), QStringLiteral("300,000"));
        test::pressNamed(pad, QStringLiteral("CmdLabel_7"));
    }));
    // The quantity and the line total are rewritten in the string; the unit price and the option
    // group come back as they went in.
    EXPECT_EQ(m_handedBack, QStringLiteral("콜라◈1◈3◈2000◈6000◈◈◈김밥◈1◈98◈3000◈294000◈◈맛◈매운맛◈0"));
}

TEST_F(PadOrderTest, TheListScrollsThreeRowsAPressAndDeletingBringsItBack)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    giveOrder(window, lines(kCola, 5));
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        // Five rows are 695 tall in a viewport of 415, which leaves 280 to scroll. Three rows
        // would be 420, so the first press stops at -280 and the second has nowhere to go.
        test::pressNamed(pad, QStringLiteral("CmdLabel_5"));
        EXPECT_EQ(listTop(pad), -280);
        test::pressNamed(pad, QStringLiteral("CmdLabel_5"));
        EXPECT_EQ(listTop(pad), -280);
        test::pressNamed(pad, QStringLiteral("CmdLabel_4"));
        EXPECT_EQ(listTop(pad), 0);
        test::pressNamed(pad, QStringLiteral("CmdLabel_5"));
        // Deleted from the end, so the rows still to be deleted keep their indexes.
        test::pressNamed(pad, QStringLiteral("Set_Delete_4"));
        test::pressNamed(pad, QStringLiteral("Set_Delete_3"));
        EXPECT_EQ(listTop(pad), -280); // three lines fill the viewport exactly: no move yet
        // The two rows left are 2 × 140 - 5 = 275 tall, less than the viewport, so the list
        // returns to the top.
        test::pressNamed(pad, QStringLiteral("Set_Delete_2"));
        EXPECT_EQ(listTop(pad), 0);
        EXPECT_EQ(rowsShown(pad), 2);
        EXPECT_EQ(text(pad, QStringLiteral("주문수")), QStringLiteral("2"));
    }));
}

TEST_F(PadOrderTest, AStoredOrderOfTwentyTwoLinesShowsTwentyRowsAndTheWholeTotal)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    giveOrder(window, lines(kCola, 22));
    test::MessageBoxScript boxes;
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        EXPECT_EQ(rowsShown(pad), 20);
        EXPECT_EQ(text(pad, QStringLiteral("주문수")), QStringLiteral("22"));
        EXPECT_EQ(text(pad, QStringLiteral("주문금액")), QStringLiteral("44,000"));
        // The height follows the twenty rows shown, while the count and the total above take in
        // all 22 lines.
        EXPECT_EQ(child<QWidget>(pad, QStringLiteral("picList"))->height(), 20 * 140 - 5);
        // A full list still lets a line's quantity change; it is the new item below that it turns
        // away, with a message and without an item dialog.
        test::pressNamed(pad, QStringLiteral("SetNum_Add_0"));
        test::pressNamed(pad, QStringLiteral("picMenu_0"));
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("메뉴 갯수 한계만큼 주문되었습니다!")});
        EXPECT_EQ(test::frontWindow(), &pad);
        test::pressNamed(pad, QStringLiteral("CmdLabel_7"));
    }));
    // The lines past the twentieth go back unchanged.
    EXPECT_EQ(m_handedBack, QStringLiteral("콜라◈1◈2◈2000◈4000◈◈◈") + lines(kCola, 21));
}

TEST_F(PadOrderTest, OnlyConfirmationHandsTheOrderBack)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    giveOrder(window, kCola);
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        test::pressNamed(pad, QStringLiteral("SetNum_Add_0"));
        test::pressNamed(pad, QStringLiteral("CmdLabel_6"));
        EXPECT_FALSE(pad.isVisible());
    }));
    // The opener assigns m_handedBack at the end of each opening, so an empty value here is the
    // result of this cancel.
    EXPECT_EQ(m_handedBack, std::nullopt);
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        // The window kept its order.
        EXPECT_EQ(text(pad, QStringLiteral("SetNum_0")), QStringLiteral("1"));
        test::pressNamed(pad, QStringLiteral("Set_Delete_0"));
        test::pressNamed(pad, QStringLiteral("CmdLabel_7"));
        EXPECT_TRUE(pad.isVisible()); // an empty order is not confirmed
        QTest::keyClick(&pad, Qt::Key_Escape);
        QTest::keyClick(&pad, Qt::Key_Return);
        EXPECT_TRUE(pad.isVisible());
        pad.close(); // a close request cancels
        EXPECT_FALSE(pad.isVisible());
    }));
    EXPECT_EQ(m_handedBack, std::nullopt);
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        // The deletion made before the pad was closed did not reach the window either.
        EXPECT_EQ(text(pad, QStringLiteral("주문수")), QStringLiteral("1"));
        test::pressNamed(pad, QStringLiteral("SetNum_Add_0"));
        test::pressNamed(pad, QStringLiteral("CmdLabel_7"));
        EXPECT_FALSE(pad.isVisible());
    }));
    EXPECT_EQ(m_handedBack, QStringLiteral("콜라◈1◈2◈2000◈4000"));
    auto* grid = child<Grid>(window, QStringLiteral("SPR"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->text(2, 1), QStringLiteral("콜라"));
    EXPECT_EQ(grid->text(3, 1), QStringLiteral("x 2"));
}

// The clock is moved to ten seconds before the tick count passes INT32_MAX and turns negative. A
// deadline 30 seconds ahead then lies beyond the wrap, so the time left has to come from a
// wrapping difference, not from comparing the two values.
TEST_F(PadOrderTest, TheCountdownRunsOnTheTickCountAcrossItsWrapAndEveryTouchRestartsIt)
{
    // The tick count changes sign during this opening.
    Clock::moveTicksForTest(qint64(INT32_MAX) - GetTickCountEx() - 10000);
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    giveOrder(window, kCola);
    // Set inside the pad's run, because onPad cancels a pad that is still open and that would
    // leave m_handedBack empty just as a timeout does.
    bool timedOut = false;
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        const auto caption = [&](const char* expected) {
            return QTest::qWaitFor([&] { return text(pad, QStringLiteral("ssp타이머")) == QString::fromUtf8(expected); }, 1500);
        };
        // Seconds are rounded up: 30,600 ms read as 31, 29,900 as 30 and 800 still as 1.
        leaveOnTheClock(pad, 30600);
        EXPECT_TRUE(caption("31초"));
        leaveOnTheClock(pad, 29900);
        EXPECT_TRUE(caption("30초"));
        // A quantity touch near the end gives another 30 seconds.
        leaveOnTheClock(pad, 2000);
        test::pressNamed(pad, QStringLiteral("SetNum_Add_0"));
        EXPECT_TRUE(caption("30초"));
        leaveOnTheClock(pad, 800);
        EXPECT_TRUE(caption("1초"));
        EXPECT_TRUE(pad.isVisible());
        leaveOnTheClock(pad, -1);
        timedOut = QTest::qWaitFor([&] { return !pad.isVisible(); }, 1500);
    }));
    EXPECT_TRUE(timedOut);
    EXPECT_EQ(m_handedBack, std::nullopt);
}

TEST_F(PadOrderTest, ATileTouchOpensTheItemsDialogOnce)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    giveOrder(window, lines(kCola, 5));
    test::MessageBoxScript boxes;
    QStringList seen;
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        // Tiles: 메뉴1-1 .. 메뉴1-3, then the item with option groups.
        EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_3")), QStringLiteral("옵션메뉴"));
        // Armed before the press, which does not return until the dialog's modal run has ended.
        closeNextItemDialog(&seen, 0);
        leaveOnTheClock(pad, 3000);
        test::pressNamed(pad, QStringLiteral("picMenu_0"));
        // Subtracted unsigned and then read as signed, the difference holds across a wrap of the
        // tick count. Only 3,000 ms were left before the touch, so more than 25,000 shows that it
        // restarted the countdown.
        const auto remaining = int32_t(uint32_t(pad.deadline()) - uint32_t(GetTickCountEx()));
        EXPECT_GT(remaining, 25000);
        EXPECT_EQ(listTop(pad), 415 - 695); // the last line is in view
        EXPECT_TRUE(child<QWidget>(pad, QStringLiteral("picMenu_0"))->isEnabled());
        EXPECT_FALSE(child<QWidget>(pad, QStringLiteral("picShadow"))->isVisible());
        closeNextItemDialog(&seen, 3);
        test::pressNamed(pad, QStringLiteral("메뉴이름_3"));
        // Both dialogs were closed by their close label, so no line was added.
        EXPECT_EQ(text(pad, QStringLiteral("주문수")), QStringLiteral("5"));

        // An item the menu table does not know.
        session().메뉴목록.clear();
        // The tile is still on the pad although its item is gone from the session's table. The
        // touch ends in the message, and the tile must take touches again afterwards.
        test::pressNamed(pad, QStringLiteral("picMenu_1"));
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("메뉴 오류입니다!\r\n\r\n프로그램 종료 후 다시 시작하세요")});
        EXPECT_TRUE(child<QWidget>(pad, QStringLiteral("picMenu_1"))->isEnabled());
    }));
    // Two tiles were opened and both were touched twice, so two entries mean that the second
    // touches opened nothing. The item without option groups gets frmMenuSelectSubA, the one with
    // groups frmMenuSelectSubB.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("frmMenuSelectSubA"))) << seen[0].toStdString();
    EXPECT_TRUE(seen[0].contains(QStringLiteral("(메뉴1-1)"))) << seen[0].toStdString();
    EXPECT_TRUE(seen[1].startsWith(QStringLiteral("frmMenuSelectSubB"))) << seen[1].toStdString();
    EXPECT_TRUE(seen[1].contains(QStringLiteral("(옵션메뉴)"))) << seen[1].toStdString();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [MenuSelectMain→Form_Activate] Quit"))) << readLog().toStdString();
}

} // namespace
