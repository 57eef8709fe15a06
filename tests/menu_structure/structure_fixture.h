#pragma once

#include "menu_catalogue/catalogue_window.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"

#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace tn {
class Grid;
}

namespace tn::test {

// Types into a cell as the user does: the cell's own editor, then Enter.
void typeIntoCell(Grid* grid, int col, int row, const QString& text);
// The texts of one column, rows 1 to the last.
QStringList column(const Grid* grid, int col);

// What every structure dialog shows, found by its name: the list "SPR", the button "CMD" +
// index, the title and the close mark.
Grid* grid(const QWidget& window);
QPushButton* commandButton(const QWidget& window, int index);
QLabel* titleLabel(const QWidget& window);
QLabel* closeMark(const QWidget& window);

// The stand-in service with a small menu, the catalogue page shown as the main window shows it
// and the program's own wiring of the dialogs. Categories "면류" (1), "음료" (2), "분식" (3);
// items 1 "짜장면" (면류, with the group "맵기": 순한맛 0, 매운맛 500), 2 "짬뽕", 3 "우동" (면류)
// and 4 "콜라" (음료).
class StructureTest : public ServiceTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    QJsonObject seed() const override;

    catalogue::frm메뉴설정& openPage();
    // The tile showing the item of this title on the current tile page, or -1.
    int tileOf(const QString& title) const;

    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<FakeMainWindow> m_fakeMain;
    std::unique_ptr<catalogue::frm메뉴설정> m_page;
    MessageBoxScript m_boxes;
};

} // namespace tn::test
