#pragma once

#include "foundation/raised_error.h"

#include <QString>

class QLabel;

namespace tn {

// Loads a picture file into an image label at the label's size, stretched on white (see
// pictures.h). The label keeps its picture when the file cannot be loaded.
bool LoadPngPicture(const QString& path, QLabel* img, RaisedError* error = nullptr);
bool LoadPngPictureFit(const QString& path, QLabel* img, RaisedError* error = nullptr);

// A window's skin picture: SkinPath + fileName (as "\\0106.gif") into the label when that file
// is a picture; otherwise the label keeps its built-in one. True when the skin was shown.
bool loadSkinPicture(QLabel* label, const QString& fileName);

} // namespace tn
