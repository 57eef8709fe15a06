#pragma once

#include <QImage>
#include <QString>

#include <future>

namespace tn {

// The login window's background is the largest picture of the program's first paint. Its
// decoding starts with the program, on a thread of its own, from the skin folder beside the
// program's file, while the application connects to the display; the login window takes it.

// The skin's name of the login background.
QString loginBackgroundName();

// Starts decoding the login background of the program found at /proc/self/exe. Called once, by
// the program's start, before anything else needs the picture.
void startLoginBackgroundEarly();

// The background at `path`, decoded: the early decoding when it read that very file, else a
// decoding of its own started now. Each call after the first decodes again.
std::future<QImage> readLoginBackground(const QString& path);

} // namespace tn
