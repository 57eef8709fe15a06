/*
 * Writes one table out as a workbook file and answers with an empty string for success or a
 * readable reason for failure. The exported entry point opens the workbook, passes its only sheet
 * to the cell writer and closes it again. One status value runs through these steps, so writing
 * stops at the first error and that error is the one reported.
 */
#include "workbook_writer/workbook_writer.h"

#include "foundation/process/program_library.h"

#include <xlsxwriter.h>

#include <type_traits>

namespace {

using tn::SheetCell;
using tn::SheetTable;

// Fills the sheet row by row (the constant-memory mode of the library wants that order).
lxw_error writeCells(lxw_worksheet* worksheet, const SheetTable& table)
{
    lxw_error result = LXW_NO_ERROR;
    for (int col = 0; result == LXW_NO_ERROR && col < table.headers.size(); ++col)
        result = worksheet_write_string(worksheet, 0, lxw_col_t(col), table.headers.at(col).toUtf8().constData(), nullptr);
    // Headers hold sheet row 0, so table row 0 goes to sheet row 1.
    for (size_t r = 0; result == LXW_NO_ERROR && r < table.rows.size(); ++r) {
        const auto sheetRow = lxw_row_t(r + 1);
        const std::vector<SheetCell>& row = table.rows[r];
        for (size_t col = 0; result == LXW_NO_ERROR && col < row.size(); ++col) {
            const SheetCell& cell = row[col];
            // A number cell is written even when its text is empty, as 0; an empty text cell is
            // skipped, yet the column still advances.
            if (cell.number)
                result = worksheet_write_number(worksheet, sheetRow, lxw_col_t(col), cell.text.toDouble(), nullptr);
            else if (!cell.text.isEmpty())
                result = worksheet_write_string(worksheet, sheetRow, lxw_col_t(col), cell.text.toUtf8().constData(), nullptr);
        }
    }
    return result;
}

} // namespace

TNHALL_EXPORT_LIBRARY_ABI

extern "C" Q_DECL_EXPORT QString tnhall_write_workbook(const QByteArray& file, const QString& sheet,
                                                       const SheetTable& table)
{
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        return QStringLiteral("the workbook could not be made");
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.toUtf8().constData());
    lxw_error result = worksheet ? writeCells(worksheet, table) : LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    // Closing assembles the file and frees the workbook, so it runs after a failed write too.
    const lxw_error closed = workbook_close(workbook);
    if (result == LXW_NO_ERROR)
        result = closed;
    return result == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(result));
}

// The signature the program resolves the entry point with, and the limits it checks against.
static_assert(std::is_same_v<decltype(&tnhall_write_workbook), tn::WriteWorkbookEntry>);
// A limit that differs from the library's stops the build.
static_assert(tn::kSheetRowMax == LXW_ROW_MAX && tn::kSheetColMax == LXW_COL_MAX);
