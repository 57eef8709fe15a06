/*
 * Puts picture files into labels, touching a label only once a picture has been loaded, so a
 * failure leaves what it showed.
 */
#include "foundation/ui/pictures_gui.h"

#include "foundation/ui/pictures.h"


#include <QLabel>
#include <QPixmap>

namespace tn {

bool LoadPngPictureFit(const QString& path, QLabel* img, RaisedError* error)
{
    if (!img)
        return false;
    const QImage picture = LoadPngPictureFit(path, img->size(), error);
    if (picture.isNull())
        return false;
    img->setPixmap(QPixmap::fromImage(picture));
    return true;
}

// The label already measures in pixels, so both loaders take its size as it is.
bool LoadPngPicture(const QString& path, QLabel* img, RaisedError* error)
{
    return LoadPngPictureFit(path, img, error);
}

bool loadSkinPicture(QLabel* label, const QString& fileName)
{
    // A null label is turned into an empty path, so one test covers it and a missing skin.
    const QString file = label ? skinPicturePath(fileName) : QString();
    if (file.isEmpty())
        return false;
    const QPixmap picture(file);
    // The path names an existing file, but that file may still not decode.
    if (picture.isNull())
        return false;
    label->setPixmap(picture);
    return true;
}

} // namespace tn
