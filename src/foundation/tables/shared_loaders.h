#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

namespace tn {

// A whole number in the "#,##0" form: 22499 gives "22,499".
QString formatCount(qint64 value);

// ---- Message points ------------------------------------------------------------------------

// The shop's remaining message points (token smsPoint of "/program/alramsavingLoading.php");
// 0 when the answer holds none. Every tenth call since start logs its request and answer in
// full on "_WinHttp_1", the others one short line. hasToken, when given, tells a real 0 from an
// answer without the token (a failed request).
int VLM_남은문자(bool* hasToken = nullptr);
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

inline CouponTable 쿠폰목록;

// The description of one coupon record (between "<menuvlrs>" and "</menuvlrs>"): for a running
// coupon (USE "Y") "쿠폰: " + name, then CR LF + each of 할인, 적립, 상품 it gives, CR LF + the
// validity line, and a closing LF; "" for one that is stopped.
QString couponDescription(QStringView record);

// The table an answer of "/vbPHP/couponload.php" gives (no rows when it has no "<menuvlrs>").
CouponTable readCouponTable(const QString& answer);

// Rebuilds 쿠폰목록 from the service. True when the answer came back (ServiceAnswer::listLoaded()),
// also when the shop has no coupons (the table is then empty). False when it did not come back
// or after an unexpected error: 쿠폰목록 then keeps the table it held.
bool Load_쿠폰();

// ---- POS kind ------------------------------------------------------------------------------

// 1: the first POS program ("ezposcheck"), 0: the second ("okposcheck"), -1: neither or unknown.
inline int PosKind = -1;
// 0 for POS kind 1; 1 or 2 ("okposnumber") for POS kind 0; -1 otherwise.
inline int PosNumber = -1;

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

struct PosKindValues
{
    int kind = -1;
    int number = -1;
};
// PosKind and PosNumber as an answer of "/bestAdmin/memberstate.php" gives them.
PosKindValues readPosKind(const QString& answer);

// Asks the two administrative endpoints which POS program the shop uses. Without an
// administrative account both requests are skipped with one log line. Their answers hold the
// service's member list, so only their length is logged. True when the steps ran.
bool Load_포스종류();

} // namespace tn
