#pragma once

#include "shop_service/shop_service.h"

#include <map>
#include <string>

namespace shop {

// The shop's pictures on the service: each item's "/menuimag/" + number + ".png" and the logo
// "/logoimag/logo" + shop number + "_1.png". The seed gives them base64-encoded:
// {"pictures": {"logo": "...", "items": {"101": "...", ...}}}.
struct MenuPictures
{
    std::map<std::string, std::string> items;  // file name ("17.png") -> bytes
    std::string logo;                          // empty: no logo

    static MenuPictures fromSeed(const QJsonObject& seed);
};

} // namespace shop
