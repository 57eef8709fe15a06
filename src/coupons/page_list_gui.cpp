/*
 * Shows a page's records in a grid and opens the one whose last cell is pressed. The constructor
 * makes the grid and its handlers, layOutList gives it columns and colours, and fillList puts in
 * the loaded rows. Column 1 is hidden but carries the record's number, so each row's texts must
 * begin with it.
 */
#include "coupons/page_list_gui.h"

#include "coupons/page_base_gui.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QFrame>
#include <QPainter>
#include <QScopeGuard>

#include <exception>

namespace tn::coupons {

ListPage::ListPage(int index, const ListLook& look, ShopSession& session, QWidget* parent)
    : PointsCouponsPage(index, session, parent)
    , m_look(look)
{
    // Made before the grid, so the grid lies above it and only the outer pixel shows: a list 100
    // wide gets a frame 102 wide.
    BD = new QFrame(this);
    BD->setObjectName(QStringLiteral("BD%1").arg(look.list));
    BD->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #a0a0a0; }"));
    BD->setGeometry(look.place.adjusted(-1, -1, 1, 1));
    SPR = new Grid(this);
    SPR->setObjectName(QStringLiteral("SPR%1").arg(look.list));
    SPR->setGeometry(look.place);
    SPR->setCellPainter([this](QPainter& painter, const QRect& rect, int col, int row) {
        // Paints only row 0 and column 0; other cells are left alone.
        if (row != 0 && col != 0)
            return;
        painter.setFont(SPR->model()->cellFont(col, row));
        paintPageHeaderCell(painter, rect, SPR->text(col, row));
    });
    connect(SPR, &Grid::cellClicked, this, [this](int col, int row) {
        try {
            // Rows and columns count from 1 here, so presses on the header row or the row numbers
            // do nothing.
            if (row < 1 || row > SPR->maxRows() || col < 1 || col > SPR->maxCols())
                return;
            SPR->setActiveRow(row);
            SPR->selectRow(row);
            if (col != SPR->maxCols())
                return;
            선택번호 = SPR->text(1, row);
            openRecord(선택번호);
        } catch (const std::exception& error) {
            // Logged here, as an exception must not escape into Qt's event handling.
            MsgLog(QStringLiteral("E)frm포인트쿠폰->SPR_Click[Erl:=0](Eno:=0)") + QString::fromLocal8Bit(error.what()));
        }
    });
}

ListPage::~ListPage() = default;

void ListPage::layOutList()
{
    Grid& grid = *SPR;
    setUpListGridLook(grid, 40, m_look.columns);
    grid.setColHidden(1, true);
    grid.setRowNumbers(true);
    if (m_look.fitCol > 0)
        grid.setFitText(m_look.fitCol, true);
    if (m_look.couponColours)
        스프레드_색상초기화7(grid);
    else
        스프레드_색상초기화41_F(grid);
    // Columns count from 0 in the look: six entries make the header cells 1 to 5 owner drawn.
    for (int col = 1; col < int(m_look.columns.size()); ++col)
        grid.setCellType(col, 0, GridCellType::OwnerDrawn);
}

bool fillList(Grid& grid, const QString& procedure, const std::function<Loaded<QList<QStringList>>()>& load)
{
    grid.setRedraw(false);
    const auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    try {
        const Loaded<QList<QStringList>> loaded = load();
        if (!loaded) {
            // Its rows of before may not match what was asked (another filter, say): none stays.
            grid.setMaxRows(0);
            // The message box holds this function until it is closed, so the grid must draw its
            // emptied state before, not when the guard runs.
            grid.setRedraw(true);
            MsgBox::show(kPageFailed);
            return false;
        }
        const QList<QStringList>& rows = *loaded;
        // Emptied first, so no text of an earlier fill remains in a cell that the new row leaves
        // out.
        grid.setMaxRows(0);
        grid.setMaxRows(int(rows.size()));
        for (int row = 1; row <= int(rows.size()); ++row) {
            // The grid counts from 1 and the lists from 0: rows[0] goes to row 1, its first text
            // to the hidden column 1.
            const QStringList& texts = rows[row - 1];
            for (int col = 1; col <= int(texts.size()); ++col)
                grid.setText(col, row, texts[col - 1]);
        }
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, procedure, 0, error);
        return false;
    }
}

} // namespace tn::coupons
