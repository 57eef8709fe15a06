/*
 * Fetches the installer announced in Patch into the program folder, checks it and starts it.
 * VLM_program_patch runs the external download program and polls the size of the target file, with
 * watchRound deciding each round; when practically no data arrives, the built-in HTTP transport
 * fetches the same address instead. A complete file must pass checkRelease before the result is
 * recorded, the installer started and the program ended. The Patch values must be filled
 * beforehand and stay unchanged throughout, since the address, the target path, the progress and
 * the checks all use them.
 */
#include "shell/patch/patch_download.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/file_helpers.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/process/launcher.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/sorting.h"
#include "foundation/tables/shared_loaders.h"
#include "shell/patch/auto_upgrade.h"
#include "shell/program_end.h"
#include "shell/upgrade_recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <sodium.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace tn {

namespace {

const QString kWget = QStringLiteral("wget");

QString& downloadProgramOverride()
{
    static QString program;
    return program;
}

// The download program names its file after the last part of the address, which is also
// Patch.PatchFile; the two must agree or the size polling would watch the wrong file.
QString targetPath()
{
    return QDir(programFolder()).filePath(Patch.PatchFile);
}

qint64 elapsedSince(int32_t start)
{
    return qint64(elapsedTicks(start, GetTickCountEx()));
}

// Ends the downloads this program started earlier: three looks with nothing found, a short
// pause between them.
void endLeftoverDownloads()
{
    // Finds need not be consecutive misses: the count is not reset after a kill, and each look
    // ends at most one process. With nothing running, this takes three looks and two pauses, about
    // 500 ms.
    int quietLooks = 0;
    while (true) {
        if (const qint64 pid = IsProcessExist(kWget))
            KillProcessById(pid);
        else
            ++quietLooks;
        if (quietLooks > 2)
            return;
        PauseMs(250);
    }
}

// The current file name of gUtil is shared, so it is restored after the write.
void writeIni(const QString& file, const QString& section, const QString& key, const QString& value)
{
    const QString kept = gUtil.FileName();
    gUtil.setFileName(programPath(file));
    gUtil.WriteValue(section, key, value);
    gUtil.setFileName(kept);
}

// These are stages and not measured bytes: 10 is shown at the start of the transfer and 50, 65 and
// 100 in a row once it has ended.
void showPercent(PatchProgress& ui, int percent)
{
    ui.setDetail(QString::number(percent) + QStringLiteral("% ... XmlHttp 다운로드"));
    ui.setProgress(percent, 100);
}

// The transport's own road: a GET of the same address into the target file on a worker
// thread, while the window stays live. False when it did not end within the limit.
bool fetchWithTransport(PatchProgress& ui, const QString& address, const PatchLimits& limits)
{
    ui.setTitle(QStringLiteral("패치 파일 다운로드 중 (XmlHttp) ..."));
    std::atomic<bool> cancel {false};
    std::atomic<bool> done {false};
    HttpResult result;
    const QString target = targetPath();
    // The worker uses locals of this function by reference, so every way out must pass the join
    // below. It sets done after result, so the result is complete once done is seen.
    std::thread worker([&] {
        result = httpFetchToFile(address, target, &cancel);
        done = true;
    });
    showPercent(ui, 10);
    const int32_t start = GetTickCountEx();
    bool inTime = true;
    while (!done) {
        // Running out of time and a stop by the user are treated alike here; the caller asks
        // ui.stopped() again to tell them apart.
        if (elapsedSince(start) > limits.giveUpMs || ui.stopped()) {
            inTime = false;
            break;
        }
        PauseMsTakingInput(limits.pollMs);
    }
    // Asks a transfer that is still running to end, so the join does not wait for the whole file.
    // After a normal end it has no effect.
    cancel = true;
    worker.join();
    if (!inTime)
        return false;
    // A failed transfer is only logged and the function still returns true, which means "ended in
    // time" and not "delivered". Whether the file is usable is decided by checkRelease.
    if (!result.answered)
        MsgLog(QStringLiteral("VLM_program_patch() ... XmlHttp 다운로드 실패: ") + result.errorText);
    showPercent(ui, 50);
    showPercent(ui, 65);
    showPercent(ui, 100);
    return true;
}

// A small file beside the installer (its signature, its manifest); empty when not served.
QByteArray fetchSmallFile(const QString& address)
{
    HttpRequest request;
    request.url = address;
    const HttpResult answer = httpPerform(request, "GET");
    // Requiring status 200 keeps the body of an error page from being taken for a signature or a
    // manifest. The empty result is refused later by the checks.
    return answer.answered && answer.status == 200 ? answer.body : QByteArray();
}

void startInstaller(const QString& target)
{
    // A freshly downloaded file normally has no execute permission, so it is added to whatever the
    // file already has.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    QStringList arguments;
    if (Env.NoForceUpgrade) {
        MsgDebug2(target + QStringLiteral(" 테스트용 실행 !!!"));
    } else {
        MsgDebug2(target + QStringLiteral(" 실행 !!!"));
        arguments << QStringLiteral("/a");
    }
    // The upgrade takes the folder's install lock before the installer is even unpacked and hands
    // it over, so that a start meanwhile waits for the install instead of running the old program.
    const int installLock = arguments.isEmpty() ? -1 : takeInstallLockForInstaller();
    // The child inherits the environment at its start, so the descriptor number is set just before
    // the launch and removed right after, or later child processes would inherit it too. A
    // negative lock sets nothing, and the installer is started all the same.
    if (installLock >= 0)
        qputenv("TNHALL_INSTALL_LOCK_FD", QByteArray::number(installLock));
    Launcher::startDetached(target, arguments, programFolder());
    qunsetenv("TNHALL_INSTALL_LOCK_FD");
}

} // namespace

// One changeable set for the whole program; a download copies it at its start, so a later change
// affects only the next download.
PatchLimits& PatchLimits::current()
{
    static PatchLimits limits;
    return limits;
}

QString downloadProgram()
{
    return downloadProgramOverride().isEmpty() ? QStringLiteral("/usr/bin/wget") : downloadProgramOverride();
}

void setDownloadProgramForTest(const QString& program)
{
    downloadProgramOverride() = program;
}

// The order of the tests is the rule. With 5000000 bytes expected, 5000000 received is Complete
// even if the program has ended or the time is up; 0 received from an ended program is SwitchRoad;
// 2000000 received from an ended program is GivenUp, because data did flow and the other road is
// kept for downloads that never got going.
DownloadMode watchRound(qint64 received, qint64 patchSize, qint64 elapsedMs, bool programEnded,
                        const PatchLimits& limits)
{
    if (received >= patchSize)
        return DownloadMode::Complete;
    if (programEnded)
        return received < 10 ? DownloadMode::SwitchRoad : DownloadMode::GivenUp;
    // Fewer than 10 bytes count as no data. Tested before the give-up limit, so an empty download
    // that is past both limits still gets the other road.
    if (elapsedMs > limits.noDataMs && received < 10)
        return DownloadMode::SwitchRoad;
    if (elapsedMs > limits.giveUpMs)
        return DownloadMode::GivenUp;
    return DownloadMode::Running;
}

namespace {

// The lengths are tested first because the verification reads a fixed number of bytes from both
// pointers, whatever the arrays really hold. sodium_init() returns 1 when the library is already
// initialised, so only a negative value is a failure; the verification itself returns 0 for a
// match.
bool signedBy(const QByteArray& bytes, const QByteArray& signature, const QByteArray& key)
{
    return signature.size() == crypto_sign_BYTES && key.size() == crypto_sign_PUBLICKEYBYTES && sodium_init() >= 0
        && crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<unsigned long long>(bytes.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData()))
        == 0;
}

// The decoding skips characters that are not base64 instead of failing, so a mistyped key shows up
// as a wrong length, which the users of this function test.
QByteArray publisherKey(const QString& publisherKeyBase64)
{
    return QByteArray::fromBase64(publisherKeyBase64.trimmed().toLatin1());
}

InstallerCheck readInstaller(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("파일을 읽을 수 없음: ") + file.errorString()};
    *bytes = file.readAll();
    return {true, {}};
}

// The tests run from cheap to costly, and each has its own reason text, so the log tells a missing
// or malformed key on this computer from a signature that does not match.
InstallerCheck checkInstallerBytes(const QByteArray& bytes, qint64 expectedSize, const QByteArray& signature,
                                   const QString& publisherKeyBase64)
{
    if (bytes.size() != expectedSize)
        return {false, QStringLiteral("크기가 다름 (") + QString::number(bytes.size()) + QStringLiteral(" / ")
                           + QString::number(expectedSize) + QStringLiteral(")")};
    const QByteArray key = publisherKey(publisherKeyBase64);
    if (publisherKeyBase64.trimmed().isEmpty() || key.size() != crypto_sign_PUBLICKEYBYTES)
        return {false, QStringLiteral("게시자 키(Patch/PublisherKey)가 없거나 올바르지 않음")};
    if (signature.size() != crypto_sign_BYTES)
        return {false, QStringLiteral("서명이 없거나 올바르지 않음")};
    if (!signedBy(bytes, signature, key))
        return {false, QStringLiteral("서명이 게시자 키와 맞지 않음")};
    return {true, {}};
}

// The manifest's lines "name=", "version=", "size=", "sha256=" in this order, then
// "signature=" with the base64 signature of every byte before that line.
InstallerCheck checkManifest(const QByteArray& manifest, const QByteArray& bytes, const AnnouncedInstaller& announced,
                             const QString& publisherKeyBase64)
{
    // The last occurrence is taken, and the line break before it is part of the search, so
    // "signature=" counts only at the start of a line.
    const qsizetype signatureAt = manifest.lastIndexOf("\nsignature=");
    if (manifest.isEmpty() || signatureAt < 0)
        return {false, QStringLiteral("버전 서명(.manifest)이 없거나 올바르지 않음")};
    // The + 1 keeps the line break that ends the sha256 line, because the signature covers every
    // byte before "signature=", that break included.
    const QByteArray body = manifest.left(signatureAt + 1);
    // sizeof counts the terminating zero, hence the - 1: "\nsignature=" has 11 characters, and the
    // signature starts 11 bytes after signatureAt.
    const QByteArray signature =
        QByteArray::fromBase64(manifest.mid(signatureAt + qsizetype(sizeof "\nsignature=") - 1).trimmed());
    // Verified before any field is read, so the lines below are parsed only from text the
    // publisher signed.
    if (!signedBy(body, signature, publisherKey(publisherKeyBase64)))
        return {false, QStringLiteral("버전 서명이 게시자 키와 맞지 않음")};
    // The final line break is removed first; with it the split would give a fifth, empty line and
    // the count of 4 would fail. Carriage returns are not removed, so the lines must end in a
    // plain line break.
    const QList<QByteArray> lines = body.chopped(1).split('\n');
    const char* const keys[] = {"name=", "version=", "size=", "sha256="};
    if (lines.size() != 4)
        return {false, QStringLiteral("버전 서명(.manifest)이 없거나 올바르지 않음")};
    QString values[4];
    for (int i = 0; i < 4; ++i) {
        if (!lines[i].startsWith(keys[i]))
            return {false, QStringLiteral("버전 서명(.manifest)이 없거나 올바르지 않음")};
        // The key's length is cut off the front: "size=5000000" leaves "5000000".
        values[i] = QString::fromUtf8(lines[i].mid(qsizetype(std::strlen(keys[i]))));
    }
    const QString& version = values[1];
    // An installer published earlier still carries a valid signature of its own, so the name and
    // version are held against what the database announced.
    if (values[0] != announced.fileName)
        return {false, QStringLiteral("버전 서명의 파일 이름이 다름 (") + values[0] + QStringLiteral(")")};
    if (version != announced.version)
        return {false, QStringLiteral("서명된 버전 ") + version + QStringLiteral("이 알린 버전 ") + announced.version
                           + QStringLiteral("과 다름")};
    // Must be strictly newer than the running program; an equal version is refused as well.
    if (VersionCompare(version, announced.runningVersion) != 1)
        return {false, QStringLiteral("서명된 버전 ") + version + QStringLiteral("이 실행 중인 버전 ")
                           + announced.runningVersion + QStringLiteral("보다 새롭지 않음")};
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    // Both are compared as text, so the manifest must write the size without leading zeros or
    // separators and the digest in lower-case hex, as toHex() gives it. This ties the signed
    // version to exactly these bytes.
    if (values[2] != QString::number(bytes.size())
        || values[3].toLatin1() != QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex())
        return {false, QStringLiteral("버전 서명이 이 파일의 것이 아님")};
    return {true, {}};
}

} // namespace

InstallerCheck checkInstaller(const QString& path, qint64 expectedSize, const QByteArray& signature,
                              const QString& publisherKeyBase64)
{
    // Size and signature are both taken of one read of the file.
    QByteArray bytes;
    const InstallerCheck read = readInstaller(path, &bytes);
    return read.ok ? checkInstallerBytes(bytes, expectedSize, signature, publisherKeyBase64) : read;
}

// The file is read once and all checks work on those bytes. Each check runs only if the one before
// passed, so the reason returned is that of the first refusal.
InstallerCheck checkRelease(const QString& path, const AnnouncedInstaller& announced, const QByteArray& signature,
                            const QByteArray& manifest, const QString& publisherKeyBase64)
{
    QByteArray bytes;
    InstallerCheck check = readInstaller(path, &bytes);
    if (check.ok)
        check = checkInstallerBytes(bytes, announced.size, signature, publisherKeyBase64);
    if (check.ok)
        check = checkManifest(manifest, bytes, announced, publisherKeyBase64);
    return check;
}

QString patchDownloadAddress()
{
    const QString server = gCfg.ReadValue(QStringLiteral("Patch"), QStringLiteral("DownloadServer"), QString()).trimmed();
    if (server.isEmpty())
        return {};
    return QStringLiteral("https://") + server + QStringLiteral("/cc/") + Patch.PatchFile;
}

// Returns in the ordinary way when the download was skipped, stopped, refused or failed; after a
// successful check the program is ended from here. Only a started installer or a failed download
// is written to Patch.ini and the history, and that record keeps the next login from fetching the
// same version again.
void VLM_program_patch(PatchProgress& ui, const QString& storeName)
{
    MsgDebug(QStringLiteral("  [frmDataLoad→VLM_program_patch] Enter"));
    const QString address = patchDownloadAddress();
    if (address.isEmpty()) {
        MsgLog(QStringLiteral("VLM_program_patch() ... 다운로드 서버(Patch/DownloadServer)가 설정되지 않아 건너뜀"));
        return;
    }
    const PatchLimits limits = PatchLimits::current();
    // A download left from before could still be writing the same target file, so it is ended
    // before that file is removed.
    endLeftoverDownloads();

    const QString target = targetPath();
    // An old file would be counted as received bytes at once, and wget would save the new one
    // beside it under a numbered name.
    if (QFile::exists(target))
        QFile::remove(target);
    int32_t start = GetTickCountEx();
    // Goes into the history row: "W" for the download program, "X" once the transport has taken
    // over.
    QString road = QStringLiteral("W");

    // The download program writes the file under its own name into the program folder.
    auto* program = new QProcess(QCoreApplication::instance());
    program->setWorkingDirectory(programFolder());
    program->setStandardOutputFile(QProcess::nullDevice());
    program->setStandardErrorFile(QProcess::nullDevice());
    QStringList arguments;
    const QString caFile = gCfg.ReadValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QString());
    // Lets the download program accept a server certificate issued by the authority configured for
    // the service.
    if (!caFile.isEmpty())
        arguments << QStringLiteral("--ca-certificate=") + caFile;
    arguments << address;
    ChildProcesses::watch(program);
    // A program that cannot be started is found not running with no data received, which leads to
    // the transport by way of SwitchRoad.
    program->start(downloadProgram(), arguments);

    ui.setTitle(QStringLiteral("패치 파일 다운로드 중 (WGET) ..."));
    DownloadMode mode = DownloadMode::Running;
    while (mode == DownloadMode::Running) {
        // Whether the program had ended is taken before the size, so that the size is its last.
        const bool ended = program->state() == QProcess::NotRunning;
        const qint64 received = GetFileSize(target);
        ui.setDetail(formatCount(received) + QStringLiteral("/") + formatCount(Patch.PatchSize)
                     + QStringLiteral(" ... 다운로드"));
        ui.setProgress(received, Patch.PatchSize);
        PauseMsTakingInput(limits.roundMs);
        // A stop by the user records nothing, so the next login offers this version again.
        if (ui.stopped()) {
            endLeftoverDownloads();
            program->deleteLater();
            return;
        }
        // Judged by the size and state taken before the pause, which belong together; a change
        // during the pause is seen in the next round.
        mode = watchRound(received, Patch.PatchSize, elapsedSince(start), ended, limits);
        if (ended && mode != DownloadMode::Complete)
            MsgLog(QStringLiteral("VLM_program_patch() ... 다운로드 프로그램이 ") + QString::number(received)
                   + QStringLiteral(" / ") + QString::number(Patch.PatchSize) + QStringLiteral(" 바이트에서 끝남"));
    }
    // The file is taken only from a download program that has ended, and ended well: one that
    // still runs may still be writing it, one that failed may have left anything.
    QString refusal;
    if (mode == DownloadMode::Complete) {
        // The size can be reached a moment before the program exits, so it gets up to programEndMs
        // to finish.
        const bool ended = program->state() == QProcess::NotRunning || program->waitForFinished(limits.programEndMs);
        if (!ended) {
            endLeftoverDownloads();
            refusal = QStringLiteral("다운로드 프로그램이 끝나지 않음");
        } else if (program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0) {
            refusal = QStringLiteral("다운로드 프로그램이 실패로 끝남 (") + QString::number(program->exitCode())
                + QStringLiteral(")");
        }
    } else {
        // Ended before the other road begins, because both write to the same target file.
        endLeftoverDownloads();
        if (mode == DownloadMode::SwitchRoad) {
            road = QStringLiteral("X");
            // From here Complete means only that the transfer ended in time; a short or missing
            // file is caught by checkRelease.
            mode = fetchWithTransport(ui, address, limits) ? DownloadMode::Complete : DownloadMode::GivenUp;
        }
    }
    program->deleteLater();
    // A stop during the transport's transfer arrives here as GivenUp. Without this return it would
    // be recorded as a failure, and the version would not be fetched again.
    if (ui.stopped())
        return;

    // An installer that is not started is said and removed, so that no file the check refused
    // stays under the installer's name; nothing is recorded, so the next login tries this
    // version again.
    const auto notStarted = [&target](const QString& reason) {
        MsgLog(QStringLiteral("VLM_program_patch() ... 설치 파일을 실행하지 않음: ") + reason);
        if (QFile::exists(target) && !QFile::remove(target))
            MsgLog(QStringLiteral("VLM_program_patch() ... 설치 파일을 지우지 못함: ") + target);
        MsgBox::show(QStringLiteral("패치 파일을 확인하지 못했습니다. 잠시 후 다시 시도해주세요."), MsgButtons::Ok,
                     MsgIcon::Critical, QStringLiteral("프로그램 패치"));
    };
    // Left before the signature files are even requested, since the bytes on disk may be
    // unfinished.
    if (mode == DownloadMode::Complete && !refusal.isEmpty()) {
        notStarted(refusal);
        return;
    }
    if (mode == DownloadMode::Complete) {
        // The expected values come from the database row and the running program, not from
        // anything downloaded, so the manifest is measured against an independent source.
        const AnnouncedInstaller announced {Patch.PatchFile, Patch.PatchVersion, Patch.PatchSize, GetAppVersion()};
        const QByteArray signature = fetchSmallFile(address + QStringLiteral(".sig"));
        const QByteArray manifest = fetchSmallFile(address + QStringLiteral(".manifest"));
        const InstallerCheck check =
            checkRelease(target, announced, signature, manifest,
                         gCfg.ReadValue(QStringLiteral("Patch"), QStringLiteral("PublisherKey"), QString()));
        if (!check.ok) {
            notStarted(check.reason);
            return;
        }
        // All records are written before the installer starts, because the program ends right
        // after it. "Success" here means that the installer was started: if the next login still
        // runs another version, the upgrade check turns it into "Error".
        writeIni(QStringLiteral("\\Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Version"), Patch.PatchVersion);
        writeIni(QStringLiteral("\\Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Result"), QStringLiteral("Success"));
        VLM_PutPatchHistory(storeName, road, QStringLiteral("T"));
        writeIni(QStringLiteral("\\ForceUpgrade.ini"), QStringLiteral("Upgrade"), QStringLiteral("ForceUpgrade"),
                 QStringLiteral("True"));
        startInstaller(target);
        // The test run simply leaves, while the real upgrade ends with AwaitUpgrade; the choice
        // matches the one between no argument and "/a" in startInstaller.
        endProgramNow(kEndInstallerStarted, Env.NoForceUpgrade ? EndThen::Leave : EndThen::AwaitUpgrade);
        return;
    }
    // Reached when the download was given up on either road. Storing the version makes later
    // logins skip it until a different one is published.
    writeIni(QStringLiteral("\\Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Version"), Patch.PatchVersion);
    writeIni(QStringLiteral("\\Patch.ini"), QStringLiteral("Patch"), QStringLiteral("Result"), QStringLiteral("Failure"));
    VLM_PutPatchHistory(storeName, road, QStringLiteral("F"));
    MsgBox::show(QStringLiteral("프로그램 다운로드에 실패했습니다!"), MsgButtons::Ok, MsgIcon::Critical,
                 QStringLiteral("프로그램 패치"));
}

// Keeps the last matching file in sorted order and removes the others: of a_1.EXE, a_2.EXE and
// a_3.EXE only a_3.EXE stays. With one match or none nothing is removed. The order is that of
// text, so a_10.EXE sorts before a_9.EXE, and the result does not tell whether a removal failed.
bool 패치_파일_삭제(const QString& pattern)
{
    QStringList names = QDir(programFolder()).entryList({pattern}, QDir::Files, QDir::Name);
    if (names.size() >= 2) {
        QuickSortStr(names);
        for (int i = 0; i < names.size() - 1; ++i)
            QFile::remove(QDir(programFolder()).filePath(names[i]));
    }
    return true;
}

} // namespace tn
