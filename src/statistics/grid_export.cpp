/*
 * Turns the statistics grid into an xlsx workbook in the program folder. The table is first built
 * from two callbacks, so that step knows nothing of the grid widget; exportGridSheet then hands it
 * to writeWorkbook, logs the outcome and reports a failure to the user. The file format itself
 * comes from a writer looked up in a library at run time. That writer and the test fault hook are
 * the state kept between calls.
 */
#include "statistics/grid_export.h"

#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/process/program_library.h"
#include "workbook_writer/workbook_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tn::statistics {

namespace {

// One function object shared by writeWorkbook and setWorkbookFaultForTest; while it is empty, no
// fault is asked for.
std::function<QString()>& workbookFault()
{
    static std::function<QString()> fault;
    return fault;
}

// The workbook library's writer, loaded by the first export and kept for the run; null (said
// once in the log) when the library is missing or cannot be loaded.
WriteWorkbookEntry workbookWriter()
{
    // The static is set once, so a null result is kept too: later exports in the same run fail
    // without trying to load again.
    static const auto writer = reinterpret_cast<WriteWorkbookEntry>(programLibraryEntry(
        kWorkbookLibraryName, kWriteWorkbookEntry,
        QStringLiteral("exportGridSheet ... 엑셀 라이브러리를 열 수 없어 내보낼 수 없습니다: ")));
    return writer;
}

} // namespace

bool isWholeNumber(const QString& text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // A lone "-" stops here: i is 1 and so is the size. For "-3" one digit is left to check.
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
    // Only these columns may give number cells; a phone number of digits alone in column 5 stays
    // text and keeps its leading zero.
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
    // A negative count becomes an empty table, where the bare cast to size_t would ask for a huge
    // one.
    table.rows.resize(size_t(std::max(0, rows)));
    for (int row = 1; row <= rows; ++row) {
        std::vector<SheetCell>& cells = table.rows[size_t(row - 1)];
        cells.reserve(columns.size() + 1);
        cells.push_back({QString::number(row), true});
        for (int col : columns) {
            QString value = text(col, row);
            // Tested before the move below empties value. In column 9, "1234" becomes a number
            // cell and "1,234" stays text.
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
    // The added 1 is the header row, which takes a sheet row of its own.
    if (table.rows.size() + 1 > kSheetRowMax)
        return fail(QStringLiteral("%1 rows are more than a sheet holds (%2)").arg(table.rows.size()).arg(kSheetRowMax - 1));
    if (table.headers.size() > kSheetColMax)
        return fail(QStringLiteral("%1 columns are more than a sheet holds").arg(table.headers.size()));

    // A name of our own beside the target, so that the last step is a rename on one disk.
    QTemporaryFile reserved(QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    if (!reserved.open())
        return fail(reserved.errorString());
    const QString temporary = reserved.fileName();
    reserved.close();
    // From here the file outlives this object, so the failure branch below has to remove it.
    reserved.setAutoRemove(false);
    // A temporary file is private to its owner; the workbook is an ordinary file.
    QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther);
    const QByteArray temporaryName = QFile::encodeName(temporary);

    const WriteWorkbookEntry write = workbookWriter();
    QString why = write ? write(temporaryName, sheet, table) : QStringLiteral("the workbook library is not loaded");
    // Asked only after a successful write, so a test's fault takes the same cleanup path with a
    // finished temporary file.
    if (why.isEmpty() && workbookFault())
        why = workbookFault()();
    // Reached only with no error so far; errno is read at once, before another call can change it.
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
    // Passing an empty function switches the fault off again; otherwise it stays for all later
    // writes.
    workbookFault() = std::move(fault);
}

} // namespace tn::statistics
