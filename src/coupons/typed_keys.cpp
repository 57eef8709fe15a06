/*
 * Tests control keys and Any first, then digits, then the point: under Rate, "1" accepts one and
 * "1.5" refuses another.
 */
#include "coupons/typed_keys.h"

namespace tn::coupons {

bool typedKeyPasses(int keyAscii, AmountKeys keys, QStringView text)
{
    if (keyAscii == 13 || keyAscii == 9 || keyAscii == 8 || keys == AmountKeys::Any)
        return true;
    if (keyAscii >= '0' && keyAscii <= '9')
        return true;
    return keys == AmountKeys::Rate && keyAscii == '.' && !text.contains(QLatin1Char('.'));
}

} // namespace tn::coupons
