#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/server_answer.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tn::coupons {

// Dates of a coupon's validity travel in this form.
inline constexpr const char* kCouponDateFormat = "yyyy-MM-dd";

// The cells of columns 1 to 8 of the coupon grid for one record of "/vbPHP/couponload.php".
QStringList couponGridRow(QByteArrayView record);

// The "사용기간" cell: "D" gives both dates as "yy.MM.dd" on two lines, "0" "당일", any other
// value that value and "일간".
QString couponPeriodText(const QString& timeText, const QString& time1, const QString& time2);

// A date of the service ("yyyy-MM-dd"); invalid when the text is none.
QDate couponDate(const QString& text);

// The tokens of "/vbPHP/couponload3.php"; nothing for a token the answer lacks, so that its
// control keeps the new-state value.
struct CouponRecord
{
    std::optional<QString> couponname, editcheck, discountYN, discount, discounText, savingYN, saving,
        giftYN, giftText, timeText, time1, time2, use;
};
CouponRecord readCouponRecord(const QString& answer);

// The amount shown in the editor: every "원" and "%" removed.
QString bareAmount(QString amount);

// What the editor writes, as read from its controls.
struct CouponWrite
{
    QString name;            // sent with each LF as a blank
    bool discountOn = false;
    QString discount;        // the number as typed
    bool discountRate = false;
    QString discountText;
    bool savingOn = false;
    QString saving;
    bool savingRate = false;
    bool giftOn = false;
    QString giftText;
    QString timeText = QStringLiteral("0");
    QString time1, time2;    // sent only with "D"
    bool running = true;
};

// The body of "/program/CouponOrder.php" (no number) or "/program/CouponOrderEdit.php"
// ("numt" first).
FormBody couponWriteBody(const LoginValues& login, const CouponWrite& coupon, const std::optional<QString>& numt = {});

} // namespace tn::coupons
