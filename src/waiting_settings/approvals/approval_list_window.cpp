/*
 * Fills a grid with the staff requests loaded for the session's login and opens the approval
 * dialog for the row whose arrow cell is clicked. The first activation loads the list; after that,
 * SPR_Click loads it again each time the dialog closes. The requests are not kept in a member: the
 * grid's cell texts are the only copy, and the click handler reads them back to fill the dialog.
 */
#include "waiting_settings/approvals/approval_list_window.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/session/shop_session.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "waiting_settings/approvals/approval_dialog.h"
#include "waiting_settings/approvals/staff_approvals.h"
#include "waiting_settings/settings_look_gui.h"

#include <QLabel>
#include <QScopeGuard>

namespace tn {

using namespace settings;

namespace {
const QString kModule = QStringLiteral("frmVlm관리자용앱_승인리스트");
const QString kLoadFailed = QStringLiteral("설정을 불러오지 못했습니다. 잠시 후 다시 시도해주세요.");
// These numbers are positions in the column table of Func_ReadSkin, where 0 is the row number.
// Moving a column means changing both.
enum Column { Col_AN = 1, Col_이름 = 2, Col_휴대번호 = 3, Col_사용 = 4, Col_수정 = 5 };
} // namespace

frmVlm관리자용앱_승인리스트::frmVlm관리자용앱_승인리스트(ShopSession& session, QWidget* parent)
    : RoundedDialog(kModule, {850, 750}, parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("사용자인증"));
    try {
        makeTitle(MsgBox::applicationTitle(), {25, 15, 600, 40}, 15);
        makeCloseLabel();

        const QString info[] = {
            QStringLiteral("사용할 관리자가 앱 설치후 인증요청하면 리스트에 나타나고"),
            QStringLiteral("수정버튼을 클릭하여 승인처리를 하면 됩니다."),
            QStringLiteral("앱설치는 플레이스토어에서"),
            QStringLiteral("웨이팅 관리자"),
            QStringLiteral("을 설치하면 됩니다."),
            QStringLiteral("이 화면은 앱 설치자의 사용 권한을 확인하는 화면입니다."),
        };
        // Paired with the texts by index. Entries 2 to 4 form one sentence on the line at y 130,
        // split so that entry 3 can have its own colour; each part starts where the previous one
        // ends (25 + 190 = 215, 215 + 120 = 335).
        const QRect places[] = {{25, 70, 800, 26},  {25, 96, 800, 26},  {25, 130, 190, 26},
                                {215, 130, 120, 26}, {335, 130, 300, 26}, {25, 164, 800, 26}};
        for (int i = 0; i < 6; ++i) {
            QLabel* label = plainLabel(this, info[i], places[i], kLabelLeft);
            label->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
            if (i == 3)
                label->setStyleSheet(QStringLiteral("color: rgb(0, 141, 238); font-weight: bold;"));
        }

        SPR = new Grid(this);
        SPR->setObjectName(QStringLiteral("SPR_0"));
        SPR->setGeometry(25, 205, 800, 515);
        frameAround(SPR);
        connect(SPR, &Grid::cellClicked, this, [this](int col, int row) { SPR_Click(col, row); });

        picWait = makeWaitPicture(this);
        picShadow = new QLabel(this);
        picShadow->setObjectName(QStringLiteral("picShadow"));
        // Uses the grid, the wait picture and the shadow label, so it must come after all three
        // are created.
        Func_ReadSkin();
        // No control keeps its Enter, the grid included.
        installEnterMovesToNextField(this, {});
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
}

frmVlm관리자용앱_승인리스트::~frmVlm관리자용앱_승인리스트() = default;

void frmVlm관리자용앱_승인리스트::Func_ReadSkin()
{
    skinBackground(this, QStringLiteral("\\0416a.gif"));
    picWait->readSkin();
    picShadow->setGeometry(0, 0, width(), height());
    picShadow->hide();

    static constexpr GridColumn columns[] = {{"NO", 35},         {"AN", 35, 4},   {"이름", 150, 4},
                                             {"휴대번호", 150, 4}, {"사용", 70, 4}, {"수정", 70, 4}};
    setUpListGrid(*SPR, columns);
    // Hidden from the user, but still filled and read: SPR_Click takes the request number from it.
    SPR->setColHidden(Col_AN, true);
}

void frmVlm관리자용앱_승인리스트::Form_Activate()
{
    // Later activations, such as the return from a message box, do not load the list again.
    if (!takeFirstActivation())
        return;
    Load_관리자용앱_현황();
}

void frmVlm관리자용앱_승인리스트::Load_관리자용앱_현황()
{
    SPR->setRedraw(false);
    // Turns drawing back on at every way out, the early return and an exception included.
    auto redrawAgain = qScopeGuard([this] { SPR->setRedraw(true); });
    try {
        // No row stays from an earlier load: each one opens the dialog that saves its values.
        SPR->setMaxRows(0);
        Loaded<QVector<StaffRequest>> loaded;
        {
            WaitShown wait(picWait);
            loaded = loadStaffRequests(m_session.login());
        }
        // Only a failed load stops here. A load that succeeds with no requests goes on and leaves
        // the grid without rows.
        if (!loaded) {
            SPR->setRedraw(true); // drawn empty before the message stands over it
            MsgBox::show(kLoadFailed);
            return;
        }
        const QVector<StaffRequest>& requests = *loaded;
        SPR->setMaxRows(int(requests.size()));
        for (int i = 0; i < int(requests.size()); ++i) {
            const StaffRequest& request = requests[i];
            // Data rows count from 1: three requests fill rows 1 to 3.
            const int row = i + 1;
            SPR->setText(0, row, QString::number(row));
            SPR->setText(Col_AN, row, request.num);
            SPR->setText(Col_이름, row, request.name);
            SPR->setText(Col_휴대번호, row, request.phone);
            // This text is also what the dialog receives as the state and compares with "승인" to
            // preselect its choice, so a change of wording affects both.
            SPR->setText(Col_사용, row, approvalStateText(request.yn));
            SPR->setText(Col_수정, row, QStringLiteral("→"));
        }
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Load_관리자용앱_현황"), 0, error);
    }
}

void frmVlm관리자용앱_승인리스트::SPR_Click(int col, int row)
{
    try {
        // Leaves out row 0 and column 0, which hold no request values.
        if (row < 1 || row > SPR->maxRows() || col < 1 || col > SPR->maxCols())
            return;
        if (col != Col_수정)
            return;
        frmVlm관리자용앱_승인 dialog(m_session, this);
        dialog.setRequest(SPR->text(Col_AN, row), SPR->text(Col_이름, row), SPR->text(Col_휴대번호, row),
                          SPR->text(Col_사용, row));
        // The shadow covers the whole window while the dialog is up and is hidden once
        // runWorkingWindow returns.
        picShadow->show();
        picShadow->raise();
        CopyForegroundWindow(picShadow, QColor(100, 100, 100), 0, 0);
        // Must precede the run, so that the dialog's Form_Activate takes this activation as the
        // first and shows the values set above.
        dialog.armFirstActivation();
        runWorkingWindow(dialog);
        picShadow->hide();
        // Runs whatever way the dialog was closed, since its result is not looked at; the rows
        // then show what the service holds now.
        Load_관리자용앱_현황();
    } catch (const std::exception& error) {
        MsgLog(QStringLiteral("E)") + kModule + QStringLiteral("->SPR_Click[Erl:=0](Eno:=0)")
               + QString::fromLocal8Bit(error.what()));
    }
}

} // namespace tn
