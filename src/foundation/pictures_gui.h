#pragma once

#include "foundation/raised_error.h"

#include <QString>

class QLabel;

namespace tn {

// Loads a picture file into an image label at the label's size, stretched on white (see
// pictures.h). The label keeps its picture when the file cannot be loaded.
bool LoadPngPicture(const QString& path, QLabel* img, RaisedError* error = nullptr);
bool LoadPngPictureFit(const QString& path, QLabel* img, RaisedError* error = nullptr);

} // namespace tn
