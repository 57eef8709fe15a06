/*
 * Shows one staff request, lets its name be corrected, and posts an approval or refusal. The
 * opener's values pass through setRequest into plain strings, and Form_Activate copies them into
 * the widgets at the first activation. A click on the apply button runs CMD_Click, which calls
 * Save_승인 and reads the result back from 저장완료: true closes the dialog with accept(), false keeps
 * it open with the input as it was.
 */
#include "waiting_settings/approvals/approval_dialog.h"

#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_settings/approvals/staff_approvals.h"
#include "waiting_settings/settings_look_gui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tn {

using namespace settings;

namespace {
const QString kModule = QStringLiteral("frmVlm관리자용앱_승인");
}

frmVlm관리자용앱_승인::frmVlm관리자용앱_승인(ShopSession& session, QWidget* parent)
    : RoundedDialog(kModule, {400, 340}, parent)
    , m_session(session)
{
    MsgLog(QStringLiteral("  [") + kModule + QStringLiteral("→Form_Load] Enter"));
    setWindowTitle(QStringLiteral("Wating 승인/거부"));
    try {
        skinBackground(this, QStringLiteral("\\0409a.gif"));
        const QFont plain(QStringLiteral("나눔고딕"), 11);
        makeTitle(QStringLiteral("Wating 승인/거부"), {20, 15, 300, 36}, 14);
        makeCloseLabel();

        const QString labels[] = {QStringLiteral("휴대번호"), QStringLiteral("이  름"), QStringLiteral("승  인")};
        for (int i = 0; i < 3; ++i) {
            // Rows are 55 apart, so the labels sit at y 80, 135 and 190, the same tops as the
            // phone, name and radio widgets below.
            QLabel* label = plainLabel(this, labels[i], {25, 80 + i * 55, 80, 36}, kLabelLeft);
            label->setObjectName(QStringLiteral("lblLabel_%1").arg(i));
            label->setFont(plain);
        }
        lbl휴대번호 = plainLabel(this, QStringLiteral("휴대번호"), {115, 80, 250, 36}, kLabelLeft);
        lbl휴대번호->setObjectName(QStringLiteral("lbl휴대번호"));
        lbl휴대번호->setFont(plain);
        txt이름 = new QLineEdit(this);
        txt이름->setObjectName(QStringLiteral("txt이름"));
        txt이름->setGeometry(115, 135, 250, 36);
        txt이름->setFont(plain);
        opt승인 = new QRadioButton(QStringLiteral("승인"), this);
        opt승인->setObjectName(QStringLiteral("opt승인"));
        opt승인->setGeometry(115, 190, 100, 36);
        opt승인->setFont(plain);
        opt거부 = new QRadioButton(QStringLiteral("거부"), this);
        opt거부->setObjectName(QStringLiteral("opt거부"));
        opt거부->setGeometry(225, 190, 100, 36);
        opt거부->setFont(plain);
        // Refusal is the starting choice. Form_Activate moves it to 승인 only when the request's
        // state is exactly that text; any other state, empty included, selects 거부.
        opt거부->setChecked(true);

        CMD0 = panelButton(this, QStringLiteral("CMD_0"), QStringLiteral("적  용"), {25, 260, 350, 50},
                           {.font = panelFont()});
        connect(CMD0, &QPushButton::clicked, this, [this] { CMD_Click(0); });
        picWait = makeWaitPicture(this);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
}

frmVlm관리자용앱_승인::~frmVlm관리자용앱_승인() = default;

void frmVlm관리자용앱_승인::setRequest(const QString& number, const QString& name, const QString& phone,
                                  const QString& state)
{
    // Only stored here; the widgets change in Form_Activate, so this must run before the dialog's
    // first activation.
    요청번호 = number;
    이름 = name;
    휴대번호 = phone;
    상태 = state;
}

void frmVlm관리자용앱_승인::Form_Activate()
{
    // Filling the fields again on a later activation, say after a message box closes, would
    // overwrite a name being corrected.
    if (!takeFirstActivation())
        return;
    lbl휴대번호->setText(휴대번호);
    txt이름->setText(이름);
    (상태 == QStringLiteral("승인") ? opt승인 : opt거부)->setChecked(true);
    txt이름->setFocus();
}

void frmVlm관리자용앱_승인::CMD_Click(int index)
{
    if (index != 0)
        return;
    if (!CMD0->isEnabled()) {
        MsgLog(kModule + QStringLiteral("→CMD_Click Disabled ... Quit"));
        return;
    }
    try {
        // Cleared first so that accept() depends on this run alone: an empty name or a "no" to the
        // question returns early and leaves it false.
        저장완료 = false;
        Save_승인();
        if (저장완료) {
            accept();
        }
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("CMD_Click"), 0, error);
    }
}

void frmVlm관리자용앱_승인::Save_승인()
{
    // The service stores the name as sent: an empty one would wipe the staff member's name.
    if (txt이름->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("이름을 입력해주세요."));
        txt이름->setFocus();
        return;
    }
    if (!MsgBox::askYesNo(QStringLiteral("해당내용을 저장하시겠습니까?")))
        return;
    const bool approve = opt승인->isChecked();
    // Declared outside the block below, which ends the wait picture's scope before the switch puts
    // up a message.
    ApprovalOutcome outcome = ApprovalOutcome::Failed;
    {
        WaitShown wait(picWait);
        // The name goes out as typed; trimming serves only the empty check above.
        outcome = postApproval(m_session.login(), txt이름->text(), approve, 요청번호);
    }
    switch (outcome) {
    case ApprovalOutcome::Applied:
        MsgBox::show(QStringLiteral("적용완료!"));
        저장완료 = true;
        break;
    // Closes as well: 저장완료 means that the dialog is done, not that the approval was stored.
    case ApprovalOutcome::OverLimit:
        MsgBox::show(QStringLiteral("허용된 사용자수를 초과하였습니다!"));
        저장완료 = true;
        break;
    // The flag stays false, so the dialog remains open for another try.
    case ApprovalOutcome::Failed:
        MsgBox::show(QStringLiteral("실패!"));
        break;
    case ApprovalOutcome::Unknown:
        // Closed as after a save: the list behind is read again.
        MsgBox::show(writeUnknownMessage());
        저장완료 = true;
        break;
    }
}

} // namespace tn
