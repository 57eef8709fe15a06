#pragma once

#include "foundation/service/loaded.h"

#include <optional>

namespace tn::test {

// The reason a load gave, "" when it loaded: a table of cases names the reason it expects.
template <class T>
QString reasonOf(const Loaded<T>& loaded)
{
    return loaded ? QString() : loaded.error();
}

// The value a load read, nothing when it failed: for comparing a load with the value a case
// expects, nothing included.
template <class T>
std::optional<T> valueOf(const Loaded<T>& loaded)
{
    return loaded ? std::optional<T>(*loaded) : std::nullopt;
}

} // namespace tn::test
