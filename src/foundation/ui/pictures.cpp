/*
 * Loads picture files fitted to a box, writes images to files, and works out where skin and menu
 * pictures lie. The loaders all end in fitPicture(), which decodes the file, then paints it over a
 * white canvas. Failures to load or save come back as a null image or false, with details in the
 * caller's RaisedError when one was passed.
 */
#include "foundation/ui/pictures.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/settings/app_state.h"
#include "foundation/text/text_helpers.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace tn {

namespace {

const QString kLoadSource = QStringLiteral("GDI+ Module");
const QString kSaveSource = QStringLiteral("picSave");

// Returns false in every case, so a caller that reports by bool can fill the error and leave in
// one statement.
bool fail(RaisedError* error, quint32 number, const QString& source, const QString& description)
{
    if (error)
        *error = RaisedError {number, source, description};
    return false;
}

QImage fitPicture(const QString& path, QSize box, RaisedError* error, QImage& decoded)
{
    QImageReader reader(resolvePath(path));
    // An image of the same size and format is read into where it stands.
    if (!reader.read(&decoded))
        decoded = QImage();
    const QImage& picture = decoded;
    if (picture.isNull()) {
        fail(error, kPictureLoadError, kLoadSource, QStringLiteral("Error loading picture ") + path);
        return {};
    }
    // One side of -1 is enough to drop the whole box: 200 by -1 on a 640 by 480 picture gives 640
    // by 480, not a width of 200.
    if (box.width() == -1 || box.height() == -1)
        box = picture.size();
    if (box.width() <= 0 || box.height() <= 0) {
        fail(error, kPictureLoadError, kLoadSource, QStringLiteral("Error loading picture ") + path);
        return {};
    }
    QImage canvas(box, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the picture's transparent parts let this white
    // show through.
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), box), picture);
    painter.end();
    return canvas;
}

} // namespace

QString skinPicturePath(const QString& name)
{
    if (Env.SkinPath.isEmpty())
        return {};
    const QString path = resolveInFolder(Env.SkinPath, name);
    return QFileInfo(path).isFile() ? path : QString();
}

QImage LoadPngPictureFit(const QString& path, QSize box, RaisedError* error)
{
    QImage decoded;
    return fitPicture(path, box, error, decoded);
}

// Takes no RaisedError, so the caller learns of a failure from the null result. After a refused
// box, decoded still holds the picture.
QImage LoadPngPictureFit(const QString& path, QSize box, QImage& decoded)
{
    return fitPicture(path, box, nullptr, decoded);
}

QImage LoadPngPicture(const QString& path, QSizeF boxTwips, RaisedError* error)
{
    // -1 passes through unconverted, since it asks for the picture's own size; divided by 15 it
    // would round to 0, which fitPicture() refuses. At 15 twips a pixel, 1500 twips become 100
    // pixels.
    const auto toPixels = [](double twips, double perPixel) {
        return twips == -1 ? -1 : static_cast<int>(std::lround(twips / perPixel));
    };
    return LoadPngPictureFit(path,
                             QSize(toPixels(boxTwips.width(), Env.TwipsPerPixelX),
                                   toPixels(boxTwips.height(), Env.TwipsPerPixelY)),
                             error);
}

bool picSave::SavePictureFile(const QImage& pic, const QString& path, int format, int quality,
                              RaisedError* error) const
{
    // The format is also the index into kinds below, so its range has to be checked first.
    if (pic.isNull() || format < Gif || format > Png || quality < 1 || quality > 100)
        return fail(error, kPicSaveInvalidCall, kSaveSource, kInvalidProcedureCall);

    static const QByteArray kinds[] = {"gif", "jpeg", "png"};
    const QByteArray kind = kinds[format];
    // Qt has no GIF encoder. Decide before the file is touched, so an existing picture stays.
    if (!QImageWriter::supportedImageFormats().contains(kind))
        return fail(error, kPicSaveEncoderError, kSaveSource,
                    QStringLiteral("GdipSaveImageToStream error ")
                        + QString::number(static_cast<int>(QImageWriter::UnsupportedFormatError)));

    // Written beside the target and renamed over it when complete: the menu editor uploads the
    // file right after the call returns.
    QSaveFile file(resolvePath(path));
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, kPicSaveFileError, kSaveSource,
                    QStringLiteral("SHCreateStreamOnFile error ") + QString::number(static_cast<int>(file.error())));
    QImageWriter writer(&file, kind);
    if (format == Jpeg)
        writer.setQuality(quality);
    if (!writer.write(pic)) {
        // Gives up the half-written temporary file; an existing picture at path stays as it was.
        file.cancelWriting();
        return fail(error, kPicSaveEncoderError, kSaveSource,
                    QStringLiteral("GdipSaveImageToStream error ") + QString::number(static_cast<int>(writer.error())));
    }
    // Only here does the new picture take the target's name, so an error at this last step still
    // counts as a failed save.
    if (!file.commit())
        return fail(error, kPicSaveFileError, kSaveSource,
                    QStringLiteral("SHCreateStreamOnFile error ") + QString::number(static_cast<int>(file.error())));
    return true;
}

QString menuPictureFolder()
{
    return Env.MenuImagePath.isEmpty() ? programPath(QStringLiteral("menu_img")) : Env.MenuImagePath;
}

// The number becomes part of a file name, and digits hold no separator or dot that could change
// the folder: 1024 with .png gives 1024.png. Callers have to handle nullopt.
std::optional<QString> menuPicturePath(const QString& itemNumber, const QString& suffix)
{
    if (!isAllDigits(itemNumber)) {
        MsgLog(QStringLiteral("menuPicturePath() ... refused item number \"") + itemNumber
               + QStringLiteral("\" for a picture file name"));
        return std::nullopt;
    }
    return resolveInFolder(menuPictureFolder(), itemNumber + suffix);
}

} // namespace tn
