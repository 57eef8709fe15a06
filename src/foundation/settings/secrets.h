#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tn {

// Secrets at rest (the remembered password, passwords kept in Tnhall.cfg) are sealed with a key
// that only the current user can read: 32 random bytes created on first use in the user's
// configuration folder with mode 0600. The protected text is kProtectedMarker followed by
// URL-safe base64 of nonce + sealed bytes, so it never holds the record separator "◈", an INI
// "=" or a blank, and a value without the marker is recognisably a plain one.
inline constexpr char kProtectedMarker[] = "tnsec1:";

// The protected form of a secret; "" for an empty secret, and "" (logged) when the key cannot
// be made or read, so a caller never stores the secret in clear by mistake.
QString protectSecret(const QString& secret);

// The secret behind a protected text; nothing when it carries no marker, is damaged, or was
// sealed with another user's (or computer's) key.
std::optional<QString> unprotectSecret(const QString& protectedText);

bool isProtected(const QString& text);

// A stored value as its reader uses it: a protected one unsealed ("" when that fails), a plain
// one written by an earlier version taken as it stands.
QString revealStoredSecret(const QString& stored);

// A password setting of Tnhall.cfg (Admin/Password, PatchDB/Password): protected, or plain as
// an earlier installation left it. "" when missing or when it cannot be unsealed.
QString readProtectedSetting(const QString& section, const QString& key);

// Secrets in memory: a password the program lets go (a logout, a request body that was sent)
// is zeroed before its memory is freed, so that no copy outlives its use there. Qt shares a
// text's characters between copies: when text holds them alone they are zeroed (all the room
// held for them), then text is emptied; when they are still shared only text is emptied, and
// the last holder wipes them.
void wipeSecret(QString& text);
void wipeSecret(QByteArray& bytes);

// Keeps the process's memory, where the login's password lives while it is used, out of core
// dumps and from other processes of the user that would attach to it or read it
// (PR_SET_DUMPABLE 0). False when the system refused.
bool keepMemoryFromDumps();

// Where the key lives (created on first use).
QString secretKeyFilePath();

} // namespace tn
