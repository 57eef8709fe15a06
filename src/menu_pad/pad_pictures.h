#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tn::pad {

// A menu photo fitted to a box (LoadPngPictureFit), kept by file, size and change time, so that
// turning tile pages back and forth decodes each photo once while a changed file is read again.
// A null image when the file is missing or no picture.
QImage fittedMenuPicture(const QString& path, QSize box);

// Forgets every kept picture.
void clearFittedMenuPictures();

} // namespace tn::pad
