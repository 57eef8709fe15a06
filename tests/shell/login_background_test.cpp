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
    const QByteArray png = encoded(picture, "PNG");
    const QByteArray jpeg = encoded(picture, "JPG");
    const struct {
        const char* name;
        QByteArray contents;
        bool decoded;
    } cases[] = {
        {"toggle.png", png, true},
        // A skin made by hand may hold a JPEG under a picture name of another format.
        {"background.gif", jpeg, true},
        {"background.bmp", png, true},
        {"broken.png", "no picture at all", false},
        // Damaged: neither what the name says nor anything else whole.
        {"half.png", png.left(png.size() / 2), false},
        {"half.gif", png.left(png.size() / 2), false},
        {"ppm.bmp", "P6\n29 29\n255\n", false},
        {"empty.jpg", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QString::fromLatin1(c.name), c.contents);
        const QImage read = readLoginPicture(path(QString::fromLatin1(c.name)));
        EXPECT_EQ(!read.isNull(), c.decoded);
        if (c.decoded && !read.isNull()) {
            EXPECT_EQ(read.size(), QSize(29, 29));
            EXPECT_NEAR(read.pixelColor(10, 10).red(), 200, 8);
        }
    }
    EXPECT_TRUE(readLoginPicture(path(QStringLiteral("missing.png"))).isNull());
}
