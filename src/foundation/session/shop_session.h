#pragma once

#include "foundation/settings/app_state.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "foundation/tables/shared_loaders.h"

namespace tn {

// The counts of the local history's last preparation, shown by the statistics.
struct HistoryCounts
{
    int unregisteredGuests = 0; // guests who gave a phone but are no member
    int fullMembers = 0;
    int tempMembers = 0;

    bool operator==(const HistoryCounts&) const = default;
};

// The signed-in shop: the login values every request of the session carries, and what the
// session loaded of the shop. A successful login makes it, the main window owns it and hands it
// to the pages and their dialogs, and the logout destroys it: a shop signed in after a logout
// starts from nothing, never from the tables of the shop before it.
//
// It belongs to the window's thread. A worker takes a copy of what it needs when it starts (the
// login values above all), never a reference.
class ShopSession
{
public:
    explicit ShopSession(LoginValues login);

    ShopSession(const ShopSession&) = delete;
    ShopSession& operator=(const ShopSession&) = delete;

    const LoginValues& login() const { return m_login; }

    // The shop's menu and its categories, loaded after the login and again by the windows that
    // change them; read by the menu pad, the catalogue and the structure dialogs.
    MenuTable 메뉴목록;
    CategoryTable 대분류목록;
    // The shop's coupons, read by the coupon pages and the bulk message.
    CouponTable 쿠폰목록;
    // Which POS program the shop runs (Load_포스종류); -1 while not known.
    int PosKind = -1;
    int PosNumber = -1;
    HistoryCounts historyCounts;

private:
    LoginValues m_login;
};

} // namespace tn
