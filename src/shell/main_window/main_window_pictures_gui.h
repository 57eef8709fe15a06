#pragma once

#include <QList>
#include <QPixmap>

namespace tn {

// The picture lists that come with the main window. Each picture is taken from the skin folder
// when a file of that name exists ("\ImgBtn3_12.png", "\imgGlobal_1.png"), otherwise drawn here,
// so every position the windows ask for is there in the built-in look.
//
// ImgBtn3 by 1-based position: 4 pressed tab, 6 tab / panel, 12 alarm on (a strip of three
// frames side by side), 13 alarm off, 14 refresh on, 15 refresh off, 18 and 20 service switch
// on, 19 and 21 off; the other positions are plain panels.
QList<QPixmap> builtInImgBtn3();

// imgGlobal 1 to 4: the grid check-box pictures (unticked, ticked, unticked grey, ticked grey).
QList<QPixmap> builtInImgGlobal();

// The top-button pictures of the skin: "\btnA01.gif" .. "\btnA06.gif" (normal), then
// "\btnB01.gif" .. "\btnB06.gif" (selected); a missing file is left out, so later pictures move up.
QList<QPixmap> readTopButtonSkin();

} // namespace tn
