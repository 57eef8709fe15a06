#include "foundation/ui/pictures.h"

#include "foundation/settings/app_state.h"
#include "testsupport/process/program_folder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tn;

namespace {

class SkinPicturePathTest : public test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("skin/0106.gif"))));
        writeFile(QStringLiteral("skin/ImgBtn3_01.png"), "picture");
        Env.SkinPath = path(QStringLiteral("skin"));
    }

    void TearDown() override
    {
        Env.SkinPath.clear();
        ProgramFolderTest::TearDown();
    }
};

} // namespace

TEST_F(SkinPicturePathTest, FindsAPictureByTheNameTheWindowsGive)
{
    const QString file = path(QStringLiteral("skin/ImgBtn3_01.png"));
    EXPECT_EQ(skinPicturePath(QStringLiteral("ImgBtn3_01.png")), file);
    EXPECT_EQ(skinPicturePath(QStringLiteral("\\ImgBtn3_01.png")), file);
    EXPECT_EQ(skinPicturePath(QStringLiteral("\\imgbtn3_01.PNG")), file);
}

TEST_F(SkinPicturePathTest, NoPictureIsEmpty)
{
    EXPECT_EQ(skinPicturePath(QStringLiteral("\\0501.gif")), QString());
    // A folder under a picture's name is no picture.
    EXPECT_EQ(skinPicturePath(QStringLiteral("\\0106.gif")), QString());
    // Without a skin folder nothing is looked for: not in the program folder, nor at the top of the disk.
    writeFile(QStringLiteral("0501.gif"), "picture");
    Env.SkinPath.clear();
    EXPECT_EQ(skinPicturePath(QStringLiteral("\\ImgBtn3_01.png")), QString());
    EXPECT_EQ(skinPicturePath(QStringLiteral("0501.gif")), QString());
}
