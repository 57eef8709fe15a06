#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace shop {

// Records that the service numbers itself ("num"): the one of a number, and a new one after
// the highest number so far.
template <typename T>
T* findByNum(std::vector<T>& items, const QString& num)
{
    const auto it = std::find_if(items.begin(), items.end(), [&num](const T& item) { return item.num == num; });
    return it == items.end() ? nullptr : &*it;
}

template <typename T>
T& appendNumbered(std::vector<T>& items)
{
    long long next = 1;
    for (const T& item : items)
        next = std::max(next, item.num.toLongLong() + 1);
    T& added = items.emplace_back();
    added.num = QString::number(next);
    return added;
}

} // namespace shop
