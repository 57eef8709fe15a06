/*
 * Checks how phone numbers are formatted and split, and how files and folders are made, tested,
 * measured and copied. The phone tests run tables of cases through calls on plain text, while the
 * file tests work in the folder of their fixture, where they write real files and read back the
 * outcome and the log. Results come in different forms that a caller must not mix up: a bool, an
 * empty text, a size of 0, or a copy result where 0 means success.
 */
#include "foundation/file_helpers.h"
#include "foundation/text/text_helpers.h"
#include "testsupport/process/file_access.h"
#include "testsupport/process/program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tn;

// The area is the first three digits, or two when the number starts with "02"; the last part is
// four digits and the middle takes what lies between, so "0212345678" gives 02, 1234 and 5678. The
// mask hides the inner digits of a four-digit middle: 1234 becomes 1**4.
TEST(Phone, FormatPhone)
{
    const struct {
        const char* phone;
        bool mask;
        const char* expected;
    } cases[] = {
        {"010-1234-5678", true, "010-1**4-5678"},
        {"010-1234-5678", false, "010-1234-5678"},
        {"01012345678", false, "010-1234-5678"},
        {"01012345678", true, "010-1**4-5678"},
        {"0111234567", false, "011-123-4567"},
        {"0311234567", true, "031-123-4567"},
        {"03112345678", true, "031-1**4-5678"},
        {"0212345678", false, "02-1234-5678"},    // ten digits in Seoul split after the "02"
        {"02123456789", false, "02-12345-6789"},
        {" 010-1234-5678 ", false, "010-1234-5678"},
        {"0101235678", true, "010-123-5678"}, // a 3-digit middle is never masked
        {"0287654321", false, "02-8765-4321"},
        {"0287654321", true, "02-8**5-4321"},
        {"028765432", false, "02-876-5432"},
        {"028765432", true, "02-876-5432"},
        {"02)876-5432", false, "02-876-5432"},
        {"0318765432", false, "031-876-5432"},
        {"031-8765-4321", true, "031-8**5-4321"},
        {"01098765", false, ""},      // fewer than 9 digits
        {"031876543", false, ""},     // 9 digits, not "02"
        {"031abc5432", false, ""},    // letters, not "02"
        {"", true, ""},
        {"010123456789", false, "010-1234-5678"}, // beyond eleven digits the rest is dropped
        {"\t010 1234 5678\r\n", false, ""},       // blanks inside are no separators
        {"\v-0101234-5678-)", false, "010-1234-5678"},
        {"010-1234-5678\xc2\xa0", false, "010-1234-5678"}, // a no-break space is a blank too
        {"０１０１２３４５６７８", false, ""},  // full-width digits are no number here
    };
    // The cases are UTF-8 bytes, and the no-break space and the full-width digits take several
    // bytes each, so they have to be decoded as UTF-8 to reach the call as single characters.
    for (const auto& c : cases) {
        const QString phone = QString::fromUtf8(c.phone);
        EXPECT_EQ(FormatPhone(phone, c.mask), QString::fromUtf8(c.expected)) << c.phone << " mask " << c.mask;
        // Given as the history's bytes, the number reads the same.
        EXPECT_EQ(FormatPhone(QByteArrayView(c.phone), c.mask), FormatPhone(phone, c.mask)) << c.phone;
    }
}

// The kind is the result, and the parts come back through the last three arguments. "0151234567"
// shows that a leading "01" alone does not make a mobile number; of the fourteen digits in
// "01012345678999" the last three are dropped.
TEST(Phone, SplitPhoneKindsAndUntouchedParts)
{
    const struct {
        const char* phone;
        int kind;
        const char* area;
        const char* middle;
        const char* last;
    } cases[] = {
        {"010-1234-5678", PhoneMobile, "010", "1234", "5678"},
        {"011-234-5678", PhoneMobile, "011", "234", "5678"},
        {"0191234567", PhoneMobile, "019", "123", "4567"},
        {"0151234567", PhoneAreaCode, "015", "123", "4567"},
        {"0212345678", PhoneAreaCode, "02", "1234", "5678"},
        {"070-1234-5678", PhoneAreaCode, "070", "1234", "5678"},
        {"01012345678999", PhoneMobile, "010", "1234", "5678"},
        {"1234", PhoneNotSplit, "a", "m", "l"},
        {"031-abc-5678", PhoneNotSplit, "a", "m", "l"},
    };
    for (const auto& c : cases) {
        // Start values that no number can yield, so a part left untouched by a refused split can
        // be told from one that was emptied.
        QString area = QStringLiteral("a");
        QString middle = QStringLiteral("m");
        QString last = QStringLiteral("l");
        EXPECT_EQ(SplitPhone(QString::fromLatin1(c.phone), area, middle, last), c.kind) << c.phone;
        EXPECT_EQ(area, QString::fromLatin1(c.area)) << c.phone;
        EXPECT_EQ(middle, QString::fromLatin1(c.middle)) << c.phone;
        EXPECT_EQ(last, QString::fromLatin1(c.last)) << c.phone;
    }
}

namespace {
// Adds nothing to the base and only gives these tests a suite name of their own.
class FileHelpersTest : public tn::test::ProgramFolderTest
{
};
} // namespace

TEST_F(FileHelpersTest, MakeDirectoryCreatesEveryLevelAtOnce)
{
    // Not const, because MakeDirectory writes the path back with a slash at its end.
    QString deep = path(QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/l/m/n/o"));
    ASSERT_TRUE(MakeDirectory(deep));
    EXPECT_TRUE(FolderExists(path(QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/l/m/n/o"))));
    EXPECT_EQ(deep, path(QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/")));

    // A folder that is already there counts as success, and a path that ends in a slash gets no
    // second one.
    QString existing = path(QStringLiteral("a/b/"));
    EXPECT_TRUE(MakeDirectory(existing));
    EXPECT_EQ(existing, path(QStringLiteral("a/b/")));
}

TEST_F(FileHelpersTest, MakeDirectoryLogsAFailure)
{
    // A plain file standing where a parent folder is needed makes the creation fail whatever
    // rights the test runs with.
    writeFile(QStringLiteral("plain"), "not a folder");
    QString blocked = path(QStringLiteral("plain/sub"));
    EXPECT_FALSE(MakeDirectory(blocked));
    EXPECT_TRUE(readLog().contains(QStringLiteral("e)lib_File->MakeDirectory(strPathName:=") + path(QStringLiteral("plain/sub/")) + QStringLiteral(")[")))
        << readLog().toStdString();
}

TEST_F(FileHelpersTest, FileTestsSizesAndCopies)
{
    writeFile(QStringLiteral("src.bin"), QByteArray(1234, 'x'));
    writeFile(QStringLiteral("dst.bin"), "old");
    QDir().mkpath(path(QStringLiteral("folder")));
    EXPECT_TRUE(FileExists(path(QStringLiteral("src.bin"))));
    EXPECT_TRUE(IsFileExist(path(QStringLiteral("src.bin"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("folder"))));
    EXPECT_TRUE(FolderExists(path(QStringLiteral("folder"))));
    EXPECT_FALSE(FolderExists(path(QStringLiteral("src.bin"))));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_EQ(GetFileSize(path(QStringLiteral("src.bin"))), 1234);
    // A missing file and a folder both measure 0, so a caller cannot take 0 as proof of an empty
    // file.
    EXPECT_EQ(GetFileSize(path(QStringLiteral("missing.bin"))), 0);
    EXPECT_EQ(GetFileSize(path(QStringLiteral("folder"))), 0);

    // The target exists and is shorter than the source, so this copy has to replace it whole.
    EXPECT_EQ(FileCopyShell(path(QStringLiteral("src.bin")), path(QStringLiteral("dst.bin"))), 0);
    EXPECT_EQ(readFile(QStringLiteral("dst.bin")), QString(1234, QLatin1Char('x')));
    EXPECT_NE(FileCopyShell(path(QStringLiteral("missing.bin")), path(QStringLiteral("dst2.bin"))), 0);
    EXPECT_FALSE(FileExists(path(QStringLiteral("dst2.bin"))));
}

TEST_F(FileHelpersTest, AFailedCopyKeepsTheFileItWouldHaveReplaced)
{
    writeFile(QStringLiteral("tnHallOrder.0.db"), QByteArray(100000, 't'));
    writeFile(QStringLiteral("tnHallOrder.db"), "the history of yesterday");
    const QString source = path(QStringLiteral("tnHallOrder.0.db"));
    // The source still exists but cannot be opened for reading, so the copy fails on its content
    // and not on a missing name.
    ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::Permissions()));
    {
        // Root may read a file whatever its permission bits say, and the copy would then succeed.
        // The object lives for this block alone, so the checks below run after it is gone.
        test::WithoutReadOverride unreadable;
        EXPECT_NE(FileCopyShell(source, path(QStringLiteral("tnHallOrder.db"))), 0);
    }
    EXPECT_EQ(readFile(QStringLiteral("tnHallOrder.db")), QStringLiteral("the history of yesterday"));
    // Hidden files are listed too, since a temporary file could have a name that starts with a
    // dot.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList {QStringLiteral("tnHallOrder.0.db"), QStringLiteral("tnHallOrder.db")}))
        << "no temporary file stays behind";
}
