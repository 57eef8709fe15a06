#pragma once

#include "foundation/service/loaded.h"

#include <QString>

#include <functional>

namespace tn {

// What the upgrade check found, read by the patch download window too.
struct PatchValues
{
    QString PatchType = QStringLiteral("A"); // P_TYPE of every query and history row
    QString PatchVersion;                    // newest usable published version; "" until found
    qint64 PatchSize = 0;                    // its installer's size in bytes
    QString PatchFile;                       // the installer's file name, set before the download
    QString RunningVersion;                  // GetAppVersion()
};

inline PatchValues Patch;

// The check for a newer published version after each successful login, of the shop signed in
// as storeName (the patch history's rows name it). Without a patch
// database (setting PatchDB/Server) there is nothing to ask: one log line and back. Without its
// library (missing, or left by another version) the user is told once a run that updates cannot
// be checked.
// True when the check ran to its end, false after an error. A started installer ends the
// program, so it may not return at all.
bool VLM_자동_업그레이드(const QString& storeName);
// Lets the next check without a patch database library tell the user again.
void resetUpgradeNoticeForTest();

// major.minor.0.revision of the running program, e.g. 1.2.0.34.
QString GetAppVersion();

// 1 when a is newer than b, 0 when equal, -1 when older. Each part is compared as a number
// written with four digits, so 1.2.0.10 is newer than 1.2.0.9; beyond that the texts compare.
int VersionCompare(const QString& a, const QString& b);

// Sets Patch.PatchVersion and PatchSize from the newest usable published row. Loaded when the
// database answered (also with no row); the database's error text when it could not be reached
// or failed, which the check has already reported.
Loaded<void> VLM_GetPatchVersion(bool force);

// Appends a history row of the shop storeName (downOk "T" or "F", downProg "W" or "X"), or with
// downOk "E" marks the newest row of this version, shop and computer. False when the database
// could not be reached or failed.
bool VLM_PutPatchHistory(const QString& storeName, const QString& downProg, const QString& downOk);

// The patch download window, shown modally when a newer version is to be fetched. The program
// wires the real window; until then (and in tests) whatever is set here stands in.
using PatchDownloadOpener = std::function<void(const QString& storeName)>;
void setPatchDownloadOpener(PatchDownloadOpener opener);

} // namespace tn
