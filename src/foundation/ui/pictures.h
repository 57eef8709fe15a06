#pragma once

#include "foundation/raised_error.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace tn {

// A skin picture by the name the system gives it ("01001.jpg", "\\0106.gif"), "" when the skin
// lacks it (or no skin folder is set): the window then keeps its built-in look.
QString skinPicturePath(const QString& name);

// Error numbers of the picture routines.
inline constexpr quint32 kPictureLoadError = 999;
inline constexpr quint32 kPicSaveInvalidCall = 5;
inline constexpr quint32 kPicSaveFileError = 0x80044850;
inline constexpr quint32 kPicSaveEncoderError = 0x80044858;

// Loads a picture file (PNG, JPEG, GIF, ...) stretched over a box of the given size in pixels
// on a white background; the aspect ratio is not kept. A width or height of -1 takes the
// picture's own size. A file that is not a picture gives a null image and error 999.
QImage LoadPngPictureFit(const QString& path, QSize box, RaisedError* error = nullptr);
// The same, the file decoded into decoded: a caller fitting many photos of one size keeps one
// such image, whose memory is then used again rather than asked of the system for each photo.
QImage LoadPngPictureFit(const QString& path, QSize box, QImage& decoded);

// The same for a box measured in twips (converted with the screen's twips per pixel).
QImage LoadPngPicture(const QString& path, QSizeF boxTwips, RaisedError* error = nullptr);

// Writes pictures as GIF, JPEG or PNG, replacing an existing file.
class picSave
{
public:
    enum Format : int {
        Gif = 0,
        Jpeg = 1,
        Png = 2,
    };

    // quality 1 to 100 is required for every format; it is used by JPEG only. Nothing is
    // written when the arguments are wrong or the format cannot be written (GIF here).
    bool SavePictureFile(const QImage& pic, const QString& path, int format, int quality,
                         RaisedError* error = nullptr) const;
};

// The picture folder MenuImagePath (the program folder's "menu_img" before it is set).
QString menuPictureFolder();

// The local file of an item's picture: MenuImagePath + "/" + item number + suffix (".png",
// "_s.png"). The number comes from the service, so anything but digits is refused and logged.
std::optional<QString> menuPicturePath(const QString& itemNumber, const QString& suffix = QStringLiteral(".png"));

} // namespace tn
