/*
 * Lets the user renumber categories or menu items in a grid and sends the resulting order to the
 * service. Form_Load prepares the window, and the first armed activation fills the rows from the
 * session's tables, with m_kind choosing the table and the key column. The button sorts the rows
 * by their typed positions, joins the keys in that order and posts them. Save_순서 reports through
 * m_saved whether the window may close; otherwise it stays open for another try.
 */
#include "menu_structure/order_dialog.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace tn::structure {

// The title is built without a category at this point, because setCategory can only be called
// afterwards; Form_Load sets the final one. The session is held by reference and has to outlive
// the dialog.
OrderDialog::OrderDialog(ShopSession& session, OrderKind kind, QWidget* parent)
    : MenuDialog(orderWindowKind(kind).windowName, orderTitle(kind, QString()), parent), m_session(session), m_kind(kind)
{
    buildControls();
}

OrderDialog::~OrderDialog() = default;

// Only stores the value. The title and the rows are made from it during loading, so a call after
// that changes neither of them.
void OrderDialog::setCategory(const QString& category)
{
    m_category = category;
}

void OrderDialog::buildControls()
{
    setFixedSize(680, 600);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Plain text shows a character such as "<" as it stands, where a QLabel might otherwise take
    // the title for markup.
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setGeometry(13, 16, 510, 36);
    QFont titleFont(QStringLiteral("나눔고딕 ExtraBold"), 18);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("QLabel { color: white; }"));

    makeCloseMark({620, 0, 60, 55});

    shpBorder = new QFrame(this);
    shpBorder->setObjectName(QStringLiteral("shpBorder"));
    // The frame is one pixel larger than the grid on every side (402 by 447 around 400 by 445).
    // The grid is created after it and lies on top, leaving just the border visible.
    shpBorder->setGeometry(144, 68, 402, 447);
    shpBorder->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(234,234,234); }"));
    SPR = new Grid(this);
    SPR->setObjectName(QStringLiteral("SPR"));
    SPR->setGeometry(145, 69, 400, 445);
    SPR->setFont(QFont(QStringLiteral("나눔고딕"), 10));
    // A position is typed straight into its cell.
    SPR->view()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                 | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    QFont buttonFont(QStringLiteral("나눔고딕 ExtraBold"), 14);
    buttonFont.setBold(true);
    CMD[0] = makeButton(0, QStringLiteral("순 서   변 경"), {144, 525, 402, 52}, buttonFont, &SHP[0]);

    makeWaitPicture();
}

void OrderDialog::Form_Load()
{
    const OrderWindowKind& config = orderWindowKind(m_kind);
    try {
        centreOnMainWindow(10);
        FormRound(this, config.corner);
        Func_ReadSkin();
        lblTitle->setText(orderTitle(m_kind, m_category));
        setWindowTitle(lblTitle->text());
        setButtonLook(false);
        FormRound(CMD[0], 3);
        SHP[0]->setStyleSheet(QStringLiteral("QFrame { border: 3px solid rgb(0,141,238); }"));
        // Enter moves on from every control, the grid included.
        installEnterMovesToNextField(this, {});
    } catch (const std::exception& error) {
        logException(config.windowName, QStringLiteral("Form_Load"), 0, error);
    }
}

bool OrderDialog::Func_ReadSkin()
{
    try {
        readBackground(QStringLiteral("\\0411a.gif"), 58);
        waitPicture()->readSkin();
        SPR->setMaxRows(0);
        SPR->setMaxCols(3);
        // The widths make 430 pixels for a grid 400 wide. As the first entry is column 0, which
        // setMaxCols does not count, four entries go with three columns.
        const GridColumn columns[] = {{"NO", 25}, {"AN", 50, 4}, {"메뉴", 295, 4}, {"순서", 60, 7}};
        setUpColumns(*SPR, columns);
        // Column 2 here and section 1 below are the same name column: the view's header counts
        // from zero and leaves out the number column.
        SPR->setFitText(2, true);
        // The four widths add up to more than the grid: the name takes what the others leave, so
        // that every column shows whole and no sideways scroll bar appears.
        SPR->view()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        SPR->setRowHeight(GridAll, 30);
        SPR->setRowHeight(0, 25);
        스프레드_색상초기화7(*SPR);
        ownerDrawnHeaderRow(*SPR);
        return true;
    } catch (const std::exception& error) {
        logException(orderWindowKind(m_kind).windowName, QStringLiteral("Func_ReadSkin"), 0, error);
        return false;
    }
}

void OrderDialog::Form_Activate()
{
    // Filling the grid again on a later activation would throw away positions typed but not yet
    // saved.
    if (!takeFirstActivation(orderWindowKind(m_kind).windowName))
        return;
    if (m_kind == OrderKind::Categories)
        Load_대분류();
    else
        Load_메뉴();
    // Model cell 0, 2 is the position of the first row, so typing can begin there at once. An
    // empty list has no such cell.
    if (SPR->maxRows() >= 1)
        SPR->view()->setCurrentIndex(SPR->model()->index(0, 2));
    // Reached after a failed load as well, because both loaders catch their exceptions and return
    // false.
    waitPicture()->hide();
}

// Replaces all rows, adding them one at a time and numbering them from 1. Redrawing is off
// meanwhile and must come back on in both outcomes, so an exception is caught just to restore it
// and then passed on to the loader, which logs it.
void OrderDialog::fillRows(const QVector<OrderRow>& rows)
{
    SPR->setRedraw(false);
    SPR->setMaxRows(0);
    try {
        for (const OrderRow& row : rows) {
            const int at = SPR->maxRows() + 1;
            SPR->setMaxRows(at);
            SPR->setText(0, at, QString::number(at));
            SPR->setText(1, at, row.number);
            SPR->setText(2, at, row.name);
            SPR->setText(3, at, QString::number(row.position));
        }
    } catch (...) {
        SPR->setRedraw(true);
        throw;
    }
    SPR->setRedraw(true);
}

bool OrderDialog::Load_대분류()
{
    try {
        fillRows(categoryOrderRows(m_session.대분류목록));
        return true;
    } catch (const std::exception& error) {
        logException(orderWindowKind(m_kind).windowName, QStringLiteral("Load_대분류"), 0, error);
        return false;
    }
}

bool OrderDialog::Load_메뉴()
{
    try {
        fillRows(itemOrderRows(m_session.메뉴목록, m_category));
        return true;
    } catch (const std::exception& error) {
        logException(orderWindowKind(m_kind).windowName, QStringLiteral("Load_메뉴"), 0, error);
        return false;
    }
}

void OrderDialog::sortByPosition()
{
    // A position still in an open cell editor would otherwise be left out of the sort.
    SPR->commitEditing();
    // With A, B and C at 1, 2 and 3, typing 0 for C gives the order C, A, B. The typed positions
    // themselves are not renumbered and stay 0, 1, 2.
    SPR->sortRows({{3, Qt::AscendingOrder}});
    // The row numbers stay 1 to n down the grid; only the rows moved.
    for (int row = 1; row <= SPR->maxRows(); ++row)
        SPR->setText(0, row, QString::number(row));
}

// The order comes from where the rows stand, not from the position column, so gaps and repeated
// numbers do no harm, but sortByPosition has to run first.
QString OrderDialog::orderListOfRows() const
{
    QStringList keys;
    for (int row = 1; row <= SPR->maxRows(); ++row)
        keys << SPR->text(orderWindowKind(m_kind).keyColumn, row);
    return orderList(keys);
}

void OrderDialog::CMD_Click(int index)
{
    QPushButton* button = CMD[0];
    MsgLog(QStringLiteral("CMD_Click Start CMD(") + QString::number(index) + QStringLiteral(").Enabled := ")
           + (button->isEnabled() ? QStringLiteral("True") : QStringLiteral("False")));
    if (index != 0 || !button->isEnabled())
        return;
    // Disabled for the whole save, so that a click handled while the request or a message box is
    // running is turned away by the test above.
    button->setEnabled(false);
    MsgLog(QStringLiteral("CMD_Click NextStep"));
    try {
        sortByPosition();
        // Cleared for each attempt, so that only the outcome of this one can close the window.
        m_saved = false;
        Save_순서();
        // m_saved decides here, not the return value of Save_순서: an unknown outcome returns false
        // and still has to close the window.
        if (m_saved) {
            button->setEnabled(true);
            accept();
            return;
        }
    } catch (const std::exception& error) {
        logException(orderWindowKind(m_kind).windowName, QStringLiteral("CMD_Click"), 0, error);
    }
    // Reached after a refusal or an exception. The rows keep their sorted order and the user can
    // press again.
    button->setEnabled(true);
}

bool OrderDialog::Save_순서()
{
    try {
        switch (postOrder(m_session.login(), m_kind, orderListOfRows())) {
        case WriteOutcome::Done:
            m_saved = true;
            return true;
        case WriteOutcome::Unknown:
            // Closed as after a save: the opener reads the order again, which shows what was kept.
            MsgBox::show(writeUnknownMessage());
            m_saved = true;
            return false;
        // A refusal leaves m_saved false and goes on to the failure message below the switch.
        case WriteOutcome::Refused:
            break;
        }
        MsgBox::show(QStringLiteral("수정에 실패했습니다!"));
    } catch (const std::exception& error) {
        logException(orderWindowKind(m_kind).windowName, QStringLiteral("Save_순서"), 0, error);
    }
    // Reached after a refusal and after a logged exception alike; only the refusal shows a
    // message.
    return false;
}

void OrderDialog::setButtonLook(bool pressed)
{
    CMD[0]->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; }")
                              .arg(pressed ? QStringLiteral("rgb(0,141,238)") : QStringLiteral("white"),
                                   pressed ? QStringLiteral("white") : QStringLiteral("rgb(0,141,238)"))
                          // Shut (a lasting wait), the button shows it as every window's do.
                          + disabledButtonRule());
}

void OrderDialog::CMD_MouseDown(int)
{
    // While a save has the button disabled, presses must not change its look, just as CMD_Click
    // ignores them.
    if (!CMD[0]->isEnabled())
        return;
    setButtonLook(true);
    CMD[0]->repaint();
}

void OrderDialog::CMD_MouseUp(int)
{
    if (!CMD[0]->isEnabled())
        return;
    setButtonLook(false);
    CMD[0]->repaint();
}

} // namespace tn::structure
