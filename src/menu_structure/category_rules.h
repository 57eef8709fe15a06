#pragma once

// The rules of the category editor that need no window: the checks before a category is
// registered, modified or deleted, the row the refill chooses, the stepping of ▲ and ▼ and the
// values a category is sent with.

#include "foundation/message_box.h"

#include <QString>
#include <QVector>

namespace tn::structure {

// One row of the editor's list: the category number (hidden column "AN") and its name as listed.
struct ListedCategory
{
    QString number;
    QString name;
};
using ListedCategories = QVector<ListedCategory>;

// Whether two names are one category for the service: it lists a typed "&" back as the
// full-width "＆", so the two read as the same character. Nothing else is folded.
bool sameCategoryName(const QString& a, const QString& b);

// What a check found: the message to show ("" when the request may go out) and where the scan of
// the list stopped (the duplicate, or the last row; 0 when no row was scanned), which becomes
// the editor's current row.
struct CategoryCheck
{
    QString message;
    MsgIcon icon = MsgIcon::None;
    int stoppedAt = 0;

    bool passed() const { return message.isEmpty(); }
};

// Register: the trimmed name must not be empty and must not be listed already.
CategoryCheck checkRegister(const ListedCategories& rows, const QString& typed);
// Modify: a loaded row (its name, the tag), a non-empty trimmed name, and no other category
// number listing that name; keeping the loaded category's own name is allowed.
CategoryCheck checkModify(const ListedCategories& rows, const QString& typed, const QString& loadedName,
                          const QString& loadedNumber);
// Delete: a loaded row.
CategoryCheck checkDelete(const QString& loadedName);

// The row (1-based) the refill after a change chooses for name: the first listed under it, else
// row 1; 0 for an empty list.
int rowOfName(const ListedCategories& rows, const QString& name);

// ▲ and ▼ from the current row (0 is the header row) over rows 1..rowCount, wrapping around.
// An empty list keeps the current row.
int previousRow(int current, int rowCount);
int nextRow(int current, int rowCount);

// A rate as it is sent: CDblNz of the typed text as a plain decimal number ("5", "2.5";
// empty or non-numeric text gives "0"), any size or sign.
QString rateText(const QString& typed);

// foldYN: "N" when the category is shown unfolded, "Y" when folded.
QString foldFlag(bool unfolded);

} // namespace tn::structure
