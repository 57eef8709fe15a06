// The lenient format below is a plugin of this test program itself.
#define QT_STATICPLUGIN
#include "shell/login_background.h"

#include "testsupport/process/program_folder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QtPlugin>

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

// A picture format whose reader, told the format, decodes whatever bytes it is given, as some
// formats' readers do; only canRead() looks whether the bytes are its format ("TNL" first).
class LenientHandler : public QImageIOHandler
{
public:
    bool canRead() const override { return device() && device()->peek(3) == "TNL"; }
    bool read(QImage* image) override
    {
        device()->readAll();
        *image = QImage(3, 3, QImage::Format_RGB32);
        image->fill(Qt::green);
        return true;
    }
};

class LenientFormat : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "lenient_picture_format.json")
public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override
    {
        if (format == "tnlenient")
            return CanRead;
        return device && device->peek(3) == "TNL" ? CanRead : Capabilities();
    }
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new LenientHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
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
        // A name whose reader would decode any bytes: the contents are asked first, and read as
        // what they are; damaged ones are nothing.
        {"picture.tnlenient", png, true},
        {"damaged.tnlenient", png.left(png.size() / 2), false},
        {"own.tnlenient", "TNL and its own picture", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QString::fromLatin1(c.name), c.contents);
        const QImage read = readLoginPicture(path(QString::fromLatin1(c.name)));
        EXPECT_EQ(!read.isNull(), c.decoded);
        if (QByteArray(c.name).startsWith("own")) {
            EXPECT_EQ(read.size(), QSize(3, 3));
        } else if (c.decoded && !read.isNull()) {
            EXPECT_EQ(read.size(), QSize(29, 29));
            EXPECT_NEAR(read.pixelColor(10, 10).red(), 200, 8);
        }
    }
    EXPECT_TRUE(readLoginPicture(path(QStringLiteral("missing.png"))).isNull());
}

Q_IMPORT_PLUGIN(LenientFormat)

#include "login_background_test.moc"
