// The program's own libraries are loaded from its folder by their first use; one that is missing
// or lacks its entry gives no entry and says so once in the log, with the loader's reason.
#include "foundation/process/program_library.h"
#include "testsupport/process/program_folder.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {
class ProgramLibraryTest : public tn::test::ProgramFolderTest
{
};
} // namespace

TEST_F(ProgramLibraryTest, AMissingLibraryOrEntryGivesNothingAndOneLogLine)
{
    struct Case
    {
        const char* library;
        const char* entry;
    };
    // The workbook library is built beside the tests as beside the program.
    for (const Case& c : {Case {"libtnhall_no_such_library.so", "tnhall_entry"},
                          Case {"libtnhall_workbook.so", "tnhall_no_such_entry"}}) {
        SCOPED_TRACE(c.library);
        const QString what = QStringLiteral("%1 열 수 없음: ").arg(QString::fromLatin1(c.library));
        EXPECT_EQ(programLibraryEntry(c.library, c.entry, what), nullptr);
        const QString log = readLog();
        EXPECT_EQ(log.count(what), 1) << log.toStdString();
        EXPECT_GT(log.section(what, 1).trimmed().size(), 0) << "the loader's reason follows";
    }
}

// A library left by another version of the program passes other layouts across its entry: it
// reads as missing, though it has the entry.
TEST_F(ProgramLibraryTest, ALibraryOfAnotherVersionReadsAsMissing)
{
    for (const char* library : {"libtnhall_stale_unnumbered.so", "libtnhall_stale_numbered.so"}) {
        SCOPED_TRACE(library);
        const QString what = QStringLiteral("%1 열 수 없음: ").arg(QString::fromLatin1(library));
        EXPECT_EQ(programLibraryEntry(library, "tnhall_stale_entry", what), nullptr);
        const QString log = readLog();
        EXPECT_EQ(log.count(what), 1) << log.toStdString();
        EXPECT_TRUE(log.section(what, 1).contains(QStringLiteral("another version"))) << log.toStdString();
    }
}

TEST_F(ProgramLibraryTest, ALibraryBesideTheProgramGivesItsEntry)
{
    EXPECT_NE(programLibraryEntry("libtnhall_workbook.so", "tnhall_write_workbook", QStringLiteral("없음: ")), nullptr);
    EXPECT_FALSE(readLog().contains(QStringLiteral("없음: ")));
}
