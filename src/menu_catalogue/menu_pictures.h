#pragma once

// The menu pictures on the service: the upload of one item's picture, the existence checks and
// the downloads of the logo and every listed item's picture into the picture folder. File names
// come only from all-digit numbers (menuPicturePath) or are fixed ("logo.png").

#include "foundation/service/loaded.h"

#include <QString>

namespace tn::catalogue {

enum class UploadOutcome
{
    Done,        // a 200 answer came back (the service's success word is not known)
    NothingSent, // no file to send, or a name that is not a number + ".png"
    Failed,      // no answer, or a status other than 200
};

// POSTs the file at path as the part "file" named name to "/menuimag/index.php", with the
// shop's account; logged on "_WinHttp_3". Never repeated once sent.
UploadOutcome uploadPicture(const QString& path, const QString& name);

// "/logoexistCheck.php" and "/menuexistCheck.php": whether the service has the picture, true
// when the answer came back holding "있음"; the reason when no answer came back, which says
// nothing of the picture.
Loaded<bool> LogoExistCheck(int logoNumber);
Loaded<bool> MenuExistCheck(int itemNumber);

// Downloads url into target; the old file is replaced only by a picture that came with status
// 200, and stays whole otherwise (the reason then).
Loaded<void> LoadURLMenuImage(const QString& url, const QString& target);

// How many pictures went (up or down) and how many failed.
struct PictureCounts
{
    int done = 0;
    int failed = 0;
};

// What the owner is told when the pictures are done: "이미지 <n>개를 올렸습니다." (uploaded) or
// "이미지 <n>개를 불러왔습니다.", followed by "<m>개는 실패했습니다." when some failed.
QString uploadedPicturesText(const PictureCounts& counts);
QString loadedPicturesText(const PictureCounts& counts);

// The logo and the picture of every item of 메뉴목록 whose category is in 대분류목록, each
// outcome on the main log. A picture the service does not have is no failure; a check that did
// not come back is one.
PictureCounts loadServerPictures();

// Deletes the picture of an item on the service ("/menuimag/deletefile.php"); true when the
// service answered 200 with something that is no refusal (it names no success word).
bool deleteServerPicture(const QString& number);

// Removes the item's local "_s.png" and ".png" files.
void deleteLocalPictures(const QString& number);

} // namespace tn::catalogue
