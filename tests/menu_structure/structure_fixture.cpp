/*
 * Sets up what the menu structure tests share: helpers that find a window's grid, buttons and
 * labels by object name, and a fixture with a seeded menu and a visible main widget. SetUp wires
 * the working windows, openPage() builds the menu page on top of them, and TearDown takes
 * everything down in reverse.
 */
#include "structure_fixture.h"

#include "foundation/grid/grid_widget.h"
#include "shell/page_factory_gui.h"
#include "shell/program_wiring_gui.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/windows/widget_lookup.h"
#include "testsupport/windows/wired_activation.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tn::test {

// Columns and rows count from 1. The function returns void because ASSERT_NE needs that; on
// failure it leaves this helper but not the calling test.
void typeIntoCell(Grid* grid, int col, int row, const QString& text)
{
    QTableView* view = grid->view();
    const QModelIndex index = view->model()->index(row - 1, col - 1);
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    // Selecting the old text first makes insert() replace it instead of adding to it.
    editor->selectAll();
    editor->insert(text);  // QTest types ASCII only
    // Until this call the text is in the editor alone, not in the grid.
    grid->commitEditing();
}

// Column 0 gives the row numbers. A grid without rows gives an empty list.
QStringList column(const Grid* grid, int col)
{
    QStringList texts;
    for (int row = 1; row <= grid->maxRows(); ++row)
        texts << grid->text(col, row);
    return texts;
}

Grid* grid(const QWidget& window)
{
    return namedChild<Grid>(window, "SPR");
}

QPushButton* commandButton(const QWidget& window, int index)
{
    return namedChild<QPushButton>(window, QStringLiteral("CMD%1").arg(index));
}

QLabel* titleLabel(const QWidget& window)
{
    return namedChild<QLabel>(window, "lblTitle");
}

QLabel* closeMark(const QWidget& window)
{
    return namedChild<QLabel>(window, "lblTerminate");
}

QJsonObject StructureTest::seed() const
{
    // 분식 has no items on purpose of the tests for an empty list, and the item numbers follow the
    // list order; tests rely on both.
    const QJsonArray categories{
        QJsonObject{{"num", 1}, {"name", "면류"}, {"discount", "5"}, {"saving", "1"}},
        QJsonObject{{"num", 2}, {"name", "음료"}, {"foldYN", "Y"}},
        QJsonObject{{"num", 3}, {"name", "분식"}},
    };
    const QJsonObject spicy{{"required", "Y"}, {"title", "맵기"}, {"min", "1"},
                            {"choices", QJsonArray{QJsonArray{"순한맛", "0"}, QJsonArray{"매운맛", "500"}}}};
    const QJsonArray items{
        QJsonObject{{"num", 1}, {"title", "짜장면"}, {"price", 6000}, {"category", "면류"}, {"options", QJsonArray{spicy}}},
        QJsonObject{{"num", 2}, {"title", "짬뽕"}, {"price", 7000}, {"category", "면류"}},
        QJsonObject{{"num", 3}, {"title", "우동"}, {"price", 5000}, {"category", "면류"}},
        QJsonObject{{"num", 4}, {"title", "콜라"}, {"price", 2000}, {"category", "음료"}},
    };
    return QJsonObject{{"menu", QJsonObject{{"categories", categories}, {"items", items}}}};
}

void StructureTest::SetUp()
{
    ServiceTest::SetUp();
    usePlaceholderPages();
    wireWorkingWindows();
    m_main = std::make_unique<QWidget>();
    m_main->resize(1022, 726);
    m_fakeMain = std::make_unique<FakeMainWindow>();
    // A raw pointer to m_main, so TearDown has to drop m_fakeMain before it.
    m_fakeMain->dim = m_main.get();
    m_main->show();
}

void StructureTest::TearDown()
{
    // The page was built on m_main and must go first. The placeholder pages are put back so that
    // this test's wiring does not reach the next one.
    m_page.reset();
    m_fakeMain.reset();
    m_main.reset();
    usePlaceholderPages();
    ServiceTest::TearDown();
}

// The fixture owns the page; the reference holds until the next openPage() or TearDown.
catalogue::frm메뉴설정& StructureTest::openPage()
{
    m_page = std::make_unique<catalogue::frm메뉴설정>(session(), m_main.get());
    m_page->setDialogs(catalogueDialogs());
    // Shown first, then activated, as the main window opens a new page.
    m_page->show();
    activateAsWired(*m_page);
    return *m_page;
}

// Gives the index of the first tile whose caption starts with this line, or -1. An empty title
// would match the first blank tile.
int StructureTest::tileOf(const QString& title) const
{
    for (int i = 0; i < catalogue::kTiles; ++i) {
        if (m_page->tile(i).caption.section(QLatin1Char('\n'), 0, 0) == title)
            return i;
    }
    return -1;
}

} // namespace tn::test
