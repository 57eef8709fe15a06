/*
 * Checks how pictures are loaded, scaled and saved, using real files in a folder that the
 * fixture's base supplies. Loading tests draw a picture with known colours, save it as PNG and
 * read single pixels of the fitted result. Saving tests write a generated image, then inspect the
 * file itself: its leading bytes, its quantisation tables or its decoded pixels. Failures are
 * compared through the RaisedError that the call fills in, and some tests first set fields of the
 * shared Env that path and size calculations depend on.
 */
#include "foundation/ui/pictures.h"

#include "foundation/raised_error_print.h"
#include "foundation/settings/app_state.h"
#include "foundation/ui/pictures_gui.h"
#include "testsupport/process/program_folder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tn;

namespace {

// Holds the picture sources and the JPEG reader that the tests share. The two pictures are
// computed rather than loaded, so the colour expected at a point can be worked out by hand.
class PicturesTest : public test::ProgramFolderTest
{
protected:
    // A 1000 x 500 picture: red left half, blue right half, a transparent strip along the top.
    QString makeWidePicture()
    {
        QImage image(1000, 500, QImage::Format_ARGB32);
        // The rows above y = 100 are never painted, so they keep this transparency and later show
        // which background the loader puts behind a picture.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(0, 100, 500, 400, Qt::red);
        painter.fillRect(500, 100, 500, 400, Qt::blue);
        painter.end();
        const QString file = path(u"wide.png"_qs);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(image.save(file));
        return file;
    }

    static QImage sample()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            // The hue has to stay below 360: the last pixel gives 63 * 5 + 47 * 3 = 456, which
            // wraps to 96.
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor::fromHsv((x * 5 + y * 3) % 360, 200, 220));
        }
        return image;
    }

    // The quantisation tables of a baseline JPEG (every DQT segment's values).
    static QByteArray quantisationValues(const QByteArray& jpeg)
    {
        QByteArray values;
        // Starts behind the two-byte start marker, which has no length field.
        qsizetype pos = 2;
        while (pos + 4 <= jpeg.size() && static_cast<uchar>(jpeg[pos]) == 0xFF) {
            const uchar marker = static_cast<uchar>(jpeg[pos + 1]);
            // The big-endian length counts its own two bytes but not the marker's, hence the step
            // of 2 + length to the next segment.
            const int length = (static_cast<uchar>(jpeg[pos + 2]) << 8) | static_cast<uchar>(jpeg[pos + 3]);
            if (marker == 0xDB) {
                // One segment may hold several tables, each an identifier byte and 64 one-byte
                // values. A length of 132 gives two: they start at pos + 4 and pos + 69, and the
                // loop ends at pos + 134.
                qsizetype table = pos + 4;
                while (table < pos + 2 + length) {
                    values += jpeg.mid(table + 1, 64);
                    table += 65;
                }
            }
            // Compressed image data follows the scan header, so segment lengths can no longer be
            // followed.
            if (marker == 0xDA)
                break;
            pos += 2 + length;
        }
        return values;
    }
};

} // namespace

TEST_F(PicturesTest, AWidePictureIsStretchedOverTheWholeBoxOnWhite)
{
    const QString file = makeWidePicture();
    RaisedError error;
    const QImage fitted = LoadPngPictureFit(file, QSize(200, 200), &error);
    ASSERT_FALSE(fitted.isNull());
    EXPECT_EQ(fitted.size(), QSize(200, 200));
    // Stretched, not letterboxed: the halves fill the box side by side below the white strip.
    EXPECT_EQ(fitted.pixelColor(50, 150), QColor(Qt::red));
    EXPECT_EQ(fitted.pixelColor(150, 150), QColor(Qt::blue));
    // The 100 transparent rows shrink by 200 / 500 to 40, so row 10 lies in the strip.
    EXPECT_EQ(fitted.pixelColor(100, 10), QColor(Qt::white));
    // A letterboxed picture would cover only rows 50 to 149; red in the last row proves that it
    // reaches the bottom.
    EXPECT_EQ(fitted.pixelColor(50, 199), QColor(Qt::red));
}

TEST_F(PicturesTest, BoxSizes)
{
    const QString file = makeWidePicture();
    // Different values for the two axes make a swapped division show up.
    Env.TwipsPerPixelX = 15;
    Env.TwipsPerPixelY = 12;
    EXPECT_EQ(LoadPngPicture(file, QSizeF(3000, 1200)).size(), QSize(200, 100));
    // 3007 / 15 is 200.47 and 1205 / 12 is 100.42: the fractions do not enlarge the picture.
    EXPECT_EQ(LoadPngPicture(file, QSizeF(3007, 1205)).size(), QSize(200, 100));
    // A negative width leaves the picture at its own size, even though the height is valid.
    EXPECT_EQ(LoadPngPictureFit(file, QSize(-1, 80)).size(), QSize(1000, 500));
}

TEST_F(PicturesTest, AFileThatIsNoPictureIsAnError)
{
    writeFile(u"menu_img/12.png"_qs, "not a picture");
    for (const QString& file : {path(u"menu_img/12.png"_qs), path(u"missing.png"_qs)}) {
        RaisedError error;
        EXPECT_TRUE(LoadPngPictureFit(file, QSize(100, 100), &error).isNull());
        EXPECT_EQ(error, (RaisedError {999, u"GDI+ Module"_qs, u"Error loading picture "_qs + file}));
    }
}

TEST_F(PicturesTest, JpegAtQualityHundredUsesTheFinestQuantisation)
{
    const QString file = path(u"best.jpg"_qs);
    writeFile(u"best.jpg"_qs, "old contents");
    RaisedError error;
    ASSERT_TRUE(picSave().SavePictureFile(sample(), file, picSave::Jpeg, 100, &error)) << error.description.toStdString();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8"));
    const QByteArray tables = quantisationValues(bytes);
    // Without this the next comparison would pass on two empty arrays.
    ASSERT_FALSE(tables.isEmpty());
    // Every divisor is 1, so quantisation only rounds the coefficients.
    EXPECT_EQ(tables, QByteArray(tables.size(), '\x01'));
    EXPECT_EQ(QImageReader(file).size(), QSize(64, 48));

    ASSERT_TRUE(picSave().SavePictureFile(sample(), path(u"fair.jpg"_qs), picSave::Jpeg, 30));
    QFile fair(path(u"fair.jpg"_qs));
    ASSERT_TRUE(fair.open(QIODevice::ReadOnly));
    EXPECT_NE(quantisationValues(fair.readAll()), tables);
}

TEST_F(PicturesTest, PngIsWrittenIntoAnExistingFolder)
{
    const QString file = path(u"menu_img/7_s.png"_qs);
    RaisedError error;
    // Saving does not create the missing folder; the same call succeeds once mkpath has made it.
    EXPECT_FALSE(picSave().SavePictureFile(sample(), file, picSave::Png, 70, &error));
    EXPECT_EQ(error.number, 0x80044850u);
    EXPECT_TRUE(error.description.startsWith(u"SHCreateStreamOnFile error "_qs));
    ASSERT_TRUE(QDir().mkpath(path(u"menu_img"_qs)));
    ASSERT_TRUE(picSave().SavePictureFile(sample(), file, picSave::Png, 70));
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    // PNG is lossless, so the pixels must match exactly whatever the quality of 70 means.
    EXPECT_EQ(reader.read(), sample().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PicturesTest, RefusedSavesLeaveTheFileAlone)
{
    // The error for arguments refused up front. Gif at quality 0 gets it too, while Gif at 70
    // passes these checks and fails later with an error of its own.
    const RaisedError invalid {5, u"picSave"_qs, kInvalidProcedureCall};
    const struct
    {
        bool picture;
        int format;
        int quality;
        RaisedError error;
    } cases[] = {
        {true, picSave::Png, 0, invalid},
        {true, picSave::Jpeg, 0, invalid},
        {true, picSave::Gif, 0, invalid},
        {true, picSave::Jpeg, 101, invalid},
        {true, 3, 70, invalid},
        {true, -1, 70, invalid},
        {false, picSave::Png, 70, invalid},
        {true, picSave::Gif, 70, {0x80044858, u"picSave"_qs, u"GdipSaveImageToStream error 2"_qs}},
    };
    writeFile(u"kept.png"_qs, "kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << "/" << c.quality << "/" << c.picture);
        RaisedError error;
        EXPECT_FALSE(picSave().SavePictureFile(c.picture ? sample() : QImage(), path(u"kept.png"_qs), c.format, c.quality,
                                               &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(readFile(u"kept.png"_qs), u"kept"_qs);
    }
}

TEST_F(PicturesTest, PictureFileNamesTakeOnlyDigitItemNumbers)
{
    Env.MenuImagePath = path(u"menu_img"_qs);
    EXPECT_EQ(menuPicturePath(u"1203"_qs), path(u"menu_img/1203.png"_qs));
    EXPECT_EQ(menuPicturePath(u"7"_qs, u"_s.png"_qs), path(u"menu_img/7_s.png"_qs));
    // The full-width digits are digits in Unicode, yet only 0 to 9 count; the trailing space is
    // not trimmed away either.
    for (const QString& number : {QString(), u"../1"_qs, u"12/34"_qs, u"-5"_qs, u"12 "_qs, u"１２"_qs, u"1.5"_qs}) {
        SCOPED_TRACE(number.toStdString());
        EXPECT_EQ(menuPicturePath(number), std::nullopt);
        EXPECT_TRUE(readLog().contains(u"refused item number \""_qs + number + u"\""_qs));
    }
}

TEST_F(PicturesTest, AnImageLabelShowsThePictureAtItsOwnSize)
{
    const QString file = makeWidePicture();
    QLabel label;
    label.resize(120, 90);
    ASSERT_TRUE(LoadPngPictureFit(file, &label));
    const QImage shown = label.pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(120, 90));
    // Column 90 of 120 maps to 750 of 1000, in the blue half, and row 80 of 90 to about 444 of
    // 500, below the strip.
    EXPECT_EQ(shown.pixelColor(90, 80), QColor(Qt::blue));

    RaisedError error;
    EXPECT_FALSE(LoadPngPicture(path(u"missing.png"_qs), &label, &error));
    EXPECT_EQ(error.number, 999u);
    // A failed load leaves the label with the picture it had.
    EXPECT_EQ(label.pixmap().size(), QSize(120, 90));
}
