#pragma once

// The menu pictures on the service: the upload of one item's picture, the existence checks and
// the downloads of the logo and every listed item's picture into the picture folder. File names
// come only from all-digit numbers (menuPicturePath) or are fixed ("logo.png").

#include "foundation/service/loaded.h"
#include "foundation/service/service_answer.h"

#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

namespace tn {
struct LoginValues;
class ShopSession;
}

namespace tn::catalogue {

enum class UploadOutcome
{
    Done,        // a 200 answer came back (the service's success word is not known)
    NothingSent, // no file to send, or a name that is not a number + ".png"
    Failed,      // refused, or it never reached the service
    Unknown,     // it went out and no status came back, or a 5xx: the picture may be stored
};

// POSTs the file at path as the part "file" named name to "/menuimag/index.php", with the
// shop's account of login; logged on "_WinHttp_3". Never repeated once sent.
UploadOutcome uploadPicture(const LoginValues& login, const QString& path, const QString& name);

// "/logoexistCheck.php" and "/menuexistCheck.php": whether the service has the picture, true
// when the answer came back holding "있음"; the reason when no answer came back, which says
// nothing of the picture.
// Asked with the login values given; *cancel ends the check at once.
Loaded<bool> LogoExistCheck(const LoginValues& login, int logoNumber, const std::atomic<bool>* cancel = nullptr);
Loaded<bool> MenuExistCheck(const LoginValues& login, int itemNumber, const std::atomic<bool>* cancel = nullptr);

// Downloads url into target; the old file is replaced only by a picture that came with status
// 200, and stays whole otherwise (the reason then). *cancel ends it at once.
Loaded<void> LoadURLMenuImage(const QString& url, const QString& target, const std::atomic<bool>* cancel = nullptr);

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

// The pictures the fetch of every picture looks for: the logo of the session's shop and the
// picture of every item of its 메뉴목록 whose category is in its 대분류목록, with the files they
// go to. Taken on the window's thread, so that the fetch itself reads nothing of the session.
struct PictureFetchPlan
{
    struct Item
    {
        QString number;
        QString category;
        QString title;
        QString target; // the local file
    };
    QString shop;       // the shop's number as stored; "" when it is no number (no logo then)
    QString logoTarget;
    QVector<Item> items;
    // How many pictures are looked for, the logo included.
    int total() const { return (shop.isEmpty() ? 0 : 1) + int(items.size()); }
};
PictureFetchPlan planServerPictures(const ShopSession& session);

// Fetches the pictures of the plan one after the other, each outcome on the main log, with the
// login values given (a copy the caller took), so that it may run off the window's thread;
// looked(n) is called once the n-th picture was looked for. A picture the service does not have
// is no failure; a check that did not come back is one. Setting *cancel (or refusing every
// transfer) ends it at once: what was fetched stays, and the picture it cut counts neither way.
PictureCounts fetchServerPictures(const LoginValues& login, const PictureFetchPlan& plan,
                                  const std::atomic<bool>* cancel = nullptr,
                                  const std::function<void(int looked)>& looked = {});

// Deletes the picture of an item on the service of login ("/menuimag/deletefile.php"); done
// when the service answered 200 with something that is no refusal (it names no success word).
WriteOutcome deleteServerPicture(const LoginValues& login, const QString& number);

// Removes the item's local "_s.png" and ".png" files.
void deleteLocalPictures(const QString& number);

} // namespace tn::catalogue
