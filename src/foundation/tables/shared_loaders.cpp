/*
 * Fetches the remaining message points, the coupon table and the shop's POS kind from the service.
 * The loaders post a form with credentials, let the ServiceAnswer judge whether the load
 * succeeded, and return a Loaded that carries the reason on failure. Picking values out of an
 * answer is left to functions that work on their arguments alone, such as readCouponTable,
 * findMemberNumber and readPosKind. On failure Load_쿠폰 leaves the session's coupons as they were,
 * whereas Load_포스종류 has already reset its two fields.
 */
#include "foundation/tables/shared_loaders.h"

#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/service_answer.h"
#include "foundation/service/server_answer.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/secrets.h"

#include <QLocale>

namespace tn {

namespace {
// Counts the calls of VLM_남은문자; a direct call of loadMessagePoints does not change it.
int gPointsCallCount = 0;

const QString kCrLf = QStringLiteral("\r\n");

// The answers of the administrative endpoints hold the whole member list of the service:
// the log gets their length, never their text.
void logAnswerLength(const QString& procedure, const QString& answer)
{
    MsgLog(procedure + QStringLiteral("() ... ResponseStr: (") + QString::number(answer.size())
               + QStringLiteral("자, 내용은 기록하지 않음)"),
           QStringLiteral("_WinHttp"));
}
} // namespace

QString formatCount(qint64 value)
{
    // The locale is fixed so that the grouping does not follow the system's settings: 12345 gives
    // "12,345".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value);
}

// ---- Message points ------------------------------------------------------------------------

int pointsCallCount()
{
    return gPointsCallCount;
}

void resetPointsCallCountForTest()
{
    gPointsCallCount = 0;
}

Loaded<qint64> loadMessagePoints(const LoginValues& login, const MessagePointsLoad& how,
                                        const std::atomic<bool>* cancel)
{
    // Declared outside the try block because the answer is judged after it, and points below is a
    // view into its text.
    ServiceAnswer answer;
    try {
        const QString url = login.ServerURL + QStringLiteral("/program/alramsavingLoading.php");
        const FormBody body = FormBody::withCredentials(login.LoginID, login.LoginPW);
        const int32_t start = GetTickCountEx();
        // A send function given in how takes the place of GetWinHttp; both receive the same cancel
        // flag.
        answer = how.send ? how.send(url, body, cancel) : GetWinHttp(url, body, true, cancel);
        // The log hook runs before the answer is judged, so it also sees answers that are then
        // refused. An exception it throws ends the load like one from the transport.
        if (how.log)
            how.log(url, body, answer.text, elapsedTicks(start, GetTickCountEx()));
    } catch (const std::exception& error) {
        logException(how.module, how.procedure, 0, error);
        return std::unexpected(QString::fromLocal8Bit(error.what()));
    }
    // The token is looked up first because its presence is part of what loaded() judges. The
    // dereference at the end relies on loaded() refusing an answer without it.
    const std::optional<QStringView> points = findServerToken(answer.text, u"smsPoint");
    if (const Loaded<void> came = answer.loaded({}, points.has_value()); !came)
        return notLoaded(how.procedure, came.error(), QStringLiteral("남은 문자를 "));
    return CLngEx(points->toString());
}

Loaded<qint64> VLM_남은문자(const LoginValues& login)
{
    MessagePointsLoad how;
    how.module = QStringLiteral("lib_VLM");
    how.procedure = QStringLiteral("VLM_남은문자");
    // The counter goes up once, when the lambda is created and before anything is sent, so failed
    // calls count too. Capturing login by reference works because how does not outlive this call.
    how.log = [count = ++gPointsCallCount, &login](const QString& url, const FormBody& body, const QString& answer, qint64) {
        const QString channel = QStringLiteral("_WinHttp_1");
        // Calls 10, 20, 30 and so on log the request and the answer, with maskLoginPassword
        // applied to the answer; the calls between log just their number.
        if (count % 10 == 0) {
            MsgLog(QStringLiteral("VLM_남은문자() ... (") + QString::number(count) + QStringLiteral(") ") + url
                       + QStringLiteral("?") + body.forLog() + QStringLiteral(" → ")
                       + answerForLog(answer, [&login](const QString& text) { return maskLoginPassword(text, login.LoginPW); }),
                   channel);
        } else {
            MsgLog(QStringLiteral("VLM_남은문자() ... (") + formatCount(count) + QStringLiteral(")"), channel);
        }
    };
    return loadMessagePoints(login, how);
}

// ---- Coupon table --------------------------------------------------------------------------

QString CouponTable::cell(int row, int column) const
{
    // The check has to come before rows.at(), which requires a valid index. An unknown row or
    // column reads as an empty cell.
    if (row < 0 || row >= rows.size())
        return {};
    const CouponRow& r = rows.at(row);
    switch (column) {
    case 0:
        return r.name;
    case 1:
        return r.name2;
    case 2:
        return r.num;
    case 3:
        return r.description;
    default:
        return {};
    }
}

QString couponDescription(QByteArrayView record)
{
    // A flag counts as set on an exact "Y"; a missing token or another spelling means no.
    const auto yes = [&](const char* name) { return ServerToken(record, name) == QLatin1String("Y"); };
    if (!yes("USE"))
        return {};
    QString text = QStringLiteral("쿠폰: ") + ServerToken(record, "couponname");
    if (yes("discountYN"))
        text += kCrLf + QStringLiteral("할인:") + ServerToken(record, "discount");
    if (yes("savingYN"))
        text += kCrLf + QStringLiteral("적립:") + ServerToken(record, "saving");
    if (yes("giftYN"))
        text += kCrLf + QStringLiteral("상품:") + ServerToken(record, "giftText");
    // "D" stands for a period from time1 to time2 and "0" for the same day. Other values are shown
    // as a number of days, so "30" gives "기한 : 30일간".
    const QString validity = ServerToken(record, "timeText");
    if (validity == QLatin1String("D"))
        text += kCrLf + QStringLiteral("기한 : ") + ServerToken(record, "time1") + QStringLiteral(" ~ ")
            + ServerToken(record, "time2");
    else if (validity == QLatin1String("0"))
        text += kCrLf + QStringLiteral("기한 : 당일");
    else
        text += kCrLf + QStringLiteral("기한 : ") + validity + QStringLiteral("일간");
    // The lines inside are parted by CR LF, but the text ends with a single LF.
    return text + QLatin1Char('\n');
}

CouponTable readCouponTable(QByteArrayView answer)
{
    CouponTable table;
    if (!answer.contains("<menuvlrs>"))
        return table;
    Utf8RecordReader records(answer, u"<menuvlrs>", u"</menuvlrs>");
    // This reserves room without creating rows, so the table's length follows from the records
    // actually read.
    table.rows.reserve(records.count());
    // A token missing from a record is empty in its row, never the record before's value.
    while (const std::optional<QByteArrayView> record = records.next()) {
        table.rows.append({ServerToken(*record, "couponname"), ServerToken(*record, "couponname2"),
                           ServerToken(*record, "num"), couponDescription(*record)});
    }
    return table;
}

Loaded<void> Load_쿠폰(ShopSession& session)
{
    const QString procedure = QStringLiteral("Load_쿠폰");
    ServiceAnswer answer;
    try {
        answer = postAndLogList(session.login(), procedure, QStringLiteral("/vbPHP/couponload.php"),
                                FormBody::withLogin(session.login()));
    } catch (const std::exception& error) {
        logException(QStringLiteral("lib_misc"), procedure, 0, error);
        return std::unexpected(QString::fromLocal8Bit(error.what()));
    }
    // A list: an answer that came back without any "<menuvlrs>", the empty text included, is the
    // service's "no coupon": the table is then really empty.
    if (const Loaded<void> came = answer.listLoaded({u"<menuvlrs>"}); !came)
        return notLoaded(procedure, came.error());
    // Reached only after the answer was accepted, so a failed load keeps the coupons already held.
    session.쿠폰목록 = readCouponTable(answer.bytes);
    return {};
}

// ---- POS kind ------------------------------------------------------------------------------

AdminAccount adminAccount()
{
    return {gCfg.ReadValue(QStringLiteral("Admin"), QStringLiteral("ID"), QString()).trimmed(),
            readProtectedSetting(QStringLiteral("Admin"), QStringLiteral("Password"))};
}

QString findMemberNumber(const QString& answer, const QString& loginId)
{
    // An empty ID would match the first piece that has no ID token and return a stranger's number.
    if (loginId.isEmpty())
        return {};
    // A piece runs from one "<vlr>" to the next.
    RecordReader pieces(answer, u"<vlr>", u"");
    while (const std::optional<QStringView> piece = pieces.next()) {
        // The first piece with exactly this ID decides. If it has no number, the result is "", the
        // same as for an ID that is not found.
        if (ServerToken(*piece, u"ID") == loginId)
            return ServerToken(*piece, u"num");
    }
    return {};
}

PosKindValues readPosKind(const QString& answer)
{
    PosKindValues values;
    // Without "storename" the answer is not read as a member's state, and the defaults of
    // PosKindValues are returned.
    if (!answer.contains(QLatin1String("storename")))
        return values;
    // The order matters when both flags are "Y": ezposcheck wins and kind becomes 1.
    if (ServerToken(answer, u"ezposcheck") == QLatin1String("Y"))
        values.kind = 1;
    else if (ServerToken(answer, u"okposcheck") == QLatin1String("Y"))
        values.kind = 0;
    if (values.kind == 1) {
        values.number = 0;
    } else if (values.kind == 0) {
        const int number = CLngEx(ServerToken(answer, u"okposnumber"));
        // Only 1 and 2 are accepted: "2" is stored, while "3" leaves the number at its default.
        if (number == 1 || number == 2)
            values.number = number;
    }
    return values;
}

Loaded<void> Load_포스종류(ShopSession& session)
{
    // Both fields are reset before the first exit, so a missing account, a failed request or an
    // unlisted shop leaves -1 in both rather than values from an earlier load.
    session.PosKind = -1;
    session.PosNumber = -1;
    const LoginValues& login = session.login();
    const QString procedure = QStringLiteral("Load_포스종류");
    try {
        const AdminAccount admin = adminAccount();
        // A missing account counts as a successful load without a request. Callers have to look at
        // PosKind to learn whether a kind was found.
        if (!admin.configured()) {
            MsgLog(procedure + QStringLiteral("() ... 관리 계정(Admin/ID, Admin/Password)이 설정되지 않아 건너뜀"),
                   QStringLiteral("_WinHttp"));
            return {};
        }
        // Both requests go through this helper, so both are logged the same way: the request
        // first, then the length of the answer.
        const auto ask = [&](const QString& path, const FormBody& body) {
            const QString url = serviceUrl(login, path);
            logRequest(procedure, url, body);
            ServiceAnswer answer = GetWinHttp(url, body, true);
            logAnswerLength(procedure, answer.text);
            return answer;
        };
        // A list: a member list with nothing in it holds no member, the shop included.
        const ServiceAnswer members = ask(QStringLiteral("/bestAdmin/memberloading.php"),
                                          FormBody::withCredentials(admin.id, admin.password));
        if (const Loaded<void> came = members.listLoaded({u"<vlr>"}); !came)
            return notLoaded(procedure, came.error(), QStringLiteral("회원 목록을 "));
        // A shop that is no member of the list uses no POS program the service knows.
        const QString num = findMemberNumber(members.text, login.LoginID);
        if (num.isEmpty())
            return {};
        FormBody body = FormBody::withCredentials(admin.id, admin.password);
        // Ties the second request to the first: the member number found under the shop's login ID
        // selects whose state is returned.
        body.add(QStringLiteral("membersrl"), num);
        const ServiceAnswer state = ask(QStringLiteral("/bestAdmin/memberstate.php"), body);
        if (const Loaded<void> came = state.loaded({u"storename"}, state.text.contains(QLatin1String("storename"))); !came)
            return notLoaded(procedure, came.error(), QStringLiteral("POS 종류를 "));
        const PosKindValues values = readPosKind(state.text);
        // Kind and number are stored together after the last check, so the session does not hold
        // one without the other.
        session.PosKind = values.kind;
        session.PosNumber = values.number;
        return {};
    } catch (const std::exception& error) {
        logException(QStringLiteral("lib_misc"), procedure, 0, error);
        return std::unexpected(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace tn
