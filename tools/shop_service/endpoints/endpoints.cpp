/*
 * Brings the endpoint groups of the shop service together: one call of registerAllEndpoints runs
 * each group's register function on the same service.
 */
#include "shop_service/shop_service.h"

namespace shop {

// These functions are declared here and not through a header, so a signature that differs from its
// definition shows up only when linking. A new group needs a declaration here and a call below;
// without the call its addresses stay unanswered.
void registerAccountEndpoints(ShopService& service);
void registerBoardEndpoints(ShopService& service);
void registerBulkMessageEndpoints(ShopService& service);
void registerMenuEndpoints(ShopService& service);
void registerMenuItemEndpoints(ShopService& service);
void registerMenuSortEndpoints(ShopService& service);
void registerMenuPictureEndpoints(ShopService& service);
void registerAdminEndpoints(ShopService& service);
void registerCouponEndpoints(ShopService& service);
void registerEntryEndpoints(ShopService& service);
void registerHistoryEndpoints(ShopService& service);
void registerSnsEndpoints(ShopService& service);
void registerRewardEndpoints(ShopService& service);
void registerPatchFileEndpoints(ShopService& service);
void registerPhraseEndpoints(ShopService& service);
void registerSettingsEndpoints(ShopService& service);
void registerPadEndpoints(ShopService& service);

// Every domain file adds its endpoints here.
void registerAllEndpoints(ShopService& service)
{
    registerAccountEndpoints(service);
    registerBoardEndpoints(service);
    registerBulkMessageEndpoints(service);
    registerMenuEndpoints(service);
    registerMenuItemEndpoints(service);
    registerMenuSortEndpoints(service);
    registerMenuPictureEndpoints(service);
    registerAdminEndpoints(service);
    registerCouponEndpoints(service);
    registerEntryEndpoints(service);
    // Does more than add handlers: if the seed has a "history" section, this call fills the member
    // and waiting states at once.
    registerHistoryEndpoints(service);
    registerSnsEndpoints(service);
    registerRewardEndpoints(service);
    registerPatchFileEndpoints(service);
    registerPhraseEndpoints(service);
    registerSettingsEndpoints(service);
    registerPadEndpoints(service);
}

} // namespace shop
