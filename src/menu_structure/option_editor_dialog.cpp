/*
 * Shows five stored option groups as editable panels and turns them back into texts when the user
 * applies them. The constructor keeps the texts and builds the controls; Form_Load prepares the
 * grids, empties every panel and then fills those that have a stored text. Applying commits open
 * cell edits, reads each panel and rebuilds its text through applyOptionGroup. The result is
 * published only when all the groups have been converted, and reject clears it, so the opener sees
 * either a whole set or none.
 */
#include "menu_structure/option_editor_dialog.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/settings/app_state.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace tn::structure {

namespace {

const QString kModule = QStringLiteral("frm메뉴설정_옵션메뉴");

} // namespace

// The texts are only kept here; Form_Load parses them at the first showing.
frm메뉴설정_옵션메뉴::frm메뉴설정_옵션메뉴(const std::array<QString, kOptionGroups>& groups, QWidget* parent)
    : MenuDialog(kModule, QStringLiteral("옵션메뉴 수정"), parent), 옵션그룹(groups)
{
    buildControls();
}

frm메뉴설정_옵션메뉴::~frm메뉴설정_옵션메뉴() = default;

void frm메뉴설정_옵션메뉴::buildControls()
{
    // The size comes first because the close mark is placed from width(): 1000 - 55 puts it at x
    // 945.
    setFixedSize(1000, 630);
    QFont font(QStringLiteral("나눔고딕"));
    font.setPointSize(9);
    setFont(font);

    lblTitle = placedLabel(this, QStringLiteral("lblTitle"), QStringLiteral("옵션메뉴 수정"), {20, 12, 400, 34},
                           {.alignment = Qt::AlignVCenter});
    lblTitle->setFont(QFont(QStringLiteral("나눔고딕 ExtraBold"), 15));
    lblTitle->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    makeCloseMark({width() - 55, 5, 50, 45});

    for (int group = 0; group < kOptionGroups; ++group)
        buildPanel(group);

    const QString hints[] = {QStringLiteral("메뉴명, 가격은 빈 란에 직접 입력하면 됩니다."),
                             QStringLiteral("메뉴명이 없는 옵션은 저장되지 않습니다."),
                             QStringLiteral("선택 타이틀을 삭제하면 저장되지 않습니다.")};
    for (int i = 0; i < 3; ++i)
        placedLabel(this, QStringLiteral("lblHint%1").arg(i), hints[i], {675, 370 + i * 28, 310, 24}, {.alignment = Qt::AlignVCenter});

    CMD[0] = makeButton(0, QStringLiteral("적 용 하 기"), {675, 530, 310, 70}, QFont(QStringLiteral("Mapo당인리발전소"), 16),
                        &SHP[0]);

    makeWaitPicture();
}

void frm메뉴설정_옵션메뉴::buildPanel(int group)
{
    const auto g = size_t(group);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fra선택%1").arg(group));
    // The panels fill a grid of three columns: group 4 falls in column 1 of row 1, at x 345, y
    // 345. The sixth cell, from x 675, y 345, stays free for the hints and the apply button.
    frame->setGeometry(15 + (group % 3) * 330, 55 + (group / 3) * 290, 320, 282);
    frame->setFrameShape(QFrame::Box);

    QLabel* heading = placedLabel(frame, QStringLiteral("lbl선택%1").arg(group), QStringLiteral("선택 %1").arg(group + 1), {0, 0, 320, 24});
    heading->setStyleSheet(QStringLiteral("QLabel { background: rgb(0,141,238); color: white; font-weight: bold; }"));

    // Radio buttons with the same parent exclude one another. Giving each pair its own frame keeps
    // a choice in one panel from clearing the choice in another.
    선택_필수사용[g] = new QRadioButton(QStringLiteral("필수사용"), frame);
    선택_필수사용[g]->setObjectName(QStringLiteral("선택_필수사용%1").arg(group));
    선택_필수사용[g]->setGeometry(8, 30, 90, 24);
    선택_사용[g] = new QRadioButton(QStringLiteral("사용"), frame);
    선택_사용[g]->setObjectName(QStringLiteral("선택_사용%1").arg(group));
    선택_사용[g]->setGeometry(100, 30, 70, 24);
    plainLabel(frame, QStringLiteral("최소선택"), {180, 30, 58, 24}, Qt::AlignVCenter);
    선택_최소갯수[g] = new QLineEdit(frame);
    선택_최소갯수[g]->setObjectName(QStringLiteral("선택_최소갯수%1").arg(group));
    선택_최소갯수[g]->setGeometry(238, 30, 50, 24);
    선택_최소갯수[g]->setAlignment(Qt::AlignCenter);
    plainLabel(frame, QStringLiteral("개"), {292, 30, 20, 24}, Qt::AlignVCenter);

    plainLabel(frame, QStringLiteral("선택 타이틀"), {8, 58, 80, 24}, Qt::AlignVCenter);
    선택_타이틀[g] = new QLineEdit(frame);
    선택_타이틀[g]->setObjectName(QStringLiteral("선택_타이틀%1").arg(group));
    선택_타이틀[g]->setGeometry(90, 58, 222, 24);

    auto* grid = new Grid(frame);
    grid->setObjectName(QStringLiteral("MenuL%1").arg(group));
    grid->setGeometry(4, 88, 312, 190);
    // The options are typed straight into the cells.
    grid->view()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    MenuL[g] = grid;
}

void frm메뉴설정_옵션메뉴::Form_Load()
{
    MsgLog(QStringLiteral("  [") + kModule + QStringLiteral("→Form_Load] Enter"));
    try {
        centreOnMainWindow(20);
        Func_ReadSkin();
        // Clearing has to follow Func_ReadSkin, which sets up the grids, and precede the loop,
        // which skips groups without a text and so leaves them in this empty state.
        Clear_옵션메뉴();
        for (int group = 0; group < kOptionGroups; ++group) {
            const QString& stored = 옵션그룹[size_t(group)];
            if (stored.isEmpty())
                continue;
            const OptionPanel loaded = loadOptionGroup(stored);
            // Only the last group is logged, one line for each option. The number is the index of
            // the option's name in the stored text: 3 for the first, 5 for the second, as
            // loadOptionGroup steps through it.
            if (group == kOptionGroups - 1) {
                for (size_t k = 0; k < loaded.rows.size(); ++k)
                    MsgLog(QStringLiteral("6-5 ... j:") + QString::number(3 + 2 * k));
            }
            showPanel(group, loaded);
        }
        installEnterMovesToNextField(this);

        setButtonLook(false);
        FormRound(CMD[0], 3);
        SHP[0]->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(0,141,238); }"));
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
}

// Failures are logged and reported as false. Form_Load does not look at the result, so it goes on
// to fill the panels even when the styling stopped halfway.
bool frm메뉴설정_옵션메뉴::Func_ReadSkin()
{
    try {
        // The band of 50 pixels ends where the close mark does (5 + 45), so the white cross of the
        // built-in picture lies wholly on blue.
        readBackground(QStringLiteral("\\0412a.gif"), 50);
        waitPicture()->readSkin();
        for (Grid* grid : MenuL) {
            // Column 0, which carries the row numbers, is not part of this count: two columns here
            // go with three entries in the list below.
            grid->setMaxCols(2);
            grid->setMaxRows(kOptionRows);
            grid->setRowHeight(GridAll, 20);
            grid->setRowHeight(0, 20);
            const GridColumn columns[] = {{"NO", 35}, {"메뉴명", 180, 1}, {"가격", 70, 10}};
            setUpColumns(*grid, columns);
            스프레드_색상초기화7(*grid);
            ownerDrawnHeaderRow(*grid);
            // The model counts from zero without the header row and the number column, so 0, 0 is
            // the name cell of the first option, which setText addresses as column 1, row 1.
            grid->view()->setCurrentIndex(grid->model()->index(0, 0));
        }
        return true;
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Func_ReadSkin"), 0, error);
        return false;
    }
}

void frm메뉴설정_옵션메뉴::setRowCount(int group, int rows)
{
    Grid* grid = MenuL[size_t(group)];
    // Going through zero rows drops the old cells first, so that no text of the previously shown
    // group stays behind in the new rows.
    grid->setMaxRows(0);
    grid->setMaxRows(rows);
    for (int row = 1; row <= rows; ++row)
        grid->setText(0, row, QString::number(row));
}

void frm메뉴설정_옵션메뉴::Clear_옵션메뉴()
{
    // A default OptionPanel means required, no title, the minimum "0" and no options, which still
    // gives a grid of 20 blank rows.
    for (int group = 0; group < kOptionGroups; ++group)
        showPanel(group, OptionPanel{});
}

// Checking one radio button clears its partner, so only the wanted one is touched. Options go to
// grid rows from 1 up, since row 0 is the header: a group of three fills rows 1 to 3 and leaves 4
// to 20 blank.
void frm메뉴설정_옵션메뉴::showPanel(int group, const OptionPanel& panel)
{
    const auto g = size_t(group);
    (panel.required ? 선택_필수사용[g] : 선택_사용[g])->setChecked(true);
    선택_타이틀[g]->setText(panel.title);
    선택_최소갯수[g]->setText(panel.minimum);
    setRowCount(group, optionGridRowCount(panel));
    Grid* grid = MenuL[g];
    for (size_t k = 0; k < panel.rows.size(); ++k) {
        grid->setText(1, int(k) + 1, panel.rows[k].name);
        grid->setText(2, int(k) + 1, panel.rows[k].price);
    }
}

// Reads back every grid row, blank ones included, so a group shown with three options returns 20
// rows; applyOptionGroup drops those without a name. Text still in an open cell editor is not seen
// here, which is why CMD_Click commits first.
OptionPanel frm메뉴설정_옵션메뉴::panel(int group) const
{
    const auto g = size_t(group);
    OptionPanel panel;
    panel.required = 선택_필수사용[g]->isChecked();
    panel.title = 선택_타이틀[g]->text();
    panel.minimum = 선택_최소갯수[g]->text();
    const Grid* grid = MenuL[g];
    for (int row = 1; row <= grid->maxRows(); ++row)
        panel.rows.push_back({grid->text(1, row), grid->text(2, row)});
    return panel;
}

void frm메뉴설정_옵션메뉴::Form_Activate()
{
    // Without this test, returning to the window from elsewhere would pull the focus away from the
    // field being edited.
    if (!takeFirstActivation(kModule))
        return;
    선택_타이틀[0]->setFocus();
}

void frm메뉴설정_옵션메뉴::CMD_Click(int index)
{
    if (index != 0)
        return;
    try {
        // An open cell editor holds what was typed last.
        for (Grid* grid : MenuL)
            grid->commitEditing();
        // The texts are gathered in a local array so that an exception in a later group leaves
        // m_applied untouched and the editor open with its input.
        std::array<QString, kOptionGroups> applied;
        for (int group = 0; group < kOptionGroups; ++group) {
            OptionPanel shown = panel(group);
            applied[size_t(group)] = applyOptionGroup(shown);
            // applyOptionGroup may have raised the minimum of a required group to "1", and the box
            // has to agree with what is stored.
            선택_최소갯수[size_t(group)]->setText(shown.minimum);
        }
        // The result must be in place before accept() closes the window, since the opener reads it
        // after that.
        m_applied = applied;
        accept();
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("CMD_Click"), 0, error);
    }
}

void frm메뉴설정_옵션메뉴::setButtonLook(bool pressed)
{
    CMD[0]->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; }")
                              .arg(pressed ? QStringLiteral("rgb(0,141,238)") : QStringLiteral("white"),
                                   pressed ? QStringLiteral("white") : QStringLiteral("rgb(0,141,238)"))
                          // Shut (a lasting wait), the button shows it as every window's do.
                          + disabledButtonRule());
}

void frm메뉴설정_옵션메뉴::CMD_MouseDown(int)
{
    setButtonLook(true);
    CMD[0]->repaint();
}

void frm메뉴설정_옵션메뉴::CMD_MouseUp(int)
{
    setButtonLook(false);
    // repaint() draws at once, whereas update() would wait for the event loop and could leave the
    // pressed look standing during the work of the click.
    CMD[0]->repaint();
}

void frm메뉴설정_옵션메뉴::lblTerminate_Click()
{
    reject();
}

// QDialog also sends the window system's close request through here, so every way out other than
// applying leaves no result.
void frm메뉴설정_옵션메뉴::reject()
{
    // Escape closes as the close label does, without a result.
    m_applied.reset();
    QDialog::reject();
}

} // namespace tn::structure
