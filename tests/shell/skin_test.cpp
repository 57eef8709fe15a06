// The skin pictures shipped in skin/: every one the windows name is there, loads, and has the
// size of the place it fills; with them the windows start without a skin error.
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "login_controls.h"
#include "menu_pad/menu_select_main_window.h"
#include "shell/login_window.h"
#include "shell/main_window/main_window.h"
#include "shell/patch/patch_download_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_entry/detail/entry_detail_window.h"
#include "waiting_settings/approvals/approval_list_window.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tn;

namespace {

// Fixture for tests that run against the real skin folder. TNHALL_SKIN_DIR has to be a string
// literal, because the tests also join it to "/" at compile time to open pictures directly.
class ShippedSkinTest : public test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Set after the base's SetUp, so nothing the base does to Env can overwrite the path, and
        // before the test body builds a window.
        Env.SkinPath = QStringLiteral(TNHALL_SKIN_DIR);
    }
};

TEST_F(ShippedSkinTest, EveryPictureTheWindowsNameIsThereInTheSizeOfItsPlace)
{
    struct Picture
    {
        QString name;
        QSize size;
    };
    // Pairs each file name with the exact width and height expected. A picture redrawn at another
    // size fails here until its entry is changed too.
    QList<Picture> pictures {
        {QStringLiteral("0001c.gif"), {386, 524}},       {QStringLiteral("0106.gif"), {64, 64}},
        {QStringLiteral("0414a.gif"), {920, 620}},       {QStringLiteral("chkLoadValue_off.png"), {29, 29}},
        {QStringLiteral("chkLoadValue_on.png"), {29, 29}}, {QStringLiteral("ImgBtn3_12.png"), {120, 40}},
        {QStringLiteral("ImgBtn3_13.png"), {40, 40}},    {QStringLiteral("ImgBtn3_14.png"), {40, 40}},
        {QStringLiteral("ImgBtn3_15.png"), {40, 40}},
        // The window backgrounds, each of its window's size.
        {QStringLiteral("0401a.gif"), {670, 710}},       {QStringLiteral("0404a.gif"), {975, 670}},
        {QStringLiteral("0409a.gif"), {400, 340}},       {QStringLiteral("0416a.gif"), {850, 750}},
        {QStringLiteral("01001.jpg"), {370, 136}},       {QStringLiteral("0501.gif"), {1024, 768}},
        {QStringLiteral("0502.gif"), {132, 141}},        {QStringLiteral("0503.gif"), {189, 135}},
        {QStringLiteral("0504.gif"), {645, 596}},        {QStringLiteral("0505.gif"), {805, 748}},
    };
    for (int n = 0; n <= 2; ++n)
        pictures.append({QStringLiteral("btn%1.jpg").arg(n), {65, 29}});
    for (int n = 1; n <= 4; ++n)
        pictures.append({QStringLiteral("imgGlobal_%1.png").arg(n), {14, 14}});
    for (int n = 1; n <= 6; ++n) {
        // The number is padded to two digits with zeros, so n = 1 gives btnA01.gif and n = 6 gives
        // btnA06.gif.
        pictures.append({QStringLiteral("btnA%1.gif").arg(n, 2, 10, QLatin1Char('0')), {150, 32}});
        pictures.append({QStringLiteral("btnB%1.gif").arg(n, 2, 10, QLatin1Char('0')), {150, 32}});
    }
    for (const Picture& picture : pictures) {
        const QImage image(QStringLiteral(TNHALL_SKIN_DIR "/") + picture.name);
        // EXPECT lets the loop go on after a failure, so one run names all the bad pictures. A
        // file that is missing or can't be decoded gives a null image of size 0x0, which fails the
        // size check as well.
        EXPECT_FALSE(image.isNull()) << picture.name.toStdString();
        EXPECT_EQ(image.size(), picture.size) << picture.name.toStdString();
    }
}

TEST_F(ShippedSkinTest, TheMainWindowAndTheLoginShowThemWithoutASkinError)
{
    {
        // The inner scope destroys the main window before the log is read, so the log check also
        // covers its closing down.
        frmMainMDI main;
        EXPECT_TRUE(main.Func_ReadSkin());
        for (int i = 0; i < 6; ++i) {
            const QPushButton* button = test::namedChild<QPushButton>(main, QStringLiteral("TopCMD_%1").arg(i));
            // A missing button must end the test here, since the next lines dereference it.
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->icon().isNull()) << i;
            EXPECT_TRUE(button->text().isEmpty()) << i;
        }
    }
    EXPECT_FALSE(readLog().contains(QStringLiteral("Func_ReadSkin"))) << readLog().toStdString();

    test::MessageBoxScript boxes;
    frmLogin login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    // The background carries the button's and the toggles' captions; the toggles are pictures.
    EXPECT_TRUE(test::loginButton(login)->text().isEmpty());
    // Each toggle shows the skin's picture of its state: every opaque pixel of it, as it is.
    const auto showsPicture = [](QCheckBox* toggle, const char* name) {
        // Both images are brought to the same format, so that equal colours compare as equal pixel
        // values.
        const QImage picture = QImage(QStringLiteral(TNHALL_SKIN_DIR "/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage shown = toggle->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Equal sizes keep the pixel reads below in range. The grab is in device pixels, so at a
        // display scale of 2 a 29x29 toggle gives 58x58 and does not match.
        if (shown.size() != picture.size())
            return false;
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // A pixel that is even partly transparent is blended with what lies behind it, so
                // its shown colour can't be compared with the file's.
                if (qAlpha(picture.pixel(x, y)) < 255)
                    continue;
                ++opaque;
                if (shown.pixel(x, y) != picture.pixel(x, y))
                    return false;
            }
        }
        // A picture without one opaque pixel would get through the loop uncompared; that counts as
        // not shown.
        return opaque > 0;
    };
    for (QCheckBox* toggle : {test::loginToggle(login, 0), test::loginToggle(login, 1)}) {
        EXPECT_TRUE(toggle->text().isEmpty());
        EXPECT_EQ(toggle->size(), QSize(29, 29));
        // Both states are set explicitly, so the result does not depend on how the login initially
        // sets the toggle.
        toggle->setChecked(false);
        EXPECT_TRUE(showsPicture(toggle, "chkLoadValue_off.png")) << toggle->objectName().toStdString();
        toggle->setChecked(true);
        EXPECT_TRUE(showsPicture(toggle, "chkLoadValue_on.png")) << toggle->objectName().toStdString();
    }
    // The password shows a "*" for each character.
    test::loginPassword(login)->setText(QStringLiteral("abc"));
    // displayText() is what the field paints under its echo mode, whereas text() would still
    // return "abc".
    EXPECT_EQ(test::loginPassword(login)->displayText(), QStringLiteral("***"));
}

TEST_F(ShippedSkinTest, TheWindowsTakeTheirBackgroundsFromIt)
{
    test::MessageBoxScript boxes;
    {
        // With the skin's background the close mark is the picture's, not the label's.
        ShopSession session {LoginValues {}};
        frm웨이팅_수정 detail(session);
        // A palette brush has a texture only when it was made from a picture; a plain colour gives
        // a null pixmap, so this tells a loaded background from a fallback colour.
        EXPECT_FALSE(detail.palette().brush(QPalette::Window).texture().isNull());
        EXPECT_TRUE(detail.findChild<QLabel*>(QStringLiteral("lblTerminate"))->text().isEmpty());
    }
    {
        ShopSession session {LoginValues {}};
        // The session is declared before the window, so it is destroyed after it and outlives the
        // window's use of it.
        frmVlm관리자용앱_승인리스트 approvals(session);
        EXPECT_FALSE(approvals.palette().brush(QPalette::Window).texture().isNull());
    }
    {
        frmDataLoad download(QStringLiteral("데모 식당"));
        EXPECT_NE(test::namedChild<QLabel>(download, QStringLiteral("picBackground")), nullptr);
        // This checks only that the style sheet names the picture; that btn1.jpg loads is covered
        // by the size test.
        EXPECT_TRUE(test::namedChild<QPushButton>(download, QStringLiteral("cmdEnd"))->styleSheet().contains(QStringLiteral("btn1.jpg")));
    }
    {
        pad::frmMenuSelectMain pad;
        const QLabel* background = pad.findChild<QLabel*>(QStringLiteral("picBackground"));
        ASSERT_NE(background, nullptr);
        // This window paints its background through a label, so the label's pixmap is checked
        // instead of the palette.
        EXPECT_FALSE(background->pixmap().isNull());
    }
    // Checked once all four windows have been built and destroyed, so a message box recorded from
    // any of them fails the test.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
