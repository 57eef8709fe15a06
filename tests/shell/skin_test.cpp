// The skin pictures shipped in skin/: every one the windows name is there, loads, and has the
// size of the place it fills; with them the windows start without a skin error.
#include "foundation/app_state.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "testsupport/message_box_script.h"
#include "testsupport/program_folder.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tn;

namespace {

class ShippedSkinTest : public test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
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
    QList<Picture> pictures {
        {QStringLiteral("0001c.gif"), {386, 524}},       {QStringLiteral("0106.gif"), {64, 64}},
        {QStringLiteral("0414a.gif"), {920, 620}},       {QStringLiteral("chkLoadValue_off.png"), {29, 29}},
        {QStringLiteral("chkLoadValue_on.png"), {29, 29}}, {QStringLiteral("ImgBtn3_12.png"), {120, 40}},
        {QStringLiteral("ImgBtn3_13.png"), {40, 40}},    {QStringLiteral("ImgBtn3_14.png"), {40, 40}},
        {QStringLiteral("ImgBtn3_15.png"), {40, 40}},
    };
    for (int n = 1; n <= 6; ++n) {
        pictures.append({QStringLiteral("btnA%1.gif").arg(n, 2, 10, QLatin1Char('0')), {150, 32}});
        pictures.append({QStringLiteral("btnB%1.gif").arg(n, 2, 10, QLatin1Char('0')), {150, 32}});
    }
    for (const Picture& picture : pictures) {
        const QImage image(QStringLiteral(TNHALL_SKIN_DIR "/") + picture.name);
        EXPECT_FALSE(image.isNull()) << picture.name.toStdString();
        EXPECT_EQ(image.size(), picture.size) << picture.name.toStdString();
    }
}

TEST_F(ShippedSkinTest, TheMainWindowAndTheLoginShowThemWithoutASkinError)
{
    {
        frmMainMDI main;
        EXPECT_TRUE(main.Func_ReadSkin());
        for (int i = 0; i < 6; ++i) {
            const QPushButton* button = main.findChild<QPushButton*>(QStringLiteral("TopCMD_%1").arg(i));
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
    EXPECT_TRUE(login.lblLogin->text().isEmpty());
    for (const QCheckBox* toggle : login.chkLoadValue) {
        EXPECT_TRUE(toggle->text().isEmpty());
        EXPECT_TRUE(toggle->styleSheet().contains(QStringLiteral("chkLoadValue_on.png")));
        EXPECT_EQ(toggle->size(), QSize(29, 29));
    }
}

} // namespace
