/*
 * Edits the shop's menu categories in a window with a grid, three text fields, a fold check box
 * and a row of buttons. Form_Load dresses the window and sets up the grid; Form_Activate then
 * fills it from the service on the first activation. A click passes through CMD_Click to
 * runButton: choosing and stepping copy a grid row into the fields, while a change is checked,
 * sent and followed by a reload of the whole list. Two values tie this together: m_currentRow, the
 * row the arrows step from, and m_loadedName, the name by which modify and delete address the
 * category.
 */
#include "menu_structure/category_editor_dialog.h"

#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "menu_structure/order_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QWindow>

namespace tn::structure {

namespace {

// Identifies this window in the log, in error reports and to takeFirstActivation.
const QString kModule = QStringLiteral("frm메뉴설정_대분류");

// The face of one button. setButtonLook swaps fore and back while the button is pressed; outline
// is applied once in Form_Load and stays.
struct ButtonLook
{
    // UTF-8 text, turned into a QString when buildButtons makes the button.
    const char* caption;
    QRect place;
    QColor fore;
    QColor back;
    QColor outline;
};

const QColor kGrey(204, 204, 204);

// Indexed by button number: entry i dresses CMD[i] and SHP[i] and has to match case i of
// runButton, so reordering entries here changes what the button at a given place does.
const std::array<ButtonLook, 8>& buttonLooks()
{
    static const std::array<ButtonLook, 8> looks{{
        {"닫  기", {571, 610, 90, 58}, Qt::black, QColor(240, 240, 240), QColor(160, 160, 160)},
        {"등  록", {574, 525, 90, 58}, Qt::white, kPageBlue, kPageBlue},
        {"수  정", {481, 525, 90, 58}, QColor(255, 181, 0), Qt::white, QColor(255, 181, 0)},
        {"삭  제", {388, 525, 90, 58}, QColor(184, 0, 0), Qt::white, QColor(184, 0, 0)},
        {"선  택", {294, 525, 90, 58}, kPageBlue, Qt::white, kPageBlue},
        {"▲", {201, 525, 90, 58}, Qt::black, Qt::white, kGrey},
        {"▼", {108, 525, 90, 58}, Qt::black, Qt::white, kGrey},
        {"순서변경", {15, 525, 90, 58}, Qt::black, Qt::white, kGrey},
    }};
    return looks;
}

QFont fieldFont()
{
    QFont font(QStringLiteral("나눔고딕"));
    font.setPointSizeF(11.25);
    font.setWeight(QFont::DemiBold);
    return font;
}

// back goes into the style sheet as text, so it takes a colour name as well as "transparent". The
// box belongs to parent, and siblings created later are stacked above it.
QFrame* outlinedBox(QWidget* parent, const QRect& place, const QString& back)
{
    auto* box = new QFrame(parent);
    box->setGeometry(place);
    box->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid rgb(234,234,234); }").arg(back));
    return box;
}

} // namespace

// Keeps a reference to session, which must therefore outlive the window. Controls are built here,
// but the list is not requested until Form_Activate.
frm메뉴설정_대분류::frm메뉴설정_대분류(ShopSession& session, QWidget* parent)
    : MenuDialog(kModule, QStringLiteral("대분류 등록/수정"), parent), m_session(session)
{
    buildControls();
}

frm메뉴설정_대분류::~frm메뉴설정_대분류() = default;

void frm메뉴설정_대분류::buildControls()
{
    setFixedSize(680, 600);
    lblTitle = placedLabel(this, QStringLiteral("lblTitle"), QStringLiteral("대분류 등록/수정"), {13, 16, 241, 36},
                           {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
    QFont titleFont(QStringLiteral("나눔고딕 ExtraBold"), 18);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    makeCloseMark({615, 0, 60, 55});

    // The fields come first so that Enter walks 분류명, 할인율, 적립율, 펼쳐보기.
    buildFields();

    // The frame is one pixel larger than the grid on each side (25 to 26 on the left, 397 against
    // 395 wide) and is created first, so the grid covers all of it but the outline.
    shpBorder = new QFrame(this);
    shpBorder->setObjectName(QStringLiteral("shpBorder"));
    shpBorder->setGeometry(25, 65, 397, 444);
    shpBorder->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(234,234,234); }"));
    SPR = new Grid(this);
    SPR->setObjectName(QStringLiteral("SPR"));
    SPR->setGeometry(26, 66, 395, 442);
    QFont gridFont(QStringLiteral("나눔고딕"));
    gridFont.setPointSizeF(9.75);
    gridFont.setWeight(QFont::DemiBold);
    SPR->setFont(gridFont);
    SPR->setRowSelection(true);
    // Cells are not edited in place: a row's values are changed through the fields, where the
    // checks run before anything is sent.
    SPR->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(SPR, &Grid::cellClicked, this, [this](int col, int row) { SPR_Click(col, row); });

    buildButtons();

    makeWaitPicture();
}

void frm메뉴설정_대분류::buildFields()
{
    outlinedBox(this, {430, 340, 240, 150}, QStringLiteral("white"));
    const QString captions[] = {QStringLiteral("분류명"), QStringLiteral("할인율"), QStringLiteral("적립율")};
    std::array<QLineEdit*, 3> boxes{};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 353, 383 and 413 but are 31 high, so neighbouring boxes share one pixel
        // line and their borders do not look doubled.
        const int top = 353 + i * 30;
        outlinedBox(this, {440, top, 220, 31}, QStringLiteral("transparent"));
        QLabel* label = plainLabel(this, captions[i], {440, top, 63, 31});
        label->setFont(fieldFont());
        auto* box = new QLineEdit(this);
        box->setObjectName(captions[i]);
        box->setGeometry(505, top + 3, 154, 26);
        box->setFont(fieldFont());
        boxes[size_t(i)] = box;
    }
    // The indexes follow the order of captions above; both have to change together.
    분류명 = boxes[0];
    할인율 = boxes[1];
    적립율 = boxes[2];
    펼쳐보기 = new QCheckBox(QStringLiteral("펼쳐보기"), this);
    펼쳐보기->setObjectName(QStringLiteral("펼쳐보기"));
    펼쳐보기->setGeometry(449, 453, 96, 26);
    펼쳐보기->setFont(fieldFont());

    AN = placedLabel(this, QStringLiteral("AN"), {}, {500, 295, 71, 26});
    AN->setFont(QFont(QStringLiteral("굴림"), 10, QFont::Bold));
}

// makeButton also hands back the outline frame through SHP[i], which Form_Load styles later, so
// this has to run before Form_Load.
void frm메뉴설정_대분류::buildButtons()
{
    QFont font(QStringLiteral("나눔고딕 ExtraBold"), 14);
    font.setBold(true);
    for (int i = 0; i < int(CMD.size()); ++i) {
        const ButtonLook& look = buttonLooks()[size_t(i)];
        CMD[size_t(i)] = makeButton(i, QString::fromUtf8(look.caption), look.place, font, &SHP[size_t(i)]);
    }
    // "닫  기" lies below the window's 600 pixels, where no one can press it: the close mark closes
    // the window.
    CMD[0]->hide();
}

// The first two characters of the built report are replaced by "E)", the same mark SPR_Click puts
// before its log line.
void frm메뉴설정_대분류::reportError(const QString& procedure, const std::exception& error) const
{
    gCfg.ReportError(QStringLiteral("E)") + errorReport(kModule, procedure, 0, 0, QString::fromUtf8(error.what())).mid(2),
                     3, 2);
}

// ReadSkin leaves the grid empty with its columns ready, so the rows have to come afterwards, from
// Form_Activate. An exception in one step is reported and skips the remaining ones; the window
// still opens.
void frm메뉴설정_대분류::Form_Load()
{
    MsgLog(QStringLiteral("  [") + kModule + QStringLiteral("] Load"));
    try {
        centreOnMainWindow(10);
        FormRound(this, 7);
        ReadSkin();
        ClearTEXT();
        for (int i = 0; i < int(CMD.size()); ++i) {
            setButtonLook(i, false);
            // Button 0 is hidden, so it gets colours but neither rounded corners nor an outline.
            if (i == 0)
                continue;
            QPushButton* button = CMD[size_t(i)];
            FormRound(button, 3);
            SHP[size_t(i)]->setStyleSheet(
                QStringLiteral("QFrame { border: 1px solid %1; }").arg(styleSheetRgb(buttonLooks()[size_t(i)].outline)));
        }
        installEnterMovesToNextField(this);
    } catch (const std::exception& error) {
        reportError(QStringLiteral("Form_Load"), error);
    }
    MsgLog(kModule + QStringLiteral("->Form_Load END"));
}

// Empties the grid as well as dressing it: called after ReadDispData, it would drop the rows shown
// and put the current row back to the header.
bool frm메뉴설정_대분류::ReadSkin()
{
    try {
        readBackground(QStringLiteral("\\0411a.gif"), 58);
        waitPicture()->readSkin();
        SPR->setMaxRows(0);
        // Columns run from 0 to 6, which is why the table below has seven entries: column 0
        // carries the row number.
        SPR->setMaxCols(6);
        // Hidden columns still hold data: listed() and LoadTEXT read the category number from
        // column 1, and column 6 keeps useYN.
        SPR->setColHidden(1, true);
        SPR->setColHidden(6, true);
        SPR->setRowHeight(GridAll, 30);
        const GridColumn columns[] = {{"번호", 35}, {"AN", 35, 4},    {"대분류명", 155, 4}, {"할인율", 60, 4},
                                      {"적립율", 60, 4}, {"펼쳐보기", 60, 4}, {"사용", 60, 4}};
        setUpColumns(*SPR, columns);
        // A long name stops shrinking where it is still legible, then ends in "…" (whole in the tip).
        SPR->setFitText(2, GridFit {.minimumPoints = kLegiblePoints});
        스프레드_색상초기화7(*SPR);
        ownerDrawnHeaderRow(*SPR);
        m_currentRow = 0;
        return true;
    } catch (const std::exception& error) {
        reportError(QStringLiteral("ReadSkin"), error);
        return false;
    }
}

// Later activations, such as the return from a message box, stop at the first check, so they
// neither reload the list nor take the focus from the field being typed in.
void frm메뉴설정_대분류::Form_Activate()
{
    if (!takeFirstActivation(kModule))
        return;
    try {
        ReadDispData(QString());
        분류명->setFocus();
    } catch (const std::exception& error) {
        reportError(QStringLiteral("Form_Activate"), error);
    }
    MsgLog(kModule + QStringLiteral("->Form_Activate END"));
}

// Grid row r lands at index r - 1, which is why the checks in category_rules answer with i + 1.
ListedCategories frm메뉴설정_대분류::listed() const
{
    ListedCategories rows;
    for (int row = 1; row <= SPR->maxRows(); ++row)
        rows.append({SPR->text(1, row), SPR->text(2, row)});
    return rows;
}

// Grid rows count from 1 and model rows from 0, so row 3 selects model row 2. Row 0, as rowOfName
// gives for an empty list, is stored without selecting anything.
void frm메뉴설정_대분류::chooseRow(int row)
{
    m_currentRow = row;
    if (row >= 1 && row <= SPR->maxRows())
        SPR->view()->setCurrentIndex(SPR->model()->index(row - 1, 1));
}

// Refills the grid from the session's 대분류목록 after asking the service for it again. A non-empty
// name chooses that category's row afterwards; an empty one leaves no category singled out. The
// text fields are not touched, so callers clear or load them themselves.
bool frm메뉴설정_대분류::ReadDispData(const QString& name)
{
    bool done = false;
    m_loaded = Read_대분류_전체(m_session).has_value();
    // A list that did not come back keeps the rows it showed: an empty one is no "no category".
    if (!m_loaded) {
        MsgBox::show(kCategoriesNotLoaded, MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    // Painting is held back while rows are replaced and resumes below the catch, so a
    // std::exception while filling does not leave the grid frozen.
    SPR->setRedraw(false);
    SPR->setMaxRows(0);
    m_currentRow = 0;
    try {
        const CategoryTable& table = m_session.대분류목록;
        SPR->setMaxRows(int(table.size()));
        for (int i = 0; i < table.size(); ++i) {
            const CategoryRecord& category = table[i];
            const int row = i + 1;
            SPR->setText(0, row, QString::number(row));
            SPR->setText(1, row, category.num);
            SPR->setText(2, row, category.name);
            SPR->setText(3, row, category.discount);
            SPR->setText(4, row, category.saving);
            SPR->setText(5, row, category.unfolded);
            SPR->setText(6, row, category.useYN);
            // Ends on the last row. After a reload without a name, a list of 5 has current row 5:
            // ▼ then wraps to row 1, ▲ goes to row 4, and "선  택" loads row 5.
            m_currentRow = row;
        }
        done = true;
    } catch (const std::exception& error) {
        reportError(QStringLiteral("ReadDispData"), error);
    }
    SPR->setRedraw(true);
    if (name.isEmpty()) {
        SPR->selectRow(0);
        return done;
    }
    chooseRow(rowOfName(listed(), name));
    return done;
}

// Forgetting m_loadedName makes modify and delete refuse until a row is loaded again. m_currentRow
// stays, so the arrows go on from where they were. The check box starts ticked, so a new category
// is sent as unfolded unless the user clears it.
bool frm메뉴설정_대분류::ClearTEXT()
{
    AN->clear();
    분류명->clear();
    m_loadedName.clear();
    할인율->clear();
    적립율->clear();
    펼쳐보기->setChecked(true);
    return true;
}

// Copies the current row into the fields. The name is also kept in m_loadedName, because the field
// may be retyped while the service still has to be told the old name.
bool frm메뉴설정_대분류::LoadTEXT()
{
    const int row = m_currentRow;
    const bool exists = row >= 1 && row <= SPR->maxRows();
    if (exists)
        SPR->selectRow(row);
    // A row that does not exist (the header row of an empty list) reads as empty cells.
    auto cell = [&](int col) { return exists ? SPR->text(col, row) : QString(); };
    AN->setText(cell(1));
    분류명->setText(cell(2));
    m_loadedName = cell(2);
    할인율->setText(cell(3));
    적립율->setText(cell(4));
    // Anything but "O" clears the box, including the empty cells of a missing row; ClearTEXT, by
    // contrast, ticks it.
    펼쳐보기->setChecked(cell(5) == QLatin1String("O"));
    return true;
}

// Returns true when the request must not go out. The current row moves to where the scan stopped
// even when the check passed: a duplicate in row 2 makes row 2 current, a clean scan of 5 rows
// makes it row 5.
bool frm메뉴설정_대분류::refuse(const CategoryCheck& check)
{
    if (check.stoppedAt > 0)
        m_currentRow = check.stoppedAt;
    if (check.passed())
        return false;
    MsgBox::show(check.message, MsgButtons::Ok, check.icon);
    분류명->setFocus();
    return true;
}

// Stops at the first refused box and selects its text, so typing replaces it; a second bad rate
// shows up on the next try.
bool frm메뉴설정_대분류::refuseRates()
{
    for (QLineEdit* box : {할인율, 적립율}) {
        if (rateAccepted(box->text()))
            continue;
        MsgBox::show(rateRefusal(), MsgButtons::Ok, MsgIcon::Information);
        box->setFocus();
        box->selectAll();
        return true;
    }
    return false;
}

bool frm메뉴설정_대분류::listLoaded()
{
    // The checks of a new or renamed category look for its name in the list shown, which must be
    // the service's: one that did not come back is asked for first.
    return m_loaded || ReadDispData(QString());
}

// Returning false keeps what was typed, since runButton clears the fields only on true. The list
// is made current first, then name and rates are checked, so nothing is sent when one of them is
// refused.
bool frm메뉴설정_대분류::분류등록()
{
    try {
        if (!listLoaded())
            return false;
        if (refuse(checkRegister(listed(), 분류명->text())) || refuseRates())
            return false;
        // Sent trimmed: "면류 " would otherwise become a second category beside "면류".
        const QString name = 분류명->text().trimmed();
        // Name and rates have separate outcomes. Starting from Refused means that rates not
        // reported as saved count as not saved.
        WriteOutcome ratesSaved = WriteOutcome::Refused;
        const WriteOutcome added = Add_대분류(m_session.login(), name, rateText(할인율->text()), rateText(적립율->text()),
                                             foldFlag(펼쳐보기->isChecked()), &ratesSaved);
        if (!reloadsAfter(added, QStringLiteral("등록에 실패했습니다!"), MsgIcon::Critical))
            return false;
        // The result is not looked at, because the category has been sent by now. If this reload
        // fails, m_loaded turns false and the next register or modify asks for the list again.
        ReadDispData(name);
        // The category exists although its rates were not stored, so this warns but still returns
        // true: trying to register the same name again would be stopped as a duplicate.
        if (added == WriteOutcome::Done && ratesSaved == WriteOutcome::Refused)
            MsgBox::show(QStringLiteral("분류는 등록되었으나 할인율/적립율 저장에 실패했습니다!"), MsgButtons::Ok,
                         MsgIcon::Warning);
        else if (ratesSaved == WriteOutcome::Unknown)
            MsgBox::show(writeUnknownMessage(), MsgButtons::Ok, MsgIcon::Warning);
        return true;
    } catch (const std::exception& error) {
        reportError(QStringLiteral("분류등록"), error);
        return false;
    }
}

// Sends both names: m_loadedName finds the category, the trimmed field is what it becomes. With
// "면류" loaded and left unchanged, both are "면류" and just the rates and the fold flag differ. AN's
// number lets checkModify tell the loaded row from a real duplicate.
bool frm메뉴설정_대분류::분류수정()
{
    try {
        if (!listLoaded())
            return false;
        if (refuse(checkModify(listed(), 분류명->text(), m_loadedName, AN->text())) || refuseRates())
            return false;
        const QString name = 분류명->text().trimmed();
        if (!reloadsAfter(Modify_대분류(m_session.login(), m_loadedName, name, rateText(할인율->text()), rateText(적립율->text()),
                                       foldFlag(펼쳐보기->isChecked())),
                          QStringLiteral("수정에 실패했습니다!"), MsgIcon::Critical))
            return false;
        ReadDispData(name);
        return true;
    } catch (const std::exception& error) {
        reportError(QStringLiteral("분류수정"), error);
        return false;
    }
}

// Goes by m_loadedName, not by the text in the field: retyping the name after loading a row does
// not change which category is deleted. The list is not needed for the check, so listLoaded is not
// asked.
bool frm메뉴설정_대분류::분류삭제()
{
    try {
        if (refuse(checkDelete(m_loadedName)))
            return false;
        // A deletion cannot be undone: it is confirmed first, as the item form's is.
        if (!MsgBox::askYesNo(QStringLiteral("분류를 삭제하시겠습니까?")))
            return false;
        if (!reloadsAfter(Delete_대분류(m_session.login(), m_loadedName), QStringLiteral("삭제에 실패했습니다!"), MsgIcon::Critical))
            return false;
        ReadDispData(QString());
        return true;
    } catch (const std::exception& error) {
        reportError(QStringLiteral("분류삭제"), error);
        return false;
    }
}

// The button stays disabled while its action runs, so a further click arriving meanwhile, for
// instance while a message box is open, ends at the isEnabled test instead of sending the change
// twice.
void frm메뉴설정_대분류::CMD_Click(int index)
{
    if (index < 0 || index >= int(CMD.size()))
        return;
    QPushButton* button = CMD[size_t(index)];
    MsgLog(QStringLiteral("CMD_Click Start CMD(") + QString::number(index) + QStringLiteral(") Enabled := ")
           + (button->isEnabled() ? QStringLiteral("True") : QStringLiteral("False")));
    if (!button->isEnabled())
        return;
    button->setEnabled(false);
    MsgLog(QStringLiteral("CMD_Click NextStep"));
    try {
        runButton(index);
    } catch (const std::exception& error) {
        reportError(QStringLiteral("CMD_Click"), error);
    }
    // Reached after a std::exception too, since the catch above does not return; otherwise the
    // button would stay shut.
    button->setEnabled(true);
}

// Runs after a successful change. The reload has already set the current row, which ClearTEXT
// leaves alone, so after a registration "선  택" loads the new category.
void frm메뉴설정_대분류::afterChange()
{
    ClearTEXT();
    분류명->setFocus();
}

// Numbers follow buttonLooks. The three changes clear the fields only when they succeed, so a
// refused entry can be corrected.
void frm메뉴설정_대분류::runButton(int index)
{
    const int rows = SPR->maxRows();
    switch (index) {
    case 0:
        // Enabled again before accept() ends the dialog, as CMD_Click has just disabled it.
        CMD[0]->setEnabled(true);
        accept();
        break;
    case 1:
        if (분류등록())
            afterChange();
        break;
    case 2:
        if (분류수정())
            afterChange();
        break;
    case 3:
        if (분류삭제())
            afterChange();
        break;
    case 4: LoadTEXT(); break;
    case 5:
        // With no rows there is nothing to step to; LoadTEXT then empties the fields. With 5 rows,
        // ▲ on row 1 goes to row 5 and ▼ on row 5 to row 1.
        if (rows >= 1)
            chooseRow(previousRow(m_currentRow, rows));
        LoadTEXT();
        break;
    case 6:
        if (rows >= 1)
            chooseRow(nextRow(m_currentRow, rows));
        LoadTEXT();
        break;
    case 7: openOrderWindow(); break;
    default: break;
    }
}

// Needs at least two categories, as one alone has no order to change. The text fields and
// m_loadedName survive the visit, because the reload afterwards replaces just the grid rows.
void frm메뉴설정_대분류::openOrderWindow()
{
    if (!listLoaded())
        return;
    if (SPR->maxRows() < 2) {
        MsgBox::show(QStringLiteral("대상이 없습니다!"));
        return;
    }
    {
        // The inner block destroys the order window before the list is reloaded. It is armed
        // before it runs, so that its own first activation is still to come.
        OrderDialog order(m_session, OrderKind::Categories, this);
        order.armFirstActivation();
        runWorkingWindow(order);
    }
    // Saved or not, the list shows the order the service now holds.
    ReadDispData(QString());
    activateWindow();
    분류명->setFocus();
}

// Clicks on the header row or the number column are ignored. A click on another cell loads the
// whole row, whichever column it hits. Failures go to the log, not through reportError.
void frm메뉴설정_대분류::SPR_Click(int col, int row)
{
    try {
        if (row < 1 || row > SPR->maxRows() || col < 1 || col > SPR->maxCols())
            return;
        m_currentRow = row;
        LoadTEXT();
        분류명->setFocus();
    } catch (const std::exception& error) {
        MsgLog(QStringLiteral("E)") + kModule + QStringLiteral("->SPR_Click[Erl:=0](Eno:=0)")
               + QString::fromUtf8(error.what()));
    }
}

// Pressed means the two colours trade places: button 4 is blue on white at rest and white on blue
// while held down.
void frm메뉴설정_대분류::setButtonLook(int index, bool pressed)
{
    const ButtonLook& look = buttonLooks()[size_t(index)];
    CMD[size_t(index)]->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; }")
                                          .arg(styleSheetRgb(pressed ? look.back : look.fore), styleSheetRgb(pressed ? look.fore : look.back))
                                      // Shut (its load, a lasting wait), the button shows it as every window's do.
                                      + disabledButtonRule());
}

// index has to be below CMD.size(): only the lower end is tested here, unlike in CMD_Click. Button
// 0 is hidden and has no pressed look.
void frm메뉴설정_대분류::CMD_MouseDown(int index)
{
    if (index < 1 || !CMD[size_t(index)]->isEnabled())
        return;
    setButtonLook(index, true);
    // repaint() draws at once, where update() would wait for the event loop, so the new look is
    // visible before the click's work occupies the thread.
    CMD[size_t(index)]->repaint();
}

void frm메뉴설정_대분류::CMD_MouseUp(int index)
{
    if (index < 1 || !CMD[size_t(index)]->isEnabled())
        return;
    setButtonLook(index, false);
    CMD[size_t(index)]->repaint();
}

void frm메뉴설정_대분류::CMD_DblClick(int index)
{
    // Both clicks of a double click on ▲ or ▼ step.
    if (index == 5 || index == 6)
        CMD_Click(index);
}

void frm메뉴설정_대분류::mousePressEvent(QMouseEvent* event)
{
    // The window has no caption: it is moved by its surface.
    event->accept();
    // The handle is null until the window has a native counterpart. From here on the platform
    // carries out the move, so no mouse-move handling is needed.
    if (QWindow* handle = windowHandle())
        handle->startSystemMove();
}

} // namespace tn::structure
