#include "foundation/sorting.h"

#include <utility>

namespace tn {

namespace {
// Hoare partitioning around the middle key. The smaller part is sorted by recursion and the
// larger one by the loop, so the stack stays shallow even on unlucky inputs (the parts are
// disjoint, so the order in which they are sorted does not change the result).
template <typename Array, typename KeyOf>
void quickSort(Array& arr, int lo, int hi, KeyOf keyOf)
{
    while (lo < hi) {
        const QString pivot = keyOf(arr[(lo + hi) / 2]);
        int i = lo;
        int j = hi;
        do {
            while (QString::compare(keyOf(arr[i]), pivot, Qt::CaseSensitive) < 0)
                ++i;
            while (QString::compare(keyOf(arr[j]), pivot, Qt::CaseSensitive) > 0)
                --j;
            if (i <= j) {
                std::swap(arr[i], arr[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            quickSort(arr, lo, j, keyOf);
            lo = i;
        } else {
            quickSort(arr, i, hi, keyOf);
            hi = j;
        }
    }
}

template <typename Array>
void resolveBounds(const Array& arr, int& lo, int& hi)
{
    if (lo == kWholeArray)
        lo = 0;
    if (hi == kWholeArray)
        hi = int(arr.size()) - 1;
    // Bounds outside the array would read past it: keep them inside.
    if (lo < 0)
        lo = 0;
    if (hi > int(arr.size()) - 1)
        hi = int(arr.size()) - 1;
}
} // namespace

void QuickSortStr(QStringList& arr, int lo, int hi)
{
    resolveBounds(arr, lo, hi);
    quickSort(arr, lo, hi, [](const QString& s) -> const QString& { return s; });
}

void QuickSort2Col(TwoColumnIndex& arr, int lo, int hi)
{
    resolveBounds(arr, lo, hi);
    quickSort(arr, lo, hi, [](const IndexRow& row) -> const QString& { return row.key; });
}

namespace {
// The first row whose key is not below key (the last row when every key is below it).
qsizetype lowerBound(const TwoColumnIndex& arr, const QString& key, Qt::CaseSensitivity cs)
{
    qsizetype lo = 0;
    qsizetype hi = arr.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (QString::compare(key, arr.at(mid).key, cs) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool hasCase(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 ? (u | 0x20) >= u'a' && (u | 0x20) <= u'z' : c.toCaseFolded() != c || c.toUpper() != c)
            return true;
    }
    return false;
}
} // namespace

int BinarySearch(const TwoColumnIndex& arr, const QString& key)
{
    if (arr.isEmpty())
        return -1;
    // A key without letters (a phone) matches only its very text, so it is searched as the
    // index is sorted, case-sensitively; a key with letters is searched without regard to case.
    const Qt::CaseSensitivity cs = hasCase(key) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const qsizetype at = lowerBound(arr, key, cs);
    return QString::compare(arr.at(at).key, key, cs) == 0 ? arr.at(at).value : -1;
}

} // namespace tn
