/*
 * Checks the configuration file and the text helpers that count in code page bytes. Settings
 * travel by several roads, the gCfg and gUtil objects and the ReadINI/WriteINI functions, and all
 * must meet in one file whatever the letter case of its name. Most file tests write raw bytes or a
 * value, read it back by another road, and where it matters compare the saved bytes. They guard
 * what a save must not lose: untouched lines, Korean text and the content of an unreadable file.
 * The tests after the fixture's own use no file.
 */
#include "foundation/text/code_page.h"
#include "foundation/paths.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/text/text_helpers.h"
#include "testsupport/process/file_access.h"
#include "testsupport/process/program_folder.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <functional>
#include <gtest/gtest.h>

using namespace tn;

namespace {
class SettingsTest : public tn::test::ProgramFolderTest
{
protected:
    // The name the private-profile road has always used for the configuration file.
    QString lowerCaseName() const { return programFolder() + QStringLiteral("\\tnhall.cfg"); }
    // On a file system that tells letter case apart, a second file such as "tnhall.cfg" beside
    // "Tnhall.cfg" shows up here as an extra entry.
    QStringList configFiles() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("*.cfg")}, QDir::Files, QDir::Name);
    }
};

using Writer = std::function<void(const QString& section, const QString& key, const QString& value)>;
using Reader = std::function<QString(const QString& section, const QString& key)>;
} // namespace

TEST_F(SettingsTest, BothRoadsSeeEachOthersWritesAtOnce)
{
    const Writer viaCfg = [](const QString& s, const QString& k, const QString& v) { gCfg.WriteValue(s, k, v); };
    const Writer viaUtil = [](const QString& s, const QString& k, const QString& v) { gUtil.WriteValue(s, k, v); };
    // Uses the lower-case name on purpose, while the file expected on disk is "Tnhall.cfg".
    const Writer viaIni = [this](const QString& s, const QString& k, const QString& v) { WriteINI(s, k, v, lowerCaseName()); };
    // The default "N" differs from the "Y" written first, so a lost write cannot pass for a stored
    // value.
    const Reader readCfg = [](const QString& s, const QString& k) { return gCfg.ReadValue(s, k, QStringLiteral("N")); };
    const Reader readUtil = [](const QString& s, const QString& k) { return gUtil.ReadValue(s, k, QStringLiteral("N")); };
    const Reader readIni = [this](const QString& s, const QString& k) { return ReadINI(s, k, lowerCaseName()); };
    const struct {
        const char* name;
        Writer write;
        Reader read;
    } roads[] = {
        {"cfg -> ini", viaCfg, readIni},   {"ini -> cfg", viaIni, readCfg},   {"ini -> util", viaIni, readUtil},
        {"util -> cfg", viaUtil, readCfg}, {"cfg -> util", viaCfg, readUtil}, {"ini -> ini", viaIni, readIni},
    };
    for (const auto& road : roads) {
        // Each pair starts without a file, so its own first write has to create one under the
        // right name.
        QFile::remove(path(QStringLiteral("Tnhall.cfg")));
        road.write(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("Y"));
        EXPECT_EQ(road.read(QStringLiteral("Set"), QStringLiteral("WaittingTableYN")), QStringLiteral("Y")) << road.name;
        // Replaces a stored value and then adds a second key to the same section, so both kinds of
        // change must reach the other road.
        road.write(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("N"));
        road.write(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), QStringLiteral("1"));
        EXPECT_EQ(road.read(QStringLiteral("Set"), QStringLiteral("WaittingTableYN")), QStringLiteral("N")) << road.name;
        // Section and key are found whatever their letter case: "SET" and "viewwaittypea" reach
        // what was written as "Set" and "ViewWaitTypeA".
        EXPECT_EQ(road.read(QStringLiteral("SET"), QStringLiteral("viewwaittypea")), QStringLiteral("1")) << road.name;
        // "\tnhall.cfg" and "\Tnhall.cfg" are one file, and it is "Tnhall.cfg".
        EXPECT_EQ(configFiles(), QStringList {QStringLiteral("Tnhall.cfg")}) << road.name;
    }
    // After a restart: a fresh component on the same file reads what was stored.
    CfgStore later;
    // This object has taken no part in the writes, so the 1 can come only from the file, as the
    // last pair left it.
    later.setFileName(programFolder() + QStringLiteral("\\Tnhall.cfg"));
    EXPECT_EQ(later.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 0), 1);
}

TEST_F(SettingsTest, AnExistingLowerCaseFileIsTheConfigurationFile)
{
    writeFile(QStringLiteral("tnhall.cfg"), "[Set]\r\nViewWaitTypeA=1\r\n");
    // The path is asked for after the file has been written, so that the lower-case file is
    // already there to be found.
    gCfg.setFileName(configFilePath());
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 0), 1);
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), 1);
    EXPECT_EQ(ReadINI(QStringLiteral("Set"), QStringLiteral("CallnEnter"), programFolder() + QStringLiteral("\\Tnhall.cfg")),
              QStringLiteral("1"));
    // Writing through one road and reading through the capitalised name must not have made a
    // second file.
    EXPECT_EQ(configFiles(), QStringList {QStringLiteral("tnhall.cfg")});
}

TEST_F(SettingsTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(ReadINI(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), lowerCaseName()), QString());
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("N")), QStringLiteral("N"));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 0), 0);
    EXPECT_EQ(gUtil.ReadValue(QStringLiteral("NewType"), QStringLiteral("MacDeny"), QString()), QString());
    EXPECT_TRUE(configFiles().isEmpty()) << "reading must not create the file";

    writeFile(QStringLiteral("Tnhall.cfg"), "[Set]\r\nCallnEnter=1\r\n[프린터]\r\n이름0=EPSON\r\n");
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("AutoCancelWait"), 0), 0);
    // The key exists with 1 in [Set]. A lookup that ignored sections would give 1 here instead of
    // the default 7.
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("프린터"), QStringLiteral("CallnEnter"), 7), 7) << "a key of another section";
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("프린터"), QStringLiteral("이름0"), QString()), QStringLiteral("EPSON"));
}

TEST_F(SettingsTest, ReadIniCutsAt254CharactersAndReadsEmptyValues)
{
    // 300 characters, of which ReadINI returns 254: the 200 Hangul and 54 of the x. The limit
    // counts characters, not bytes, as the Hangul alone take 400 bytes in the Korean code page.
    const QString longValue = QString(200, QChar(u'가')) + QString(100, QLatin1Char('x'));
    WriteINI(QStringLiteral("Set"), QStringLiteral("Long"), longValue, lowerCaseName());
    // Exactly at the limit, so nothing may be cut; a limit that was one too low would show here.
    WriteINI(QStringLiteral("Set"), QStringLiteral("Exact"), QString(254, QLatin1Char('y')), lowerCaseName());
    EXPECT_EQ(ReadINI(QStringLiteral("Set"), QStringLiteral("Long"), lowerCaseName()), longValue.left(254));
    EXPECT_EQ(ReadINI(QStringLiteral("Set"), QStringLiteral("Exact"), lowerCaseName()), QString(254, QLatin1Char('y')));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("Long"), QString()), longValue) << "the component is not cut";

    writeFile(QStringLiteral("Tnhall.cfg"), "[Set]\r\nWaittingTableYN=\r\nViewWaitTypeA = 1 \r\n");
    EXPECT_EQ(ReadINI(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), lowerCaseName()), QString());
    // A key that is present but empty counts as stored, so the default "N" is not used.
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("N")), QString());
    // The blanks around the equals sign and after the value are not part of what is read.
    EXPECT_EQ(ReadINI(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), lowerCaseName()), QStringLiteral("1"));
}

TEST_F(SettingsTest, ValuesKeepBlanksAndLineBreaksCannotAddKeys)
{
    gCfg.WriteValue(QStringLiteral("프린터"), QStringLiteral("이름1"), QStringLiteral("  주방 1  "));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("프린터"), QStringLiteral("이름1"), QString()), QStringLiteral("  주방 1  "));
    // Written as it stands, the second half would become a line of its own, and the read below
    // would give 1 instead of 0.
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("Note"), QStringLiteral("a\r\nViewWaitTypeA=1"));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 0), 0);
    writeFile(QStringLiteral("Tnhall.cfg"), "[프린터]\r\n이름2=\" 홀 \"\r\n");
    // The quotes around a value in the file are taken off, and the blanks inside them stay.
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("프린터"), QStringLiteral("이름2"), QString()), QStringLiteral(" 홀 "));
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const QByteArray original = "[Service]\r\nHost=shop.example\r\n[프린터]\r\n이름0=주방\r\n";
    writeFile(QStringLiteral("Tnhall.cfg"), original);
    const QString file = path(QStringLiteral("Tnhall.cfg"));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
    {
        test::WithoutReadOverride unreadable;
        // Root can open a file whatever its mode. Without this probe the test could pass while the
        // file was readable all along.
        QFile probe(file);
        ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "the fixture must make the file unreadable";
        EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 0), 0);
        // A save built on a file that could not be read would hold the new key alone and lose the
        // [Service] and printer sections.
        gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 1);
        WriteINI(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("Y"), lowerCaseName());
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
    const QString log = readLog();
    // One line for each refused write, by gCfg and by WriteINI. The read above adds none.
    EXPECT_EQ(log.count(QStringLiteral("읽을 수 없는 파일이라 저장하지 않음: ") + file), 2) << log.toStdString();
    // The log also names the section and key, so that the setting which was not stored can be
    // found.
    EXPECT_TRUE(log.contains(QStringLiteral("[Set] ViewWaitTypeA"))) << log.toStdString();
}

TEST_F(SettingsTest, AFileInTheKoreanCodePageReadsRightAndIsSavedAsUtf8)
{
    writeFile(QStringLiteral("Tnhall.cfg"),
              toCp949(QStringLiteral("[Set]\r\nViewWaitTypeA=1\r\n[프린터]\r\n이름0=  주방 프린터 \r\n"
                                     "계산서_꼬리말=감사합니다\r\n")));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 0), 1);
    // The raw read keeps the two blanks in front and the one behind, which shows that decoding
    // does not trim the value.
    EXPECT_EQ(gCfg.ReadRawValue(QStringLiteral("프린터"), QStringLiteral("이름0"), QString()),
              QStringLiteral("  주방 프린터 "));
    EXPECT_EQ(ReadINI(QStringLiteral("프린터"), QStringLiteral("계산서_꼬리말"), lowerCaseName()), QStringLiteral("감사합니다"));

    // Changing one plain ASCII key converts the whole file, since a file with two encodings could
    // not be decoded as either.
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), 1);
    QFile saved(path(QStringLiteral("Tnhall.cfg")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion to QString does the decoding, so hasError() tells something only after this
    // line.
    const QString text = utf8(bytes);
    EXPECT_FALSE(utf8.hasError()) << "written back in UTF-8";
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(text.contains(QStringLiteral("[프린터]\r\n이름0=  주방 프린터 \r\n계산서_꼬리말=감사합니다\r\n")))
        << text.toStdString();
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), 0), 1);
    EXPECT_EQ(gCfg.ReadRawValue(QStringLiteral("프린터"), QStringLiteral("이름0"), QString()),
              QStringLiteral("  주방 프린터 "));

    // A UTF-8 file that starts with a byte-order mark keeps its first section.
    writeFile(QStringLiteral("Tnhall.cfg"), QByteArray("\xEF\xBB\xBF") + QStringLiteral("[프린터]\r\n이름1=홀\r\n").toUtf8());
    // If the mark were taken as text, the first line would not begin with a bracket and the
    // section would not be found.
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("프린터"), QStringLiteral("이름1"), QString()), QStringLiteral("홀"));
}

TEST_F(SettingsTest, AWriteKeepsTheLinesItDoesNotChangeByteForByte)
{
    // Hand-edited: a stray byte that decodes in no code page, a line ended by LF alone, a lone CR
    // inside a value, no line ending at the end.
    const QByteArray head = QByteArray("[Set]\r\nViewWaitTypeA=1\r\n[\xED\x94\x84\xEB\xA6\xB0\xED\x84\xB0]\n"
                                       "\xEC\x9D\xB4\xEB\xA6\x84" "0=EPSON \xFF\x80 TM\r\n")
        + QByteArray("Memo=a\rb\r\n");
    // The last line has no line ending, so changing its value and adding a section after it must
    // not run the two together.
    const QByteArray original = head + "[NewType]\r\nKind=2";
    writeFile(QStringLiteral("Tnhall.cfg"), original);
    // A lone CR belongs to the value; it neither ends the line nor gets dropped.
    EXPECT_EQ(gCfg.ReadRawValue(QStringLiteral("프린터"), QStringLiteral("Memo"), QString()), QStringLiteral("a\rb"));

    // Four kinds of change: a new key in an existing section, a new value on the unfinished last
    // line, another new key that must follow the first, and a section that does not exist yet.
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), 1);
    gCfg.WriteValue(QStringLiteral("NewType"), QStringLiteral("Kind"), 3);
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeB"), QStringLiteral("대기"));
    gCfg.WriteValue(QStringLiteral("추가"), QStringLiteral("이름"), QStringLiteral("홀"));

    QFile saved(path(QStringLiteral("Tnhall.cfg")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // New keys go at the end of their section, so they come after the first 24 bytes of head, and
    // head.mid() supplies the rest unchanged, stray bytes included. The changed last line gets an
    // LF, and an empty line parts it from the new section.
    EXPECT_EQ(bytes,
              QByteArray("[Set]\r\nViewWaitTypeA=1\r\nCallnEnter=1\r\n") + QStringLiteral("ViewWaitTypeB=대기\r\n").toUtf8()
                  + head.mid(QByteArray("[Set]\r\nViewWaitTypeA=1\r\n").size()) + "[NewType]\r\nKind=3\n"
                  + QStringLiteral("\r\n[추가]\r\n이름=홀\r\n").toUtf8());
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeB"), QString()), QStringLiteral("대기"));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("추가"), QStringLiteral("이름"), QString()), QStringLiteral("홀"));
    EXPECT_EQ(gCfg.ReadRawValue(QStringLiteral("프린터"), QStringLiteral("Memo"), QString()), QStringLiteral("a\rb"));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("NewType"), QStringLiteral("Kind"), 0), 3);
}

TEST(CodePage, ByteLengthsAndCutsCountHangulAsTwo)
{
    // A character that would be split is left out: in "가나다" a cut at 3 has room for one Hangul of
    // 2 bytes but not for a second, while 4 keeps two. "홍길동 010" has 6 + 1 + 3 = 10 bytes, and 7
    // ends just after the blank. A negative cut gives nothing. The emoji counts as one byte, yet
    // the cut returns the character itself and not "?".
    const struct {
        QString text;
        int bytes;
        int cutAt;
        QString left;
    } cases[] = {
        {QStringLiteral("가나다"), 6, 3, QStringLiteral("가")},
        {QStringLiteral("가나다"), 6, 4, QStringLiteral("가나")},
        {QStringLiteral("가나다"), 6, 6, QStringLiteral("가나다")},
        {QStringLiteral("a가b"), 4, 2, QStringLiteral("a")},
        {QStringLiteral("a가b"), 4, 3, QStringLiteral("a가")},
        {QStringLiteral("홍길동 010"), 10, 7, QStringLiteral("홍길동 ")},
        {QStringLiteral("abc"), 3, 0, QString()},
        {QStringLiteral("abc"), 3, -1, QString()},
        {QString(), 0, 5, QString()},
        {QStringLiteral("◈메뉴"), 6, 2, QStringLiteral("◈")},
        {QStringLiteral("😀a"), 2, 1, QStringLiteral("😀")}, // not in the code page: one "?" byte
    };
    for (const auto& c : cases) {
        // The same helpers exist under three names, and they must agree on each row, or a text
        // measured with one and cut with another would come out wrong.
        EXPECT_EQ(AnsiLen(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(CfgStore::AnsiLen(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(GetByteLen(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(AnsiLeft(c.text, c.cutAt), c.left) << c.text.toStdString() << " " << c.cutAt;
        EXPECT_EQ(CfgStore::AnsiLeft(c.text, c.cutAt), c.left) << c.text.toStdString();
        EXPECT_EQ(LeftByte(c.text, c.cutAt), c.left) << c.text.toStdString();
    }
    // Only text whose characters all exist in the code page survives this round trip.
    EXPECT_EQ(fromCp949(toCp949(QStringLiteral("대기 손님"))), QStringLiteral("대기 손님"));
}

TEST(CfgStoreUtilities, TrimNullAndRoundTo)
{
    // Everything from the first null character on is dropped, as with text taken from a fixed-size
    // buffer.
    EXPECT_EQ(CfgStore::TrimNull(QStringLiteral("abc") + QChar(0) + QStringLiteral("garbage")), QStringLiteral("abc"));
    EXPECT_EQ(CfgStore::TrimNull(QStringLiteral("abc")), QStringLiteral("abc"));
    // The second argument is the number of decimals kept: 1 gives 12.3, and 2 turns 66.66666 into
    // 66.67.
    EXPECT_DOUBLE_EQ(CfgStore::RoundTo(12.345678, 1), 12.3);
    EXPECT_DOUBLE_EQ(CfgStore::RoundTo(66.66666, 2), 66.67);
    // A half goes up to 3; rounding halves to the even neighbour would give 2.
    EXPECT_DOUBLE_EQ(CfgStore::RoundTo(2.5, 0), 3.0);
}
