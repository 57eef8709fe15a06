#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tn {

// One row of a two-column index: a text key (column 0) and a whole number (column 1). The
// member phone index keeps the phone without "-" as key and the member's row as value.
struct IndexRow
{
    QString key;
    int value = 0;

    friend bool operator==(const IndexRow&, const IndexRow&) = default;
};
using TwoColumnIndex = QList<IndexRow>;

// Stands for the lower or upper bound of the array in the sorts below.
inline constexpr int kWholeArray = -2;

// Sorts arr[lo..hi] ascending in binary (character code) order, so names that begin with a
// "yyMMdd" date sort by date. lo or hi equal to -2 stands for the array's first or last index.
void QuickSortStr(QStringList& arr, int lo = kWholeArray, int hi = kWholeArray);

// Sorts the rows lo..hi of a two-column index by key, in the same order as QuickSortStr.
void QuickSort2Col(TwoColumnIndex& arr, int lo = kWholeArray, int hi = kWholeArray);

// Looks key up in an index sorted ascending by key; the value of the matching row, or -1 (also
// for an empty index). A key with letters compares without regard to case; one without (the
// digit strings this serves) in the binary order of QuickSort2Col.
int BinarySearch(const TwoColumnIndex& arr, const QString& key);

} // namespace tn
