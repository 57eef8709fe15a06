#pragma once

#include <QByteArray>
#include <QString>

namespace tn {

// How the watch of a download stands after one round.
enum class DownloadMode : int
{
    Running = -1,    // the download program is still at work
    Complete = 0,    // the file is (at least) as large as announced
    SwitchRoad = 1,  // nothing arrived in time: take the transport's own road
    GivenUp = 2,     // no complete file within the limit
};

// The waits of the download. Tests shorten them; the program runs with these.
struct PatchLimits
{
    qint64 noDataMs = 15000;   // fewer than 10 bytes by then: the other road
    qint64 giveUpMs = 300000;  // no complete file by then: given up
    int roundMs = 500;         // one round of watching the growing file
    int programEndMs = 10000;  // how long a finished download program may take to end
    int pollMs = 250;          // between looks at the transport's road

    static PatchLimits& current();
};

// One round of watching the first road, from the size measured at the start of the round.
// programEnded says the download program had ended before that size was measured: the file
// grows no more, so a short one is given up at once (or, with nothing at all, the other road
// is taken) instead of after the limits.
DownloadMode watchRound(qint64 received, qint64 patchSize, qint64 elapsedMs, bool programEnded,
                        const PatchLimits& limits);

// Size and publisher signature of a downloaded installer. reason says why it was refused.
struct InstallerCheck
{
    bool ok = false;
    QString reason;
};
InstallerCheck checkInstaller(const QString& path, qint64 expectedSize, const QByteArray& signature,
                              const QString& publisherKeyBase64);

// What the patch database announced and the version that runs. The publisher signs, beside the
// installer, a manifest (file + ".manifest") naming the file, its version, size and SHA-256: a
// signed installer of an older version offered as a newer one is refused before it is started.
struct AnnouncedInstaller
{
    QString fileName;
    QString version;
    qint64 size = 0;
    QString runningVersion;
};
// Everything checkInstaller checks, and the manifest: signed by the publisher, naming this file
// with the announced version, a version newer than the running one, and this file's size and
// SHA-256. The file is read once for all of it.
InstallerCheck checkRelease(const QString& path, const AnnouncedInstaller& announced, const QByteArray& signature,
                            const QByteArray& manifest, const QString& publisherKeyBase64);

// What the download shows while it runs; the download window implements it.
class PatchProgress
{
public:
    virtual ~PatchProgress() = default;
    virtual void setTitle(const QString& text) = 0;
    virtual void setDetail(const QString& text) = 0;
    virtual void setProgress(qint64 value, qint64 maximum) = 0;
    // True once the window was closed or the program is ending: the download stops quietly.
    virtual bool stopped() const = 0;
};

// The whole download of Patch.PatchFile: the download program first, the transport's own GET
// when nothing arrives in time, the check, the records, the installer's start and the end of
// the program. A failed download records "Failure" and says so; a refused installer records
// nothing and is never started. The patch history's rows are those of the shop storeName.
void VLM_program_patch(PatchProgress& ui, const QString& storeName);

// "https://" + [Patch] DownloadServer + "/cc/" + Patch.PatchFile; "" without a server.
QString patchDownloadAddress();

// Deletes all but the last (by name) of the program folder's files matching pattern.
bool 패치_파일_삭제(const QString& pattern);

// The download program ("/usr/bin/wget"); tests may name another (or a missing) one.
QString downloadProgram();
void setDownloadProgramForTest(const QString& program);

} // namespace tn
