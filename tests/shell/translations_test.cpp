/*
 * Checks that the texts Qt itself supplies to message boxes, calendars and the file chooser come
 * out in Korean once installQtTranslations() has succeeded. Each test installs the translations
 * before it builds its widget, then reads captions back from the live buttons, labels and models.
 * The calendar and chooser tests reach into Qt's own child widgets by their object names and save
 * a grab near the end. The chooser blocks its caller until it is closed, so its checks run from a
 * timer queued before it opens.
 */
#include "shell/qt_translations.h"

#include "foundation/ui/file_dialog_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace tn;

TEST(QtTranslations, QuestionsCaptionTheirStandardButtonsInKorean)
{
    ASSERT_TRUE(installQtTranslations());
    QMessageBox box;
    // The box is never shown: its buttons exist, captions included, as soon as they are set here.
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton button;
        QString caption;
    } cases[] = {
        {QMessageBox::Yes, QStringLiteral("예")},
        {QMessageBox::No, QStringLiteral("아니요")},
        {QMessageBox::Ok, QStringLiteral("확인")},
        {QMessageBox::Cancel, QStringLiteral("취소")},
    };
    // Only the start is compared, since a caption may carry a mnemonic after the word, as in
    // "예(&Y)".
    for (const auto& c : cases)
        EXPECT_TRUE(box.button(c.button)->text().startsWith(c.caption)) << box.button(c.button)->text().toStdString();
}

// A calendar names its month and its weekdays in Korean, headed "2026년 12월".
TEST(QtTranslations, CalendarsReadKorean)
{
    ASSERT_TRUE(installQtTranslations());
    QDateEdit picker;
    setCalendarPopup(&picker);
    picker.setDate(QDate(2026, 12, 16));
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QCalendarWidget* calendar = picker.calendarWidget();
    // The calendar is shown directly, not through the picker's drop-down, so the date is handed
    // over here; it also selects the December 2026 page checked below.
    calendar->setSelectedDate(picker.date());
    calendar->show();
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("12월"));
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->text(), QStringLiteral("2026년"));
    // Another page keeps the order and names its own year.
    calendar->setCurrentPage(2027, 1);
    EXPECT_EQ(year->text(), QStringLiteral("2027년"));
    EXPECT_EQ(month->text(), QStringLiteral("1월"));
    // Back to December 2026, the page the grab records.
    calendar->setCurrentPage(2026, 12);
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList weekdays;
    // Row 0 of the calendar's model holds the weekday names, above the dates. All columns are
    // read, so neither the first day of the week nor a week-number column matters to the check.
    for (int col = 0; col < days->model()->columnCount(); ++col)
        weekdays << days->model()->index(0, col).data().toString();
    for (const QString& day : {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"), QStringLiteral("목"),
                               QStringLiteral("금"), QStringLiteral("토"), QStringLiteral("일")})
        EXPECT_TRUE(weekdays.contains(day)) << weekdays.join(QLatin1Char(' ')).toStdString();
    test::saveGrab(*calendar, QStringLiteral("calendar_korean"));
}

// The file chooser speaks Korean and shows each file's date whole.
TEST(QtTranslations, TheFileChooserReadsKoreanWithItsDatesWhole)
{
    ASSERT_TRUE(installQtTranslations());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"김치찌개.png", "된장찌개.jpg"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("사진")));
    QWidget owner;
    owner.resize(1000, 700);
    owner.show();
    // Stays false if the lambda never runs or leaves early: an ASSERT_ inside it returns from the
    // lambda only, not from the test.
    bool seen = false;
    QTimer::singleShot(0, &owner, [&] {
        QFileDialog* chooser = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            chooser = qobject_cast<QFileDialog*>(test::frontWindow());
            return chooser != nullptr;
        }));
        chooser->setViewMode(QFileDialog::Detail);
        auto* list = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        // The file model fills in the background, so the rows are awaited: two files and one
        // folder make 3.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 3; }));
        QTest::qWait(50);
        const QStringList english = {QStringLiteral("Look in:"), QStringLiteral("File name:"), QStringLiteral("Files of type:")};
        for (const QLabel* label : chooser->findChildren<QLabel*>())
            EXPECT_FALSE(english.contains(label->text())) << label->text().toStdString();
        // Column 3 of Qt's file model is the modification date; column 2, read below, is the type.
        const QString dateHeader = list->model()->headerData(3, Qt::Horizontal).toString();
        EXPECT_NE(dateHeader, QStringLiteral("Date Modified"));
        const QFontMetrics metrics(list->font());
        // The folder comes first, its type in Korean as the files' are.
        EXPECT_EQ(list->model()->index(0, 0, list->rootIndex()).data().toString(), QStringLiteral("사진"));
        EXPECT_EQ(list->model()->index(0, 2, list->rootIndex()).data().toString(), QStringLiteral("폴더"));
        for (int row = 0; row < 3; ++row) {
            const QModelIndex date = list->model()->index(row, 3, list->rootIndex());
            const QString text = date.data().toString();
            // Parsing yields a valid date only when the whole text fits the pattern: "2026-12-16
            // 09:05" passes, "26. 12. 16." does not.
            EXPECT_TRUE(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm")).isValid()) << text.toStdString();
            // The rectangle is in viewport coordinates, so its right edge can be held against the
            // viewport's width.
            const QRect cell = list->visualRect(date);
            EXPECT_LE(metrics.horizontalAdvance(text), cell.width()) << text.toStdString();
            EXPECT_LE(cell.right(), list->viewport()->width()) << "the date lies inside the list as it opens";
        }
        test::saveGrab(*chooser, QStringLiteral("file_chooser_korean"));
        seen = true;
        // Ends the chooser's event loop, so that the blocked call below returns with no file
        // chosen.
        chooser->reject();
    });
    EXPECT_TRUE(FileDialog::getOpenFileName(&owner, QString(), folder.path(), QStringLiteral("이미지파일 (*.png *.jpg)")).isEmpty());
    EXPECT_TRUE(seen);
}
