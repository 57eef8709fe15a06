#pragma once

#include <QStringView>

namespace tn::coupons {

// How an amount box of the points and coupons page takes typed characters.
enum class AmountKeys
{
    Any,    // no unit chosen yet: everything passes
    Whole,  // an amount of money, points or days: digits only
    Rate,   // a percentage: digits and one "."
};

// Whether a typed character (its KeyAscii) reaches the box holding text. Enter (13), Tab (9)
// and Backspace (8) always pass; pasted text is never filtered.
bool typedKeyPasses(int keyAscii, AmountKeys keys, QStringView text);

} // namespace tn::coupons
