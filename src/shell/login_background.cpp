#include "shell/login_background.h"

#include "foundation/paths.h"

#include <QFileInfo>
#include <QImageReader>

#include <mutex>
#include <utility>

namespace tn {

namespace {

struct DecodedBackground
{
    QString path;
    QImage image;
};

// Decoded in the form a pixmap keeps on screen, so showing it costs the window no conversion.
QImage decodeBackground(const QString& path)
{
    QImage image = readLoginPicture(path);
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

std::mutex& earlyMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::future<DecodedBackground>& earlyDecoding()
{
    static std::future<DecodedBackground> decoding;
    return decoding;
}

} // namespace

QImage readLoginPicture(const QString& path)
{
    // Read as its name says first: finding the format from the contents loads every picture
    // plugin, which the start then waits for.
    // The named reader is asked first whether the contents are its format at all: told the
    // format, a reader decodes whatever the file holds. Contents of another format (a skin made
    // by hand) are read by what they are.
    QImageReader named(path, QFileInfo(path).suffix().toLatin1());
    named.setAutoDetectImageFormat(false);
    if (named.canRead()) {
        if (QImage image = named.read(); !image.isNull())
            return image;
    }
    QImageReader byContents(path);
    byContents.setDecideFormatFromContent(true);
    return byContents.read();
}

QString loginBackgroundName()
{
    return QStringLiteral("0001c.gif");
}

void startLoginBackgroundEarly()
{
    const std::lock_guard lock(earlyMutex());
    if (earlyDecoding().valid())
        return;
    // The skin folder as the start-up will name it (programPath), looked up on the thread too.
    earlyDecoding() = std::async(std::launch::async, [folder = programFolder()] {
        DecodedBackground decoded;
        const QString path = resolveInFolder(resolveInFolder(folder, QStringLiteral("skin")), loginBackgroundName());
        if (QFileInfo(path).isFile()) {
            decoded.path = path;
            decoded.image = decodeBackground(path);
        }
        return decoded;
    });
}

std::future<QImage> readLoginBackground(const QString& path)
{
    std::future<DecodedBackground> early;
    {
        const std::lock_guard lock(earlyMutex());
        early = std::move(earlyDecoding());
    }
    if (!early.valid())
        return std::async(std::launch::async, [path] { return decodeBackground(path); });
    // Taken when the window first needs the picture; a skin found elsewhere is decoded then.
    return std::async(std::launch::deferred, [path, early = std::move(early)]() mutable {
        DecodedBackground decoded = early.get();
        return decoded.path == path ? std::move(decoded.image) : decodeBackground(path);
    });
}

} // namespace tn
