/*
 * Decides after a login whether a newer program version is to be downloaded. The check asks the
 * patch database for the newest published row, keeps it in the shared Patch values, compares it
 * with the version last tried according to Patch.ini, and then with the running version. Only a
 * strictly newer, untried version reaches the download opener, which works from the same Patch
 * values, so they must be filled before it is called. Each database step opens its own connection
 * and traces its timing.
 */
#include "shell/patch/auto_upgrade.h"

#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text/text_helpers.h"
#include "shell/patch/patch_database.h"

#include <QStringList>

#include <atomic>

namespace tn {

namespace {

const QString kModule = QStringLiteral("StartUp");

const QString kUpgradeUncheckable = QStringLiteral("업데이트를 확인할 수 없습니다. 프로그램을 다시 설치해주세요.");
// Told once a run: every login after the first would ask again, and find the same library.
std::atomic<bool> gUpgradeUncheckableTold {false};

// A function-local static, so the opener can be set from other start-up code without depending on
// the order in which globals are built.
PatchDownloadOpener& downloadOpener()
{
    static PatchDownloadOpener opener;
    return opener;
}

void trace(const QString& text)
{
    MsgFileMS(QStringLiteral("[Svr1] ") + text);
}

// "#,###": thousands separated, and no digits at all for 0.
QString elapsedText(qint64 ms)
{
    return ms == 0 ? QString() : formatCount(ms);
}

qint64 elapsedSince(int32_t start)
{
    return qint64(elapsedTicks(start, GetTickCountEx()));
}

// Builds the error text, e.g. prefix "<e>", procedure "VLM_PutPatchHistory" and number 7 give
// "<e>StartUp->VLM_PutPatchHistory[Erl:=0, Eno:=7]", then the description on an indented second
// line.
QString report(const QString& prefix, const QString& procedure, int number, const QString& description)
{
    return prefix + kModule + QStringLiteral("->") + procedure + QStringLiteral("[Erl:=0, Eno:=")
        + QString::number(number) + QStringLiteral("]\r\n   ") + description;
}

// Opens the patch database with the trace lines and the box of a refused connection.
bool openPatchDatabase(PatchDbConnection& connection, const QString& procedure)
{
    trace(kModule + QStringLiteral("→") + procedure);
    const int32_t start = GetTickCountEx();
    if (!connection.open(PatchDbSettings::fromConfig())) {
        trace(elapsedText(elapsedSince(start)) + QStringLiteral("ms 경과. 서버와 연결 실패!"));
        logError(QStringLiteral("lib_DbAuthentication"), QStringLiteral("ODBC_MySQL_CONN_OPEN"), 0,
                 connection.errorNumber(), connection.errorText());
        MsgBox::show(QStringLiteral("서버에 연결할 수 없습니다!"), MsgButtons::Ok, MsgIcon::Critical,
                     QStringLiteral("패치 확인"));
        return false;
    }
    trace(elapsedText(elapsedSince(start)) + QStringLiteral("ms 경과. 서버와 연결됨."));
    return true;
}

// gUtil works on one current file, so its name is put back after the read; otherwise later users
// of gUtil would read from Patch.ini. A missing key gives an empty string.
QString readPatchIni(const QString& key)
{
    const QString kept = gUtil.FileName();
    gUtil.setFileName(programPath(QStringLiteral("\\Patch.ini")));
    const QString value = gUtil.ReadValue(QStringLiteral("Patch"), key, QString());
    gUtil.setFileName(kept);
    return value;
}

void writePatchIni(const QString& key, const QString& value)
{
    const QString kept = gUtil.FileName();
    gUtil.setFileName(programPath(QStringLiteral("\\Patch.ini")));
    gUtil.WriteValue(QStringLiteral("Patch"), key, value);
    gUtil.setFileName(kept);
}

} // namespace

void setPatchDownloadOpener(PatchDownloadOpener opener)
{
    downloadOpener() = std::move(opener);
}

QString GetAppVersion()
{
#if defined(TNHALL_VERSION_MAJOR)
    return QString::number(TNHALL_VERSION_MAJOR) + QStringLiteral(".") + QString::number(TNHALL_VERSION_MINOR)
        + QStringLiteral(".0.") + QString::number(TNHALL_VERSION_REVISION);
#else
    return QStringLiteral("1.0.0.0");
#endif
}

int VersionCompare(const QString& a, const QString& b)
{
    const auto normalised = [](const QString& version) {
        QString text;
        for (const QString& part : version.split(QLatin1Char('.')))
            text += QStringLiteral(".") + QString::number(CLngEx(part)).rightJustified(4, QLatin1Char('0'));
        return text;
    };
    const int order = QString::compare(normalised(a), normalised(b), Qt::CaseSensitive);
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

// Developer mode wins over force: its rows are chosen by P_USE_DEV whatever the caller passes.
// With no matching row Patch keeps what it held, so the caller clears it first and then tests
// PatchVersion for empty.
Loaded<void> VLM_GetPatchVersion(bool force)
{
    PatchDbConnection connection;
    if (!openPatchDatabase(connection, QStringLiteral("VLM_GetPatchVersion")))
        return std::unexpected(connection.errorText());
    QString sql = QStringLiteral("Select P_VERSION, P_SIZE From VLM_QM_PatchTB Where P_TYPE=?");
    if (Env.DeveloperMode)
        sql += QStringLiteral("   And P_USE_DEV = 'T'");
    else if (!force)
        sql += QStringLiteral("   And P_USE = 'T'");
    else
        sql += QStringLiteral("   And P_USE_FORCE = 'T'");
    sql += QStringLiteral(" Order By P_AUTO Desc");
    // Timed from here, so the second trace line shows the query alone; the time of connecting was
    // traced by openPatchDatabase.
    const int32_t start = GetTickCountEx();
    QList<DbRow> rows;
    if (!connection.execute(sql, {Patch.PatchType}, &rows)) {
        gUtil.ReportError(report(QStringLiteral("e)"), QStringLiteral("VLM_GetPatchVersion"), connection.errorNumber(),
                                 connection.errorText()));
        return std::unexpected(connection.errorText());
    }
    // The rows come newest first by P_AUTO, so the first one is the version to offer.
    if (!rows.isEmpty()) {
        Patch.PatchVersion = rows.first().value(0);
        Patch.PatchSize = CLngEx(rows.first().value(1));
    }
    connection.close();
    trace(elapsedText(elapsedSince(start)) + QStringLiteral("ms 경과. 데이터 처리 완료."));
    return {};
}

// Works on Patch.PatchType and Patch.PatchVersion, which must be set before the call. Any downOk
// other than "E" inserts a new row; "E" changes only the result of an existing one.
bool VLM_PutPatchHistory(const QString& storeName, const QString& downProg, const QString& downOk)
{
    PatchDbConnection connection;
    if (!openPatchDatabase(connection, QStringLiteral("VLM_PutPatchHistory")))
        return false;
    // The row keeps the shop and computer cut to their columns; the "E" marking looks the row up
    // by the same cut values, or a long shop name would never find its own row again.
    const QString branch = LeftByte(storeName, 40);
    const QString mac = LeftByte(Env.MACAddress, 50);
    const int32_t start = GetTickCountEx();
    bool ok = true;
    if (downOk != QStringLiteral("E")) {
        ok = connection.execute(
            QStringLiteral("Insert Into VLM_QM_PatchItemTB (P_TYPE, P_VERSION, P_BRANCH, P_COMP_NAME, P_MAC, P_OS, "
                           "P_KIND, P_APP_PATH, P_DOWN_PROG, P_DOWN_OK) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Patch.PatchType, Patch.PatchVersion, branch, LeftByte(storeName, 100), mac,
             LeftByte(Env.OSText, 50), QStringLiteral("unknown"), programFolder(), downProg, downOk});
    } else {
        // The newest row is looked up first and then updated by its P_AUTO, so older attempts at
        // the same version keep their results. When no row matches, nothing is updated and that
        // still counts as success.
        QList<DbRow> rows;
        ok = connection.execute(QStringLiteral("Select P_AUTO From VLM_QM_PatchItemTB Where P_TYPE=? And P_VERSION=? "
                                               "And P_BRANCH=? And P_MAC=? Order By P_AUTO Desc Limit 1"),
                                {Patch.PatchType, Patch.PatchVersion, branch, mac}, &rows);
        if (ok && !rows.isEmpty())
            ok = connection.execute(QStringLiteral("Update VLM_QM_PatchItemTB Set P_DOWN_OK=? Where P_AUTO=?"),
                                    {downOk, rows.first().value(0)});
    }
    if (!ok) {
        gCfg.ReportError(report(QStringLiteral("<e>"), QStringLiteral("VLM_PutPatchHistory"), connection.errorNumber(),
                                connection.errorText()));
        return false;
    }
    connection.close();
    trace(elapsedText(elapsedSince(start)) + QStringLiteral("ms 경과. 데이터 처리 완료."));
    return true;
}

void resetUpgradeNoticeForTest()
{
    gUpgradeUncheckableTold = false;
}

bool VLM_자동_업그레이드(const QString& storeName)
{
    if (PatchDbSettings::fromConfig().server.isEmpty()) {
        MsgLog(QStringLiteral("VLM_자동_업그레이드() ... 패치 DB(PatchDB/Server)가 설정되지 않아 건너뜀"));
        return true;
    }
    // Without the patch database library (a missing or stale one: said in the log) the check is
    // skipped, and the counter would never update without a word: the user is told once a run.
    if (!PatchDbConnection::driverLoaded()) {
        // exchange returns the former value, so only the first call of a run finds false and shows
        // the box.
        if (!gUpgradeUncheckableTold.exchange(true))
            MsgBox::show(kUpgradeUncheckable, MsgButtons::Ok, MsgIcon::Warning);
        return true;
    }
    // Clears what an earlier login of the same run found; otherwise an answer without rows would
    // leave the old version standing as if just published.
    Patch = PatchValues {};
    Patch.RunningVersion = GetAppVersion();
    // An unreachable database and an answer without a usable row both end the check here, before
    // Patch.ini is touched.
    if (!VLM_GetPatchVersion(false) || Patch.PatchVersion.isEmpty())
        return true;

    const QString storedVersion = readPatchIni(QStringLiteral("Version"));
    const QString storedResult = readPatchIni(QStringLiteral("Result"));
    // The download records the version after a failure as well as after a start of the installer,
    // so either way it is not fetched again until another version is published.
    if (Patch.PatchVersion == storedVersion) {
        // A version already tried on this computer is never fetched again; a "Success" that did
        // not leave the program at that version means the installer did not finish.
        if (Patch.RunningVersion != Patch.PatchVersion && storedResult == QStringLiteral("Success")) {
            // Turning "Success" into "Error" also makes the marking happen once: the next login
            // reads "Error" and skips this branch.
            writePatchIni(QStringLiteral("Result"), QStringLiteral("Error"));
            VLM_PutPatchHistory(storeName, QString(), QStringLiteral("E"));
        }
        return true;
    }
    if (VersionCompare(Patch.PatchVersion, Patch.RunningVersion) == 1) {
        // Set before the opener runs, because both the download address and the local target path
        // are built from it.
        Patch.PatchFile = QStringLiteral("VelmorQM_Last.EXE");
        if (downloadOpener())
            downloadOpener()(storeName);
        else
            MsgLog(QStringLiteral("VLM_자동_업그레이드() ... 새 버전 ") + Patch.PatchVersion
                   + QStringLiteral(": 다운로드 창이 없어 건너뜀"));
    }
    return true;
}

} // namespace tn
