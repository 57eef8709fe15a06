#pragma once

#include "foundation/service/service_answer.h"
#include "coupons/rewards/reward_settings.h"
#include "foundation/service/loaded.h"

namespace tn::coupons {

// The requests of the first sign-up page, each logged and sent the usual way.

// The reward of a first sign-up ("/program/FirstSignupLoading.php"); the reason for an answer
// without its FirstSignupText.
Loaded<FirstSignupRecord> loadFirstSignup(const LoginValues& login);

// Saves it ("/program/ShopFirstSignupEdit.php"); done only for a save the service confirmed.
WriteOutcome postFirstSignup(const LoginValues& login, const FirstSignup& settings);

} // namespace tn::coupons
