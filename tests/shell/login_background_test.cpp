#include "shell/login_background.h"

#include "testsupport/program_folder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace tn;

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class LoginPictureTest : public test::ProgramFolderTest
{
};

} // namespace

TEST_F(LoginPictureTest, APictureIsReadAsItsNameSaysOrElseAsItsContentsSay)
{
    QImage picture(29, 29, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 40));
    writeFile(QStringLiteral("toggle.png"), encoded(picture, "PNG"));
    // A skin made by hand may hold a JPEG under a picture name of another format.
    writeFile(QStringLiteral("background.gif"), encoded(picture, "JPG"));
    writeFile(QStringLiteral("broken.png"), "no picture at all");

    const QImage png = readLoginPicture(path(QStringLiteral("toggle.png")));
    ASSERT_EQ(png.size(), QSize(29, 29));
    EXPECT_EQ(png.pixelColor(10, 10), QColor(200, 30, 40));
    const QImage misnamed = readLoginPicture(path(QStringLiteral("background.gif")));
    ASSERT_EQ(misnamed.size(), QSize(29, 29));
    EXPECT_NEAR(misnamed.pixelColor(10, 10).red(), 200, 8);
    EXPECT_TRUE(readLoginPicture(path(QStringLiteral("broken.png"))).isNull());
    EXPECT_TRUE(readLoginPicture(path(QStringLiteral("missing.png"))).isNull());
}
