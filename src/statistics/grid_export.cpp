#include "statistics/grid_export.h"

#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tn::statistics {

namespace {

std::function<QString()>& workbookFault()
{
    static std::function<QString()> fault;
    return fault;
}

// Fills the sheet row by row (the constant-memory mode of the library wants that order).
lxw_error writeCells(lxw_worksheet* worksheet, const SheetTable& table)
{
    lxw_error result = LXW_NO_ERROR;
    for (int col = 0; result == LXW_NO_ERROR && col < table.headers.size(); ++col)
        result = worksheet_write_string(worksheet, 0, lxw_col_t(col), table.headers.at(col).toUtf8().constData(), nullptr);
    for (size_t r = 0; result == LXW_NO_ERROR && r < table.rows.size(); ++r) {
        const auto sheetRow = lxw_row_t(r + 1);
        const std::vector<SheetCell>& row = table.rows[r];
        for (size_t col = 0; result == LXW_NO_ERROR && col < row.size(); ++col) {
            const SheetCell& cell = row[col];
            if (cell.number)
                result = worksheet_write_number(worksheet, sheetRow, lxw_col_t(col), cell.text.toDouble(), nullptr);
            else if (!cell.text.isEmpty())
                result = worksheet_write_string(worksheet, sheetRow, lxw_col_t(col), cell.text.toUtf8().constData(), nullptr);
        }
    }
    return result;
}

} // namespace

bool isWholeNumber(const QString& text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i >= text.size() || text.size() - i > 15) // beyond 15 digits a double loses the number
        return false;
    for (; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

SheetTable resultSheet(int rows, const std::function<bool(int col)>& shown,
                       const std::function<QString(int col, int row)>& text)
{
    constexpr int kFirstCol = 3;
    constexpr int kLastCol = 16;
    const auto numberColumn = [](int col) { return col == 7 || col == 9 || col == 11 || col == 12; };
    std::vector<int> columns;
    for (int col = kFirstCol; col <= kLastCol; ++col) {
        if (shown(col))
            columns.push_back(col);
    }
    SheetTable table;
    table.headers << text(0, 0);
    for (int col : columns)
        table.headers << text(col, 0);
    table.rows.resize(size_t(std::max(0, rows)));
    for (int row = 1; row <= rows; ++row) {
        std::vector<SheetCell>& cells = table.rows[size_t(row - 1)];
        cells.reserve(columns.size() + 1);
        cells.push_back({QString::number(row), true});
        for (int col : columns) {
            QString value = text(col, row);
            const bool number = numberColumn(col) && isWholeNumber(value);
            cells.push_back({std::move(value), number});
        }
    }
    return table;
}

bool writeWorkbook(const QString& path, const QString& sheet, const SheetTable& table, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (table.rows.size() + 1 > size_t(LXW_ROW_MAX))
        return fail(QStringLiteral("%1 rows are more than a sheet holds (%2)").arg(table.rows.size()).arg(LXW_ROW_MAX - 1));
    if (table.headers.size() > LXW_COL_MAX)
        return fail(QStringLiteral("%1 columns are more than a sheet holds").arg(table.headers.size()));

    // A name of our own beside the target, so that the last step is a rename on one disk.
    QTemporaryFile reserved(QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    if (!reserved.open())
        return fail(reserved.errorString());
    const QString temporary = reserved.fileName();
    reserved.close();
    reserved.setAutoRemove(false);
    // A temporary file is private to its owner; the workbook is an ordinary file.
    QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther);
    const QByteArray temporaryName = QFile::encodeName(temporary);

    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(temporaryName.constData(), &options);
    if (!workbook) {
        QFile::remove(temporary);
        return fail(QStringLiteral("the workbook could not be made"));
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.toUtf8().constData());
    lxw_error result = worksheet ? writeCells(worksheet, table) : LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    const lxw_error closed = workbook_close(workbook);
    if (result == LXW_NO_ERROR)
        result = closed;
    QString why = result == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(result));
    if (why.isEmpty() && workbookFault())
        why = workbookFault()();
    if (why.isEmpty() && std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (!why.isEmpty()) {
        QFile::remove(temporary);
        return fail(why);
    }
    return true;
}

QString gridExportPath()
{
    // An Office Open XML workbook: its extension follows its content, so spreadsheet programs
    // open it without a warning.
    return programPath(QStringLiteral("\\테마분석_결과.xlsx"));
}

QString gridExportLogPath()
{
    return programPath(QStringLiteral("\\테마분석_결과.log"));
}

bool exportGridSheet(const SheetTable& table)
{
    const QString path = gridExportPath();
    QString error;
    const bool written = writeWorkbook(path, QStringLiteral("Sheet1"), table, &error);
    MsgFileMS(path + (written ? QStringLiteral(" : %1 rows written").arg(table.rows.size())
                              : QStringLiteral(" : not written: ") + error),
              gridExportLogPath());
    if (!written)
        MsgBox::show(QStringLiteral("엑셀 파일을 저장하지 못했습니다.\r\n") + path);
    return written;
}

void setWorkbookFaultForTest(std::function<QString()> fault)
{
    workbookFault() = std::move(fault);
}

} // namespace tn::statistics
