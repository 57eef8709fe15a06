#pragma once

// The workbook library libtnhall_workbook.so: it alone links libxlsxwriter, and the program
// loads it (from the program's own folder) when the statistics grid is first exported, so the
// start-up does not pay for it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tn {

// The file name of the library and the name of its one entry point.
inline constexpr char kWorkbookLibraryName[] = "libtnhall_workbook.so";
inline constexpr char kWriteWorkbookEntry[] = "tnhall_write_workbook";

// The most rows and columns one sheet of an Office Open XML workbook holds.
inline constexpr size_t kSheetRowMax = 1048576;
inline constexpr int kSheetColMax = 16384;

// One cell of a sheet: a number cell holds a whole number, any other cell text.
struct SheetCell
{
    QString text;
    bool number = false;
};

// The one sheet of a workbook: its header row and the rows below it.
struct SheetTable
{
    QStringList headers;                       // row 1
    std::vector<std::vector<SheetCell>> rows;  // rows 2 and on, in order
};

// Writes table as a workbook of one sheet named sheet into file (an encoded file name; the
// table fits the sheet's limits). Empty when written, else the reason.
using WriteWorkbookEntry = QString (*)(const QByteArray& file, const QString& sheet,
                                       const SheetTable& table);

} // namespace tn
