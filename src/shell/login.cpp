/*
 * Carries a login from the stored record to the loads that follow it. requestLogin asks the
 * service and reports the address that was used together with the answer; for an accepted login,
 * applySuccessfulLogin turns that answer into the LoginValues of the session, and
 * runAfterLoginLoads then fills the session's tables. The remembered login is one text record in
 * the per-user store, built and taken apart by a pair of functions that share Env.LoginSep. The
 * failure count and the last shop's values live in this file for the whole run.
 */
#include "shell/login.h"

#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/program_name.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "foundation/settings/user_store.h"
#include "foundation/tables/menu_table.h"
#include "foundation/tables/shared_loaders.h"
#include "shell/patch/auto_upgrade.h"
#include "shell/program_end.h"

namespace tn {

namespace {
const QString kStoreApplication = QStringLiteral("VlmQM");
const QString kStoreSection = QStringLiteral("Login");
const QString kStoreKey = QStringLiteral("A");

// Counts over the whole run; a successful login does not set it back.
int gFailures = 0;
// What the last successful login of the run kept of its shop for the next login of the same ID;
// a logout does not forget it.
struct PreviousLogin
{
    QString id;
    QString shopNum;
    QString qrUrl;
};
// Starts empty and is replaced as a whole by each successful login.
PreviousLogin gPreviousLogin;

QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

// ---- The remembered login ------------------------------------------------------------------

LoginMemory parseLoginMemory(const QString& stored)
{
    const QStringList fields = stored.split(Env.LoginSep);
    LoginMemory memory;
    // Anything but four fields gives the default memory. That covers an empty store, and also a
    // record whose ID or plain password contains the separator.
    if (fields.size() != 4)
        return memory;
    memory.remember = CBoolEx(fields.at(0));
    memory.automatic = CBoolEx(fields.at(1));
    memory.id = fields.at(2);
    const QString& password = fields.at(3);
    // Marks a password that was stored unsealed; an empty one does not count as plain.
    memory.passwordWasPlain = !password.isEmpty() && !isProtected(password);
    if (isProtected(password)) {
        // Unsealing can fail. The ID and both switches are still returned then, with an empty
        // password and passwordLost set, so the caller can tell a lost password from one that was
        // never stored.
        const std::optional<QString> unsealed = unprotectSecret(password);
        memory.password = unsealed.value_or(QString());
        memory.passwordLost = !unsealed;
    } else {
        memory.password = password;
    }
    return memory;
}

QString composeLoginMemory(bool remember, bool automatic, const QString& id, const QString& password)
{
    const QString& sep = Env.LoginSep;
    QString record = flag(remember) + sep + flag(automatic) + sep;
    // The ID and the sealed password enter the record only when the login is to be remembered.
    if (remember)
        record += id + sep + protectSecret(password);
    else
        record += sep + sep;
    return record;
}

QString readLoginMemoryRaw()
{
    return UserStore::read(kStoreApplication, kStoreSection, kStoreKey);
}

LoginMemory readLoginMemory()
{
    return parseLoginMemory(readLoginMemoryRaw());
}

void writeLoginMemory(bool remember, bool automatic, const QString& id, const QString& password)
{
    UserStore::write(kStoreApplication, kStoreSection, kStoreKey, composeLoginMemory(remember, automatic, id, password));
}

// ---- The login request ---------------------------------------------------------------------

QString serviceHost()
{
    return gCfg.ReadValue(QStringLiteral("Service"), QStringLiteral("Host"), QString()).trimmed();
}

// Only "Y", in either case and with blanks around it ignored, allows the fallback; a missing
// setting reads as "N".
bool httpFallbackAllowed()
{
    return gCfg.ReadValue(QStringLiteral("Service"), QStringLiteral("AllowHttpFallback"), QStringLiteral("N"))
               .trimmed()
               .compare(QLatin1String("Y"), Qt::CaseInsensitive)
        == 0;
}

FormBody loginRequestBody(const QString& id, const QString& password)
{
    return FormBody::withCredentials(id, password);
}

QString cleanLoginAnswer(QString answer)
{
    // A pass replaces neighbouring pairs and so halves a run: 8 carriage returns become 4, then 2,
    // then 1. Eleven passes bring runs of up to 2048 down to one. Alternating "\r\n" pairs are
    // left as they are, because no two equal characters touch.
    for (int i = 0; i < 11; ++i) {
        answer.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
        answer.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    }
    return answer;
}

namespace {
// One attempt against one base address. The answer is cleaned before it is logged and returned, so
// the log and the later token search see the same line breaks.
ServiceAnswer sendLogin(const QString& serverUrl, const FormBody& body, const QString& password)
{
    const QString channel = QStringLiteral("_WinHttp");
    const QString url = serverUrl + QStringLiteral("/program/logins.php");
    MsgLog(QStringLiteral("logins() ... ") + url + QStringLiteral("?") + body.forLog(), channel);
    ServiceAnswer answer = GetWinHttp(url, body, true);
    answer.text = cleanLoginAnswer(answer.text);
    // Nobody is signed in while the login is on its way: the typed password is the only one.
    MsgLog(QStringLiteral("logins() ... ResponseStr:\r\n")
               + answerForLog(answer.text, [&password](const QString& text) { return maskSecret(text, password); }),
           channel);
    return answer;
}
} // namespace

bool serviceHostConfigured()
{
    return !serviceHost().isEmpty();
}

LoginReply requestLogin(const QString& id, const QString& password)
{
    const QString host = serviceHost();
    LoginReply reply;
    // Filled in before the host is checked: with no host configured the caller gets a bare scheme
    // and an answer that was never requested.
    reply.serverUrl = QStringLiteral("https://") + host;
    if (host.isEmpty()) {
        MsgLog(QStringLiteral("logins() ... 서비스 주소(Service/Host)가 설정되지 않아 접속할 수 없습니다."),
               QStringLiteral("_WinHttp"));
        return reply;
    }
    const FormBody body = loginRequestBody(id, password);
    reply.answer = sendLogin(reply.serverUrl, body, password);
    // Plain HTTP would carry the password, and every later request's, in clear: only to a host
    // that was reached and answered the TLS hello in plain HTTP. A reset, a time-out or a
    // handshake cut short may be anyone between the counter and the service, and a refused
    // certificate another host: the password never follows them.
    if (reply.answer.fault != TransportFault::PlainHttpAnswer)
        return reply;
    // The second attempt needs both the plain HTTP answer and the setting; otherwise the reply of
    // the HTTPS attempt goes back unchanged.
    if (!httpFallbackAllowed()) {
        MsgLog(QStringLiteral("logins() ... HTTPS 없이 HTTP로 응답함, HTTP 전환은 허용되지 않음 (Service/AllowHttpFallback)"),
               QStringLiteral("_WinHttp"));
        return reply;
    }
    // The address is replaced along with the answer, so the reply names the scheme that was really
    // used. The caller has to pass this one on to applySuccessfulLogin, since it becomes the
    // ServerURL of the session.
    reply.serverUrl = QStringLiteral("http://") + host;
    reply.answer = sendLogin(reply.serverUrl, body, password);
    return reply;
}

QString unansweredLoginText(TransportFault fault)
{
    // The faults that share the general text are listed instead of falling under a default, so a
    // compiler that checks enum switches can point out a new value.
    switch (fault) {
    case TransportFault::CertificateRefused:
        return QStringLiteral("서비스의 인증서를 확인하지 못했습니다. 설정 파일을 확인해주세요.");
    case TransportFault::LibraryMissing:
        return QStringLiteral("HTTP 라이브러리를 열 수 없습니다. 프로그램을 다시 설치해주세요.");
    case TransportFault::None:
    case TransportFault::Unreached:
    case TransportFault::PlainHttpAnswer:
        break;
    }
    return QStringLiteral("서비스에 연결하지 못했습니다. 네트워크와 설정 파일을 확인해주세요.");
}

// Takes the answer as already accepted and does not judge it. It also replaces the remembered
// shop, so it must not be called for a refused login.
LoginValues applySuccessfulLogin(const QString& answer, const QString& id, const QString& password,
                                 const QString& serverUrl)
{
    LoginValues login;
    login.ServerURL = serverUrl;
    // If the same ID logs in again and the answer leaves out the number or the QR path, the
    // earlier values remain. Another ID starts without them, so one shop's number cannot pass to
    // the next. The store name is not carried over.
    if (id == gPreviousLogin.id) {
        login.ShopNum = gPreviousLogin.shopNum;
        login.QRURL = gPreviousLogin.qrUrl;
    }
    if (const auto shop = findServerToken(answer, u"번호"))
        login.ShopNum = shop->toString();
    if (const auto store = findServerToken(answer, u"storename"))
        login.StoreName = store->toString();
    // The service sends a path, which is put behind the address this login used.
    if (const auto qr = findServerToken(answer, u"QRC"))
        login.QRURL = serverUrl + QStringLiteral("/") + qr->toString();
    login.LoginID = id;
    login.LoginPW = password;
    // Saved after the merge, so a carried-over value survives several logins in a row that leave
    // it out.
    gPreviousLogin = {id, login.ShopNum, login.QRURL};
    return login;
}

int registerLoginFailure()
{
    return ++gFailures;
}

int loginFailureCount()
{
    return gFailures;
}

void resetLoginRunStateForTest()
{
    resetProgramEndForTest();
    gFailures = 0;
    gPreviousLogin = {};
}

// ---- What the main window shows after a login -----------------------------------------------

MessagePointLabels messagePointLabels(qint64 points)
{
    MessagePointLabels labels;
    // The divisions are integer and round down: 9000 points give 600, 450 and 200. The colour
    // follows the last count alone, so 22500 points (500) show black and 22499 (499) red.
    labels.texts = {formatCount(points / 15), formatCount(points / 20), formatCount(points / 45)};
    labels.colour = points / 45 >= 500 ? QColor(0, 0, 0) : QColor(255, 0, 0);
    return labels;
}

QString versionLabelText()
{
    return programName() + QStringLiteral(" v") + Env.ProgramVersion;
}

// ---- Hand-offs ------------------------------------------------------------------------------

void runAfterLoginLoads(ShopSession& session)
{
    // Each load reports its own trouble in the log; one that fails never stops the next.
    const auto step = [](const char* name, const auto& run) {
        try {
            run();
        } catch (const std::exception& error) {
            logException(QStringLiteral("frmLogin"), QString::fromUtf8(name), 0, error);
        }
    };
    // Runs first because it may begin to end the program, and the loads below would then fill
    // tables nobody uses.
    step("VLM_자동_업그레이드", [&session] { VLM_자동_업그레이드(session.login().StoreName); });
    if (programEnding())
        return;
    step("Load_포스종류", [&session] { Load_포스종류(session); });
    step("Load_쿠폰", [&session] { Load_쿠폰(session); });
    step("Read_메뉴", [&session] { Read_메뉴(session, QStringLiteral("전체")); });
}

} // namespace tn
