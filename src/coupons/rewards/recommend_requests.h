#pragma once

#include "foundation/service/service_answer.h"
#include "coupons/rewards/reward_settings.h"
#include "foundation/service/loaded.h"

namespace tn::coupons {

// The requests of the store recommendation page, each logged and sent the usual way.

// The shop's recommendation rewards ("/vbPHP/ShopRecommendLoading.php"). The reason for an
// answer that did not come back (ServiceAnswer::loaded()) or holds none of the record's tokens:
// shown, it would offer rewards the shop never set, and one press of "적 용" would save them.
Loaded<RecommendRecord> loadRecommendation(const LoginValues& login);

// Saves them ("/program/ShopRecommendEdit.php"); done only for a save the service confirmed.
WriteOutcome postRecommendation(const LoginValues& login, const RecommendWrite& settings);

} // namespace tn::coupons
