#pragma once

#include "workbook_writer/workbook_writer.h"

#include <QString>

#include <functional>

namespace tn::statistics {

// The sheet's tables (SheetCell, SheetTable) are the workbook library's, which takes them as they
// are; the grid's sheet holds one row per grid row, in grid order.

// A text that is a whole number, as a number cell takes it ("12", "-3"; not "", "1,234", "3회").
bool isWholeNumber(const QString& text);

// The sheet of the statistics grid: "NO" with the row number (a number cell), then the columns from 3 ("고객명")
// to 16 ("메모") that are shown; the tick column and the hidden "AN" stay out. Whole numbers of
// "나이", "매출", "방문수" and "총방문수" become number cells. text(col, 0) is a header.
SheetTable resultSheet(int rows, const std::function<bool(int col)>& shown,
                       const std::function<QString(int col, int row)>& text);

// Writes the table as an Office Open XML workbook with one sheet. The workbook is written to a
// temporary file beside path and takes path's place only once it is whole, so a failed write
// (a row beyond the sheet's limit included) keeps the old file. error receives the reason.
bool writeWorkbook(const QString& path, const QString& sheet, const SheetTable& table, QString* error = nullptr);

// The export of the statistics grid and its log, in the program folder.
QString gridExportPath();     // "테마분석_결과.xlsx"
QString gridExportLogPath();  // "테마분석_결과.log"

// Writes the grid's workbook, logs one line (the file and the rows written, or the error) and,
// when it failed, shows "엑셀 파일을 저장하지 못했습니다." and the path. True when written.
bool exportGridSheet(const SheetTable& table);

// Tests make a write fail after the workbook was made: a non-empty answer is the error.
void setWorkbookFaultForTest(std::function<QString()> fault);

} // namespace tn::statistics
