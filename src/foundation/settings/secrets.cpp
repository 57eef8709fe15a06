/*
 * Seals short texts with libsodium's secretbox under a per-user key file and opens them again.
 * Both directions get the key from loadOrCreateKey, which also initialises libsodium and creates a
 * key only when the file is missing. A sealed text carries its own nonce and authentication tag
 * behind the marker, so opening it takes just the text and the same key. Readers of stored values
 * use the marker to tell sealed texts from plain ones, which they return unchanged.
 */
#include "foundation/settings/secrets.h"

#include "foundation/log.h"
#include "foundation/settings/cfg_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tn {

namespace {

constexpr auto kKeyBytes = crypto_secretbox_KEYBYTES;
constexpr auto kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

bool sodiumReady()
{
    // sodium_init() returns 0 the first time, 1 when already initialised and -1 on failure, so
    // both successes pass. The static keeps the first answer, a failure included, for the life of
    // the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The failures are kept apart because only Missing may lead to a new key: replacing an existing
// file would make everything sealed with its key impossible to open.
enum class KeyRead
{
    Read,
    Missing,
    Unreadable,
    WrongLength,
};

KeyRead readKey(const QByteArray& path, QByteArray* key, qint64* size)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? KeyRead::Missing : KeyRead::Unreadable;
    // One byte more than a key is asked for, so a file that is too long shows as 33 bytes read
    // instead of passing for a 32-byte key.
    QByteArray bytes(kKeyBytes + 1, '\0');
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    struct stat info {};
    const bool statOk = ::fstat(fd, &info) == 0;
    // A key file someone widened is narrowed again: only its owner may read it.
    if (statOk && (info.st_mode & 077) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    *size = statOk ? qint64(info.st_size) : qint64(got);
    if (got != ssize_t(kKeyBytes))
        return KeyRead::WrongLength;
    bytes.truncate(kKeyBytes);
    *key = bytes;
    return KeyRead::Read;
}

// Writes a fresh key under a temporary name and links it into place, so the key file is either
// absent or whole: a crash half-way leaves only the temporary file. link() never replaces a key
// that another program made meanwhile (and may already have sealed with); the loser reads it.
bool createKey(const QString& filePath, QByteArray* key)
{
    const QByteArray path = QFile::encodeName(filePath);
    QDir().mkpath(QFileInfo(filePath).path());
    QByteArray fresh(kKeyBytes, '\0');
    randombytes_buf(fresh.data(), size_t(fresh.size()));
    QByteArray suffix(8, '\0');
    randombytes_buf(suffix.data(), size_t(suffix.size()));
    // The random suffix, together with O_EXCL below, keeps two programs that create the key at the
    // same moment from writing into one temporary file.
    const QByteArray temporary = path + ".tmp-" + suffix.toHex();
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, fresh.constData(), size_t(fresh.size())) == ssize_t(fresh.size());
    // The bytes are flushed to disk before link() gives them their final name, so the key's name
    // does not appear ahead of its content.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    const bool placed = written && synced && ::link(temporary.constData(), path.constData()) == 0;
    // errno is saved at once because unlink() may overwrite it. It is consulted only when written
    // and synced hold, that is, when link() really ran and set it.
    const int placeError = errno;
    ::unlink(temporary.constData());
    if (!placed) {
        sodium_memzero(fresh.data(), size_t(fresh.size()));
        qint64 size = 0;
        // EEXIST means another program placed its key first, so that key is read and used. After
        // any other failure no key is returned.
        return written && synced && placeError == EEXIST && readKey(path, key, &size) == KeyRead::Read;
    }
    *key = fresh;
    // After the assignment both arrays share one buffer. The non-const data() detaches fresh, so
    // the zeroing cannot reach the key handed to the caller.
    sodium_memzero(fresh.data(), size_t(fresh.size()));
    return true;
}

// The user's key, created with mode 0600 the first time it is needed.
bool loadOrCreateKey(QByteArray* key)
{
    // libsodium has to be initialised before random bytes are drawn or a cipher is called. Sealing
    // and opening both come through here first, which keeps that order.
    if (!sodiumReady())
        return false;
    const QString filePath = secretKeyFilePath();
    qint64 size = 0;
    switch (readKey(QFile::encodeName(filePath), key, &size)) {
    case KeyRead::Read:
        return true;
    case KeyRead::WrongLength:
        // Never replaced: it may be a damaged key that the user can still restore.
        MsgLog(QStringLiteral("키 파일을 쓸 수 없습니다 (") + QString::number(size) + QStringLiteral("바이트, ")
               + QString::number(kKeyBytes) + QStringLiteral("바이트여야 함): ") + filePath);
        return false;
    case KeyRead::Unreadable:
        MsgLog(QStringLiteral("키 파일을 읽을 수 없습니다: ") + filePath);
        return false;
    case KeyRead::Missing:
        break;
    }
    return createKey(filePath, key);
}

} // namespace

QString secretKeyFilePath()
{
    // Next to the per-user store's files, so it follows the same user and the same folder.
    const QSettings locator(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("TnHall"),
                            QStringLiteral("secret"));
    // The QSettings object only supplies the folder; no value is set through it. An INI file
    // ".../TnHall/secret.ini" gives ".../TnHall/secret.key".
    return QFileInfo(locator.fileName()).absolutePath() + QStringLiteral("/secret.key");
}

bool isProtected(const QString& text)
{
    return text.startsWith(QLatin1String(kProtectedMarker));
}

bool keepMemoryFromDumps()
{
    return prctl(PR_SET_DUMPABLE, 0L, 0L, 0L, 0L) == 0;
}

void wipeSecret(QString& text)
{
    // isDetached() must be asked before data(): on a shared text data() would make a private copy,
    // and the zeroing would hit that copy. capacity() counts characters, hence the factor for
    // bytes.
    if (text.isDetached() && text.capacity() > 0)
        sodium_memzero(text.data(), size_t(text.capacity()) * sizeof(QChar));
    text = QString();
}

void wipeSecret(QByteArray& bytes)
{
    if (bytes.isDetached() && bytes.capacity() > 0)
        sodium_memzero(bytes.data(), size_t(bytes.capacity()));
    bytes = QByteArray();
}

QString protectSecret(const QString& secret)
{
    if (secret.isEmpty())
        return {};
    QByteArray key;
    if (!loadOrCreateKey(&key)) {
        MsgLog(QStringLiteral("protectSecret() ... 키 파일을 만들거나 읽을 수 없습니다: ") + secretKeyFilePath());
        return {};
    }
    QByteArray plain = secret.toUtf8();
    // Layout: 24 bytes of nonce, 16 of tag, then as many as the plain text has. A 5-byte secret
    // makes 45 bytes, which is 60 base64 characters after the marker.
    QByteArray sealed(qsizetype(kNonceBytes + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under one key, so each call draws a new one. The same secret
    // therefore gives a different text every time, and protected texts cannot be compared for
    // equality.
    randombytes_buf(nonce, kNonceBytes);
    crypto_secretbox_easy(nonce + kNonceBytes, reinterpret_cast<const unsigned char*>(plain.constData()),
                          quint64(plain.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    wipeSecret(plain);
    return QLatin1String(kProtectedMarker) + QString::fromLatin1(sealed.toBase64(kBase64));
}

std::optional<QString> unprotectSecret(const QString& protectedText)
{
    if (!isProtected(protectedText))
        return std::nullopt;
    // sizeof counts the marker's closing NUL, hence the - 1: 7 characters are skipped. With the
    // abort flag a foreign character makes decoding fail instead of being passed over.
    const auto decoded = QByteArray::fromBase64Encoding(
        protectedText.mid(qsizetype(sizeof(kProtectedMarker) - 1)).toLatin1(),
        kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    // Fewer than 40 bytes would make the size of plain below negative. Exactly 40 is a sealed
    // empty text.
    if (!decoded || decoded.decoded.size() < qsizetype(kNonceBytes + crypto_secretbox_MACBYTES))
        return std::nullopt;
    QByteArray key;
    if (!loadOrCreateKey(&key))
        return std::nullopt;
    const QByteArray& sealed = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray plain(sealed.size() - qsizetype(kNonceBytes + crypto_secretbox_MACBYTES), '\0');
    // The length passed covers tag and ciphertext, without the nonce. The tag is verified first,
    // so a wrong key or a changed byte gives a nonzero result and no text.
    const int result = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(plain.data()), nonce + kNonceBytes,
        quint64(sealed.size()) - kNonceBytes, nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    if (result != 0)
        return std::nullopt;
    const QString secret = QString::fromUtf8(plain);
    wipeSecret(plain);
    return secret;
}

QString revealStoredSecret(const QString& stored)
{
    if (!isProtected(stored))
        return stored;
    return unprotectSecret(stored).value_or(QString());
}

QString readProtectedSetting(const QString& section, const QString& key)
{
    const QString stored = gCfg.ReadValue(section, key, QString());
    if (stored.isEmpty())
        return {};
    // A plain value still works, but each read logs a reminder. The message names section and key,
    // never the value.
    if (!isProtected(stored)) {
        MsgLog(QStringLiteral("설정 [") + section + QStringLiteral("] ") + key
               + QStringLiteral(" ... 보호되지 않은 값입니다. tnhall-protect로 바꾸어 주십시오."));
        return stored;
    }
    const std::optional<QString> secret = unprotectSecret(stored);
    if (!secret) {
        MsgLog(QStringLiteral("설정 [") + section + QStringLiteral("] ") + key
               + QStringLiteral(" ... 이 사용자의 키로 풀 수 없습니다."));
        return {};
    }
    return *secret;
}

} // namespace tn
