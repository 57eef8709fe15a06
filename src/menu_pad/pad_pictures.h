#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tn::pad {

// A menu photo fitted to a box (LoadPngPictureFit), kept by file, size and change time, so that
// turning tile pages back and forth decodes each photo once while a changed file is read again.
// A null image when the file is missing or no picture.
QImage fittedMenuPicture(const QString& path, QSize box);
// The same for a page of photos: those not kept are decoded side by side on the machine's cores,
// so that a page turn waits for one decode rather than twenty in a row.
QList<QImage> fittedMenuPictures(const QStringList& paths, QSize box);

// Forgets every kept picture.
void clearFittedMenuPictures();

} // namespace tn::pad
