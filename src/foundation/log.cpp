#include "foundation/guarded_wait.h"
#include "foundation/log.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/sorting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <sys/resource.h>

namespace tn {

// A line that cannot be written is lost; the caller goes on at once, and the user is told by one
// box per folder that the window's thread shows when it next serves its events.
namespace {
int g_debugLevel = 0;

// The files and folders whose failure was told already (once per run each). Work off the
// window's thread logs too.
struct Warned
{
    std::mutex guard;
    QSet<QString> files;
    QSet<QString> folders;
    QSet<QString> failed; // files whose last write failed: their last line may be cut short
};

Warned& warned()
{
    static Warned state;
    return state;
}

const QString kSeriousSentence = QStringLiteral(
    "이 메시지는 시스템에 심각한 영향을 미칠 수 있는 상황을\r\n검출했을 때 출력됩니다.");

QString memorySuffix()
{
    qint64 availablePhysical = 0;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = meminfo.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (line.startsWith("MemAvailable:"))
                availablePhysical = line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    rlimit limit {};
    qint64 availableVirtual = availablePhysical;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        availableVirtual = qint64(limit.rlim_cur);
    return QStringLiteral(" ") + QString::number(availablePhysical / 1048576) + QStringLiteral("/")
        + QString::number(availableVirtual / 1048576);
}

QString timePrefix(const QDateTime& now)
{
    return QStringLiteral("[") + now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(".")
        + now.toString(QStringLiteral("zzz"));
}

// A critical box that holds up nothing, from any thread: the call returns at once, and the
// window's thread shows the box when it next serves its events and no press is on its way (at
// once without an application).
void notify(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        MsgBox::show(text, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    postAfterPress(app, [text] { MsgBox::show(text, MsgButtons::Ok, MsgIcon::Critical); });
}

// Appends a line without telling anyone when it cannot: the report of a file that failed.
void appendQuietly(const QString& path, const QString& line)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.write((line + QStringLiteral("\r\n")).toUtf8());
}

const QString kDiskFull = QStringLiteral("디스크 공간이 부족합니다");

// A write failed for want of room: the system said so, or the folder's disk has (almost) none left.
bool diskFull(int cause, const QString& folder)
{
    if (cause == ENOSPC)
        return true;
    const QStorageInfo storage(folder);
    constexpr qint64 kNoRoom = 1024 * 1024;
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < kNoRoom;
}

// What goes before the next line of a file whose last write failed: a line break when that write
// left a line cut short, so that the next line starts on a line of its own.
QByteArray freshLineBreak(const QString& path)
{
    {
        Warned& state = warned();
        const std::lock_guard<std::mutex> lock(state.guard);
        if (!state.failed.remove(path))
            return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return {};
    return file.read(1) == "\n" ? QByteArray() : QByteArrayLiteral("\r\n");
}

// The first failure of each file is logged where it can be: on the error output, and in the
// main log when that is another file still written. The user is told once per folder, by a
// box that holds up nothing: a folder that cannot be written fails every file in it, and the
// board and the history preparation must go on meanwhile.
void warnOnce(const QString& path, const QFile& file, const QString& reportName)
{
    // Read before anything else can change it: the file's own error string does not always name
    // the cause ("알 수 없는 오류" after a failed flush).
    const int cause = errno;
    const QString folder = QFileInfo(path).absolutePath();
    bool firstOfFolder = false;
    {
        Warned& state = warned();
        const std::lock_guard<std::mutex> lock(state.guard);
        state.failed.insert(path);
        if (state.files.contains(path))
            return;
        state.files.insert(path);
        firstOfFolder = !state.folders.contains(folder);
        state.folders.insert(folder);
    }
    const QString report = QStringLiteral("e)") + reportName + QStringLiteral("[0](") + QString::number(int(file.error()))
        + QStringLiteral(")") + (diskFull(cause, folder) ? kDiskFull : file.errorString());
    std::fprintf(stderr, "%s: %s\n", report.toLocal8Bit().constData(), QFile::encodeName(path).constData());
    const QString mainLog = logFilePath(QString());
    if (QFileInfo(mainLog).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
        appendQuietly(mainLog, timePrefix(Clock::now()) + QStringLiteral("]") + report + QStringLiteral(": ") + path);
    if (!firstOfFolder)
        return;
    // A program folder that cannot be written (read-only, another user's) stays so: the user is
    // told what to mend, not the report.
    if (folder == QFileInfo(programFolder()).absoluteFilePath() && !programFolderWritable()) {
        notify(unwritableProgramFolderText());
        return;
    }
    notify(report + QStringLiteral("\r\n") + QStringLiteral("로그를 기록할 수 없는 폴더: ") + folder + QStringLiteral("\r\n")
           + kSeriousSentence);
}

// Opens a log file for appending; on failure tells it once (warnOnce).
bool openForAppend(QFile& file, const QString& reportName)
{
    // Logs hold guests' phones and names: a new file is created readable by the user only
    // (the mode is given to the create call itself, so no other user can open it in between).
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    warnOnce(file.fileName(), file, reportName);
    return false;
}

// Appends one line; on failure tells it once (warnOnce).
bool appendLine(const QString& path, const QString& line, const QString& reportName)
{
    QFile file(path);
    if (!openForAppend(file, reportName))
        return false;
    QByteArray bytes = freshLineBreak(path) + line.toUtf8();
    bytes.append("\r\n");
    // The bytes reach the disk only at the flush: a full disk fails there, not in write().
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        warnOnce(path, file, reportName);
    file.close();
    return written;
}
} // namespace

QString logFilePath(const QString& channel)
{
    return QDir(programFolder()).filePath(Clock::now().toString(QStringLiteral("yyMMdd")) + channel
                                          + QStringLiteral(".log"));
}

void MsgLog(const QString& text, const QString& channel, bool withMem)
{
    try {
        MsgDebug2(text, channel, withMem);
    } catch (...) {
        // Logging never ends the procedure that logs.
    }
}

void MsgDebug2(const QString& text, const QString& channel, bool withMem)
{
    const QDateTime now = Clock::now();
    QString line = timePrefix(now);
    if (withMem)
        line += memorySuffix();
    line += QStringLiteral("]") + text;
    appendLine(logFilePath(channel), line, QStringLiteral("MsgDebug2"));
}

StreamedLogLine::StreamedLogLine(const QString& head, const QString& channel)
    : m_file(logFilePath(channel))
{
    m_open = openForAppend(m_file, QStringLiteral("MsgDebug2"));
    if (m_open)
        append(freshLineBreak(m_file.fileName()));
    append((timePrefix(Clock::now()) + QStringLiteral("]") + head).toUtf8());
}

StreamedLogLine::~StreamedLogLine()
{
    finish();
}

void StreamedLogLine::append(QByteArrayView utf8)
{
    if (m_open && m_file.write(utf8.data(), utf8.size()) != utf8.size()) {
        warnOnce(m_file.fileName(), m_file, QStringLiteral("MsgDebug2"));
        m_open = false;
    }
}

void StreamedLogLine::finish()
{
    if (!m_open)
        return;
    append("\r\n");
    if (m_open && !m_file.flush())
        warnOnce(m_file.fileName(), m_file, QStringLiteral("MsgDebug2"));
    m_file.close();
    m_open = false;
}

bool MsgFileMS(const QString& text, const QString& fileName)
{
    const QDateTime now = Clock::now();
    const QString path = fileName.isEmpty() ? logFilePath(QString()) : fileName;
    return appendLine(path, timePrefix(now) + QStringLiteral("] ") + text, QStringLiteral("MsgFileMS"));
}

void MsgDebug(const QString& text, const QString& channel, bool withMem)
{
    if (g_debugLevel <= 0)
        return;
    QString prefix = timePrefix(Clock::now());
    if (withMem)
        prefix += memorySuffix().mid(1);
    prefix += QStringLiteral("]");
    switch (g_debugLevel) {
    case 1:
        appendLine(logFilePath(channel), text, QStringLiteral("MsgDebug2"));
        break;
    case 2:
        MsgBox::show(prefix + text);
        break;
    case 4:
        appendLine(logFilePath(channel), prefix + text, QStringLiteral("MsgDebug2"));
        break;
    default:
        break;
    }
}

int debugLevel()
{
    return g_debugLevel;
}

void setDebugLevel(int level)
{
    g_debugLevel = level;
}

namespace {
// Whether a file name fits a pattern of "?" (exactly one character) and "*" (any run of them),
// as the folder's name filters read one: without regard to case.
bool fitsPattern(QStringView name, QStringView pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype starAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            starAt = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (star >= 0) {
            p = star + 1;
            n = ++starAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool deleteAllButNewest(const QDir& dir, const QStringList& files, const QString& pattern)
{
    constexpr int kKeep = 21;
    QStringList names;
    for (const QString& name : files) {
        if (fitsPattern(name, pattern))
            names.append(name);
    }
    if (names.size() <= kKeep)
        return true;
    QuickSortStr(names, -2, -2); // binary order: names start with yyMMdd, oldest first
    const int toDelete = int(names.size()) - kKeep;
    for (int i = 0; i < toDelete; ++i) {
        const QString path = dir.filePath(names.at(i));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (!QFile::remove(path)) {
            logError(QStringLiteral("lib_misc"), QStringLiteral("로그_파일_삭제"), 0, 70,
                     QStringLiteral("Permission denied: ") + path);
            return false;
        }
    }
    return true;
}
} // namespace

bool 로그_파일_삭제(const QString& pattern)
{
    return 로그_파일_삭제(QStringList {pattern});
}

bool 로그_파일_삭제(const QStringList& patterns)
{
    const QDir dir(programFolder());
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    bool all = true;
    for (const QString& pattern : patterns)
        all = deleteAllButNewest(dir, files, pattern) && all;
    return all;
}

void resetLogWarningsForTest()
{
    Warned& state = warned();
    const std::lock_guard<std::mutex> lock(state.guard);
    state.files.clear();
    state.folders.clear();
    state.failed.clear();
}

} // namespace tn
