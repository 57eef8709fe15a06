#pragma once

#include "foundation/service/service_answer.h"
#include "coupons/coupon/coupon_records.h"
#include "foundation/service/loaded.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tn::coupons {

// The requests of the coupon page, each logged and sent the usual way.

// The coupon list ("/vbPHP/couponload.php"): the cells of each coupon's grid row.
Loaded<QList<QStringList>> loadCouponRows(const LoginValues& login);

// One coupon ("/vbPHP/couponload3.php"). The reason for an answer without the coupon's name:
// that is no coupon, and a save would overwrite the stored one with the new editor's values.
Loaded<CouponRecord> loadCoupon(const LoginValues& login, const QString& number);

// Registers a new coupon (no number) or modifies the coupon of that number; done only for a
// write the service confirmed.
WriteOutcome postCoupon(const LoginValues& login, const CouponWrite& coupon, const std::optional<QString>& number = {});

} // namespace tn::coupons
