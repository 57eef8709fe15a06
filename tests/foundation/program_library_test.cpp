// The program's own libraries are loaded from its folder by their first use; one that is missing
// or lacks its entry gives no entry and says so once in the log, with the loader's reason.
#include "foundation/program_library.h"
#include "testsupport/program_folder.h"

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

TEST_F(ProgramLibraryTest, ALibraryBesideTheProgramGivesItsEntry)
{
    EXPECT_NE(programLibraryEntry("libtnhall_workbook.so", "tnhall_write_workbook", QStringLiteral("없음: ")), nullptr);
    EXPECT_FALSE(readLog().contains(QStringLiteral("없음: ")));
}
