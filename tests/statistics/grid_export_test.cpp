/*
 * Checks the export of the statistics grid to an xlsx workbook, from the double click on the
 * corner cell down to the file on disk. The fixture opens a page in a temporary program folder and
 * fills the grid with two rows chosen to test cell types and hidden columns. The tests read the
 * workbook back and also watch the log, the message boxes and any temporary files, so a failed
 * write has to leave the earlier file byte for byte as it was. Two tests skip the page and call
 * the writer and its number rule directly.
 */
#include "statistics/grid_export.h"
#include "statistics/statistics_window.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/local_database.h"
#include "foundation/session/shop_session.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/data/workbook_reader.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tn;
using namespace tn::statistics;
using tn::test::namedChild;

namespace {

class GridExportTest : public test::ProgramFolderTest
{
protected:
    // The fault hook is set through a free function and would carry over into the next test, so it
    // is cleared first. The page goes before the base class cleans up.
    void TearDown() override
    {
        setWorkbookFaultForTest({});
        m_page.reset();
        ProgramFolderTest::TearDown();
    }

    // The page with the grid as a waiting search leaves it (the amount and the areas hidden).
    frm통계& open()
    {
        m_page = std::make_unique<frm통계>(m_session);
        m_page->setStatisticsKind(QStringLiteral("웨이팅"));
        m_page->show();
        QApplication::processEvents();
        // With 9 and 13 to 15 hidden here, the export leaves them out. Columns 1 and 2 are missing
        // from it as well, which leaves ten columns plus "NO".
        grid().setColHidden(9, true);
        for (int col = 13; col <= 15; ++col)
            grid().setColHidden(col, true);
        // The second row holds the awkward values: empty cells, a phone made of digits only and a
        // memo that looks like a formula.
        const QStringList rows[] = {
            {"7", "", "김철수", "VIP", "010-1111-2222", "남", "35", "0315", "", "O", "2", "3", "", "", "", "단골"},
            {"", "", "-", "(미)", "1234", "", "", "", "", "", "12", "12", "", "", "", "=1+1"},
        };
        grid().setMaxRows(2);
        for (int r = 0; r < 2; ++r)
            for (int col = 1; col <= 16; ++col)
                grid().setText(col, r + 1, rows[r][col - 1]);
        return *m_page;
    }

    // Looked up in the current page, so open() has to run first.
    Grid& grid() const { return *namedChild<Grid>(*m_page, QStringLiteral("SPR(0)")); }

    // Names starting with a dot count as hidden on Unix, so without QDir::Hidden a temporary file
    // left behind would go unnoticed there.
    QStringList leftovers() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral(".export-*")}, QDir::Files | QDir::Hidden);
    }

    // Declared before the page so that it is destroyed after it.
    ShopSession m_session {LoginValues {}};
    std::unique_ptr<frm통계> m_page;
};

} // namespace

TEST_F(GridExportTest, TheCornerCellSavesTheShownColumnsAsAWorkbook)
{
    open();
    test::MessageBoxScript boxes;
    tn::test::doublePressCell(grid(), 0, 0);

    // The local variable hides the fixture's path() within its own initialiser, hence this->.
    const QString path = this->path(QStringLiteral("테마분석_결과.xlsx"));
    ASSERT_TRUE(QFile::exists(path));
    const QJsonObject book = test::readWorkbook(path);
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toArray(), QJsonArray({QStringLiteral("Sheet1")}));
    // Age and visit counts become numbers, while "0315" keeps its leading zero as text. The phone
    // "1234" stays text too, so digits alone do not make a number cell; the column matters as
    // well. Empty cells read back as null, and "=1+1" is stored as text, not as a formula.
    const QJsonArray expected = QJsonDocument::fromJson(R"json([
        ["NO", "고객명", "등급", "휴대번호", "성별", "나이", "생일", "재방문", "방문수", "총방문수", "메모"],
        [1, "김철수", "VIP", "010-1111-2222", "남", 35, "0315", "O", 2, 3, "단골"],
        [2, "-", "(미)", "1234", null, null, null, null, 12, 12, "=1+1"]
    ])json").array();
    EXPECT_EQ(book.value(QStringLiteral("rows")).toArray(), expected);
    // "NO" in the file is the number the grid shows in front of the row.
    for (int row = 1; row <= 2; ++row)
        EXPECT_EQ(grid().view()->model()->headerData(row - 1, Qt::Vertical).toString(), QString::number(row));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
    // The logged count leaves out the header: three rows in the file, two in the log.
    const QString log = readFile(QStringLiteral("테마분석_결과.log"));
    EXPECT_TRUE(log.contains(path + QStringLiteral(" : 2 rows written"))) << log.toStdString();

    // A second export replaces the file.
    grid().setMaxRows(1);
    tn::test::doublePressCell(grid(), 0, 0);
    // The header and the one remaining row. The second guest is gone, so the old content was
    // replaced and not added to.
    EXPECT_EQ(test::readWorkbook(path).value(QStringLiteral("rows")).toArray().size(), 2);
}

// Tries a header cell, a row number and a data cell. The missing log shows that no export was even
// attempted.
TEST_F(GridExportTest, AnyOtherCellWritesNothing)
{
    open();
    tn::test::doublePressCell(grid(), 3, 0);
    tn::test::doublePressCell(grid(), 0, 1);
    tn::test::doublePressCell(grid(), 3, 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("테마분석_결과.xlsx"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("테마분석_결과.log"))));
}

TEST_F(GridExportTest, AFailedWriteIsShownAndKeepsTheOldFile)
{
    open();
    tn::test::doublePressCell(grid(), 0, 0);
    const QString path = this->path(QStringLiteral("테마분석_결과.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    setWorkbookFaultForTest([] { return QStringLiteral("disk full"); });
    // Changes the data after the first export, so a write that slipped through would alter the
    // bytes compared below.
    grid().setText(3, 1, QStringLiteral("바뀐이름"));
    test::MessageBoxScript boxes;
    tn::test::doublePressCell(grid(), 0, 0);
    // The user sees only the path; the reason returned by the hook goes to the log.
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("엑셀 파일을 저장하지 못했습니다.\r\n") + path}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(readFile(QStringLiteral("테마분석_결과.log")).contains(path + QStringLiteral(" : not written: disk full")));
}

TEST_F(GridExportTest, RowsBeyondTheSheetAreRefusedBeforeAnythingIsWritten)
{
    const QString path = this->path(QStringLiteral("book.xlsx"));
    SheetTable small;
    small.headers << QStringLiteral("NO");
    small.rows.push_back({{QStringLiteral("1"), false}});
    // Puts a valid workbook in place first, so the refusal below has something it could damage.
    ASSERT_TRUE(writeWorkbook(path, QStringLiteral("Sheet1"), small));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    SheetTable huge;
    huge.headers << QStringLiteral("NO");
    huge.rows.resize(1048576); // with the header one more than a sheet's 1,048,576 rows
    QString error;
    EXPECT_FALSE(writeWorkbook(path, QStringLiteral("Sheet1"), huge, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(leftovers().isEmpty());
}

// The limit lies between 15 and 16 digits: a spreadsheet number keeps 15 significant digits, so a
// longer one would come back changed. A minus sign is accepted only with digits behind it, and
// separators, units, decimals and leading blanks keep a value as text.
TEST(SheetNumbers, OnlyWholeNumbersBecomeNumberCells)
{
    for (const char* text : {"0", "12", "-3", "123456789012345"})
        EXPECT_TRUE(isWholeNumber(QString::fromUtf8(text))) << text;
    for (const char* text : {"", "-", "1,234", "3회", "1.5", " 2", "0315a", "1234567890123456"})
        EXPECT_FALSE(isWholeNumber(QString::fromUtf8(text))) << text;
}
