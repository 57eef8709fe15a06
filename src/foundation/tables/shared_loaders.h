#pragma once

#include "foundation/service/loaded.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVector>

#include <atomic>
#include <functional>
#include <optional>

namespace tn {

class FormBody;
class ShopSession;
struct LoginValues;
struct ServiceAnswer;
class ShopSession;

// A whole number in the "#,##0" form: 22499 gives "22,499".
QString formatCount(qint64 value);

// ---- Message points ------------------------------------------------------------------------

// One load of the shop's remaining message points: a post of the given login values (a copy, so
// that a worker's thread reads no shared value) to "/program/alramsavingLoading.php", judged as a
// load whose data is the token smsPoint. The reason when the points did not come (nothing came
// back, an error page, a refusal, an answer without the token), which the load logs: the caller
// keeps the counts it shows, since a failed request is no "0 left".
struct MessagePointsLoad
{
    // Sends the body to the url; setting *cancel ends the request.
    using Sender = std::function<ServiceAnswer(const QString& url, const FormBody& body, const std::atomic<bool>* cancel)>;
    // Writes the request and its answer in the caller's own lines; ms is the request's time.
    using Logger = std::function<void(const QString& url, const FormBody& body, const QString& answer, qint64 ms)>;

    QString module;    // where an error is reported: the caller's window or module
    QString procedure; // and its procedure, also the head of the failure line
    Logger log;
    Sender send;       // GetWinHttp with the asynchronous flag when empty
};
Loaded<qint64> loadMessagePoints(const LoginValues& login, const MessagePointsLoad& how,
                                        const std::atomic<bool>* cancel = nullptr);

// The points of the login values given, for the login and the bulk message. Every tenth
// call since start logs its request and answer in full on "_WinHttp_1", the others one short line.
Loaded<qint64> VLM_남은문자(const LoginValues& login);
// Calls of VLM_남은문자 since start.
int pointsCallCount();
void resetPointsCallCountForTest();

// ---- Coupon table --------------------------------------------------------------------------

struct CouponRow
{
    QString name;        // couponname
    QString name2;       // couponname2
    QString num;         // num, the key requests use to name a coupon
    QString description; // composed by Load_쿠폰; "" for a coupon not in use

    bool operator==(const CouponRow&) const = default;
};

// The shop's coupons in the order of the answer, replaced as a whole by every Load_쿠폰 that
// came back.
struct CouponTable
{
    QVector<CouponRow> rows;

    // -1 when empty; readers walk the rows 0 to upperBound().
    int upperBound() const { return int(rows.size()) - 1; }
    // Columns 0 name, 1 second name, 2 number, 3 description ("" outside the table).
    QString cell(int row, int column) const;
    bool isEmpty() const { return rows.isEmpty(); }
};

// The description of one coupon record (between "<menuvlrs>" and "</menuvlrs>"): for a running
// coupon (USE "Y") "쿠폰: " + name, then CR LF + each of 할인, 적립, 상품 it gives, CR LF + the
// validity line, and a closing LF; "" for one that is stopped.
QString couponDescription(QByteArrayView record);

// The table the UTF-8 of an answer of "/vbPHP/couponload.php" gives (no rows when it has no
// "<menuvlrs>").
CouponTable readCouponTable(QByteArrayView answer);

// Rebuilds the session's 쿠폰목록 from the service with its login values. Loaded when the answer
// came back (ServiceAnswer::listLoaded()), also when the shop has no coupons (the table is then
// empty). The reason when it did not come back or after an unexpected error: 쿠폰목록 then keeps
// the table it held, which for a session just begun is none.
Loaded<void> Load_쿠폰(ShopSession& session);

// ---- POS kind ------------------------------------------------------------------------------

// The administrative account of the "/bestAdmin/" endpoints: settings Admin/ID and
// Admin/Password (protected). Never built in.
struct AdminAccount
{
    QString id;
    QString password;
    bool configured() const { return !id.isEmpty() && !password.isEmpty(); }
};
AdminAccount adminAccount();

// The member number of the shop in an answer of "/bestAdmin/memberloading.php": the token num
// of the first "<vlr>" piece whose token ID equals loginId exactly ("" when none does).
QString findMemberNumber(const QString& answer, const QString& loginId);

// Which POS program a shop uses.
struct PosKindValues
{
    // 1: the first POS program ("ezposcheck"), 0: the second ("okposcheck"), -1: neither or unknown.
    int kind = -1;
    // 0 for POS kind 1; 1 or 2 ("okposnumber") for POS kind 0; -1 otherwise.
    int number = -1;
};
// The POS kind and number as an answer of "/bestAdmin/memberstate.php" gives them.
PosKindValues readPosKind(const QString& answer);

// Asks the two administrative endpoints which POS program the session's shop uses and sets the
// session's PosKind and PosNumber. Their answers hold the service's member list, so only their
// length is logged.
// Loaded when the service told: the shop's state was read, or the member list came back without
// the shop (neither POS program); also when there is no administrative account, after one log
// line that both requests were skipped. The reason, logged once, when either answer did not come
// back or does not hold what was asked: both values are then -1, not known.
Loaded<void> Load_포스종류(ShopSession& session);

} // namespace tn
