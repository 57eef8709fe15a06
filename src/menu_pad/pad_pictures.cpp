#include "menu_pad/pad_pictures.h"

#include "foundation/ui/pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace tn::pad {

namespace {

struct Kept
{
    QDateTime changed;
    qint64 bytes = 0;
    QImage picture;
};

// About 15 MB of tile photos; past that the cache starts again rather than grow with the menu.
constexpr qsizetype kMaxKept = 400;

QHash<QString, Kept>& kept()
{
    static QHash<QString, Kept> pictures;
    return pictures;
}

} // namespace

QImage fittedMenuPicture(const QString& path, QSize box)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString key = path + QLatin1Char('|') + QString::number(box.width()) + QLatin1Char('x')
        + QString::number(box.height());
    auto& pictures = kept();
    const auto found = pictures.constFind(key);
    if (found != pictures.constEnd() && found->changed == file.lastModified() && found->bytes == file.size())
        return found->picture;
    const QImage picture = LoadPngPictureFit(path, box);
    if (pictures.size() >= kMaxKept)
        pictures.clear();
    if (!picture.isNull())
        pictures.insert(key, Kept {file.lastModified(), file.size(), picture});
    return picture;
}

void clearFittedMenuPictures()
{
    kept().clear();
}

} // namespace tn::pad
