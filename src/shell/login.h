#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"
#include "foundation/settings/app_state.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace tn {

class ShopSession;

// ---- The remembered login ------------------------------------------------------------------
// One text in the per-user store, application "VlmQM", group "Login", key "A": the fields
// remember ◈ automatic ◈ ID ◈ protected password. Only a record of exactly four fields counts;
// anything else (the five-field record written when remembering is off) reads as
// "False◈False◈◈".

struct LoginMemory
{
    bool remember = false;
    bool automatic = false;
    QString id;
    QString password;          // ready to use: unsealed, or as an earlier version stored it
    bool passwordWasPlain = false;
    bool passwordLost = false; // protected, but not with this user's key: the password is ""
};

// The record as the store holds it (LoginSep between the fields).
LoginMemory parseLoginMemory(const QString& stored);
// The record the login writes: four fields with the ID and the protected password when
// remembering, else the two flags followed by three separators. Never holds the password in
// clear: when it cannot be protected the field stays empty.
QString composeLoginMemory(bool remember, bool automatic, const QString& id, const QString& password);

LoginMemory readLoginMemory();
void writeLoginMemory(bool remember, bool automatic, const QString& id, const QString& password);
QString readLoginMemoryRaw();

// ---- The login request ---------------------------------------------------------------------

// Setting Service/Host ("" when not configured).
QString serviceHost();
// Setting Service/AllowHttpFallback is "Y": a host that answers HTTPS in plain HTTP is asked
// again over HTTP.
bool httpFallbackAllowed();

// "ID=" + id + "&PassWord=" + password; the typed password is masked in the log.
FormBody loginRequestBody(const QString& id, const QString& password);

// Shrinks runs of doubled CRs and of doubled LFs as the login answer has always been cleaned.
QString cleanLoginAnswer(QString answer);

bool serviceHostConfigured();

// What the login request came to: the answer, and the service's address the session that a
// success makes sends to (its ServerURL).
struct LoginReply
{
    ServiceAnswer answer;
    QString serverUrl;
};

// Sends the login to "https://" + host; when the host answered the TLS hello in plain HTTP
// (TransportFault::PlainHttpAnswer), and only when the fall-back is allowed, once more over
// "http://" (which the session then keeps). Nothing else falls back: no reset, time-out,
// handshake cut short or refused certificate. Logs on "_WinHttp". No answer (status 0) when no
// host is configured; the login succeeded when the answer's writeSucceeded().
LoginReply requestLogin(const QString& id, const QString& password);

// What the login window says when no answer came back at all, by the kind of the fault.
QString unansweredLoginText(TransportFault fault);

// The login values of the session a "성공" answer makes, sent to serverUrl. A token the answer
// lacks leaves ShopNum or QRURL as the last successful login of the same ID had it; another ID
// than that login's starts without them, so a token the answer lacks never brings back the
// previous shop's values.
LoginValues applySuccessfulLogin(const QString& answer, const QString& id, const QString& password,
                                 const QString& serverUrl);

// Failed logins of this run (they are never reset by a success); returns the new count.
int registerLoginFailure();
int loginFailureCount();
inline constexpr int kLoginFailuresToEnd = 3;

void resetLoginRunStateForTest();

// ---- What the main window shows after a login -----------------------------------------------

inline const QColor kLogoutLabelColour {46, 144, 37};   // "로그아웃" while logged in
// "로그인" after a logout or a failure: a light grey that reads at a glance on the dark band.
inline const QColor kLoginLabelColour {220, 220, 220};

// lbl남은문자(0..2): the messages the points pay for at 15, 20 and 45 points each, "#,##0";
// black when the 45-point count is at least 500, red below.
struct MessagePointLabels
{
    std::array<QString, 3> texts;
    QColor colour;
};
MessagePointLabels messagePointLabels(qint64 points);

// The text of lbl버전 after a login.
QString versionLabelText();

// ---- Hand-offs to the rest of the program ---------------------------------------------------
// The login window runs the after-login sequence and reaches the main window only through
// these; the program sets them once at start-up. A hook left empty is skipped.
struct LoginFlow
{
    // First login of the run: hand the session to the main window, arm its first activation
    // and show it modeless.
    static inline std::function<void(std::unique_ptr<ShopSession> session)> onSignedIn;
    // Login again after a logout: empty lbl현재작업, lbl상호 = storeName, lbl버전 = versionText.
    static inline std::function<void(const QString& storeName, const QString& versionText)> onSignedInAgain;
    // lbl로그아웃's caption and colour.
    static inline std::function<void(const QString& caption, const QColor& colour)> setLogoutLabel;
    // lbl남은문자(0..2) after the first login.
    static inline std::function<void(const MessagePointLabels& labels)> showMessagePoints;
};

// The loads after a successful login into its session, in order: the automatic upgrade, the POS
// kind, the coupon table and the whole menu.
void runAfterLoginLoads(ShopSession& session);

} // namespace tn
