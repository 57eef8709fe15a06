#include "menu_pad/pad_pictures.h"

#include "foundation/ui/pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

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

QString keyOf(const QString& path, QSize box)
{
    return path + QLatin1Char('|') + QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height());
}

// Runs decode(k) for k in [0, count) on this thread and on the threads of the shared pool,
// which stay from turn to turn (and so does each one's decoding image). A pool thread that
// starts after the work is gone touches nothing of it; the ones that took a picture are waited
// for before this returns.
void decodeSideBySide(size_t count, const std::function<void(size_t)>& decode)
{
    struct Turn
    {
        std::mutex mutex;
        std::condition_variable done;
        size_t next = 0;
        int working = 0;
        size_t count = 0;
        const std::function<void(size_t)>* decode = nullptr;
    };
    const auto turn = std::make_shared<Turn>();
    turn->count = count;
    turn->decode = &decode;
    const auto work = [](Turn& t) {
        std::unique_lock lock(t.mutex);
        ++t.working;
        while (t.next < t.count) {
            const size_t k = t.next++;
            lock.unlock();
            (*t.decode)(k);
            lock.lock();
        }
        if (--t.working == 0)
            t.done.notify_all();
    };
    const int helpers = std::min(int(count), QThreadPool::globalInstance()->maxThreadCount()) - 1;
    for (int h = 0; h < helpers; ++h)
        QThreadPool::globalInstance()->start([turn, work] { work(*turn); });
    work(*turn);
    std::unique_lock lock(turn->mutex);
    turn->done.wait(lock, [&] { return turn->working == 0; });
}

QImage decodeFitted(const QString& path, QSize box)
{
    thread_local QImage decoded;
    return LoadPngPictureFit(path, box, decoded);
}

} // namespace

QImage fittedMenuPicture(const QString& path, QSize box)
{
    return fittedMenuPictures({path}, box).front();
}

QList<QImage> fittedMenuPictures(const QStringList& paths, QSize box)
{
    // The cache is the window thread's: it is read and filled here, only the decoding (files
    // and images alone) runs on the helper threads.
    struct Wanted
    {
        qsizetype index;
        QFileInfo file;
    };
    QList<QImage> out(paths.size());
    std::vector<Wanted> missing;
    auto& pictures = kept();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QFileInfo file(paths[i]);
        if (!file.isFile())
            continue;
        const auto found = pictures.constFind(keyOf(paths[i], box));
        if (found != pictures.constEnd() && found->changed == file.lastModified() && found->bytes == file.size())
            out[i] = found->picture;
        else
            missing.push_back({i, file});
    }
    std::vector<QImage> decoded(missing.size());
    decodeSideBySide(missing.size(), [&](size_t k) { decoded[k] = decodeFitted(paths[missing[k].index], box); });
    for (size_t k = 0; k < missing.size(); ++k) {
        const Wanted& wanted = missing[k];
        out[wanted.index] = decoded[k];
        if (pictures.size() >= kMaxKept)
            pictures.clear();
        if (!decoded[k].isNull())
            pictures.insert(keyOf(paths[wanted.index], box), Kept {wanted.file.lastModified(), wanted.file.size(), decoded[k]});
    }
    return out;
}

void clearFittedMenuPictures()
{
    kept().clear();
}

} // namespace tn::pad
