#include "shop_service/shop_service.h"

namespace shop {

void registerAccountEndpoints(ShopService& service);
void registerEntryEndpoints(ShopService& service);

// Every domain file adds its endpoints here.
void registerAllEndpoints(ShopService& service)
{
    registerAccountEndpoints(service);
    registerEntryEndpoints(service);
}

} // namespace shop
