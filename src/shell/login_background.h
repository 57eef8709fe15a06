#pragma once

#include <QImage>
#include <QString>

#include <future>

namespace tn {

// The login window's background is the largest picture of the program's first paint. Its
// decoding starts as soon as the application is made, on a thread of its own, from the skin
// folder beside the program, while the start-up reads its configuration and the windows are
// made; the login window takes it.

// A picture of the login window's skin, read as its name's suffix says (or, when that fails,
// as its contents say).
QImage readLoginPicture(const QString& path);

// The skin's name of the login background.
QString loginBackgroundName();

// Starts decoding the login background of the program's skin folder. Called once, by the
// program's start, once the application is made (an image read before would race the
// application's making for the list of plugin folders).
void startLoginBackgroundEarly();

// The background at `path`, decoded: the early decoding when it read that very file, else a
// decoding of its own started now. Each call after the first decodes again.
std::future<QImage> readLoginBackground(const QString& path);

} // namespace tn
