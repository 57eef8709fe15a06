// The state actions of the entry detail window: the two button arrays and what they do.
#include "waiting_entry/detail/entry_detail_window.h"

#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/session/shop_session.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/list_changed_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "waiting_entry/phrases/phrase_picker_window.h"
#include "waiting_entry/registration_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QScopeGuard>

namespace tn {

namespace {

const QString kWindowName = QStringLiteral("frm웨이팅_수정");
const QString kFailed = QStringLiteral("처리 실패!\r\n잠시 후 다시 이용해주세요.");


// Runs one action of a button array: logged, ignored while the button is disabled, the button
// disabled while it runs (its questions and dialogs included) and enabled again afterwards.
template <typename Action>
void runButton(const QString& array, int index, QPushButton* button, Action action)
{
    MsgLog(array + QStringLiteral("_Click Start ") + array + QStringLiteral("(%1).Enabled := ").arg(index)
           + trueFalse(button->isEnabled()));
    if (!button->isEnabled())
        return;
    button->setEnabled(false);
    MsgLog(array + QStringLiteral("_Click NextStep"));
    try {
        action();
    } catch (const std::exception& error) {
        logException(kWindowName, array + QStringLiteral("_Click"), 0, error);
    }
    button->setEnabled(true);
}

} // namespace

namespace {

// What a button of either array does; the call button completes the entry first when the
// option "고객 호출시 입장완료" is ticked.
enum class ButtonAction
{
    계산완료,
    수정,
    상용구,
    대기취소,
    노쇼,
    안내,
    호출버튼,
    입장,
};

const ButtonAction kCmdActions[8] = {ButtonAction::계산완료, ButtonAction::수정, ButtonAction::상용구,
                                     ButtonAction::대기취소, ButtonAction::노쇼, ButtonAction::안내,
                                     ButtonAction::호출버튼, ButtonAction::입장};
const ButtonAction kCmd2Actions[6] = {ButtonAction::안내,     ButtonAction::호출버튼, ButtonAction::입장,
                                      ButtonAction::대기취소, ButtonAction::노쇼,     ButtonAction::계산완료};

} // namespace

void frm웨이팅_수정::CMD_Click(int index)
{
    if (index < 0 || index >= int(CMD.size()))
        return;
    runButton(QStringLiteral("CMD"), index, CMD[size_t(index)], [this, index] { runAction(int(kCmdActions[index])); });
    // A reload that failed inside the action keeps the state actions shut, the pressed one too.
    openStateActions();
}

void frm웨이팅_수정::CMD2_Click(int index)
{
    if (index < 0 || index >= int(CMD2.size()))
        return;
    runButton(QStringLiteral("CMD2"), index, CMD2[size_t(index)], [this, index] { runAction(int(kCmd2Actions[index])); });
    openStateActions();
}

void frm웨이팅_수정::runAction(int action)
{
    switch (ButtonAction(action)) {
    case ButtonAction::계산완료:
        CMD_계산완료();
        break;
    case ButtonAction::수정:
        CMD_수정();
        break;
    case ButtonAction::상용구:
        CMD_상용구();
        break;
    case ButtonAction::대기취소:
        CMD_대기취소();
        break;
    case ButtonAction::노쇼:
        CMD_노쇼();
        break;
    case ButtonAction::안내:
        CMD_안내();
        break;
    case ButtonAction::호출버튼:
        if (chk고객호출시_입장완료->isChecked())
            CMD_입장(true);
        else
            CMD_호출(false);
        break;
    case ButtonAction::입장:
        CMD_입장(false);
        break;
    }
}

WriteOutcome frm웨이팅_수정::sendChange(EntryAction action, const QString& extra)
{
    EntryChange change;
    change.action = action;
    change.waitNumber = 대기번호;
    change.extra = extra;
    change.seatMode = seatMode();
    showWait(true);
    auto hideWait = qScopeGuard([this] { showWait(false); });
    return postEntryChange(m_session.login(), change);
}

void frm웨이팅_수정::finishChange(WriteOutcome written)
{
    if (written == WriteOutcome::Refused) {
        MsgBox::show(kFailed);
        return;
    }
    // The board reads its list again at once and the entry is read again beside it, while the
    // boxes are up: both show the change (or, unknown, whether it was made) one answer after it.
    tellWaitingListChanged(this);
    if (AutoCancelWait == 0)
        rereadEntry();
    if (written == WriteOutcome::Unknown)
        MsgBox::show(writeUnknownMessage());
    if (AutoCancelWait != 0) {
        accept();
        return;
    }
    if (written == WriteOutcome::Done)
        MsgBox::show(QStringLiteral("처리되었습니다."));
}

void frm웨이팅_수정::CMD_계산완료()
{
    if (!MsgBox::askYesNo(QStringLiteral("계산완료 처리하시겠습니까?")))
        return;
    finishChange(sendChange(EntryAction::계산완료,
                            opt현금카드[0]->isChecked() ? QStringLiteral("현금") : QStringLiteral("카드")));
}

void frm웨이팅_수정::cancelOrNoShow(EntryAction action)
{
    const bool cancel = action == EntryAction::대기취소;
    if (!MsgBox::askYesNo(cancel ? QStringLiteral("웨이팅을 취소하시겠습니까?")
                                 : QStringLiteral("주문건을 노쇼 처리하시겠습니까?")))
        return;
    // Closing the picker without a choice still sends the change, with an empty reason.
    if (Text3->toPlainText().isEmpty())
        openPicker(cancel);
    const QString reason = Text3->toPlainText();
    const WriteOutcome written = sendChange(action, reason);
    writeReasonMemory(reason);
    finishChange(written);
}

void frm웨이팅_수정::CMD_대기취소()
{
    cancelOrNoShow(EntryAction::대기취소);
}

void frm웨이팅_수정::CMD_노쇼()
{
    cancelOrNoShow(EntryAction::노쇼);
}

void frm웨이팅_수정::CMD_안내()
{
    finishChange(sendChange(EntryAction::안내));
}

void frm웨이팅_수정::CMD_호출(bool silent)
{
    const WriteOutcome written = sendChange(EntryAction::호출);
    if (!silent)
        finishChange(written);
    else if (written == WriteOutcome::Refused)
        MsgBox::show(QStringLiteral("호출에 실패했습니다!"));
    else if (written == WriteOutcome::Unknown)
        MsgBox::show(writeUnknownMessage());
}

void frm웨이팅_수정::CMD_입장(bool callFirst)
{
    if (seatMode() && txt좌석->text().isEmpty()) {
        MsgBox::show(QStringLiteral("좌석을 입력하세요."));
        return;
    }
    if (AutoCancelWait == 0 && !MsgBox::askYesNo(QStringLiteral("호출 메세지를 전송하고, 입장완료 처리 하시겠습니까?")))
        return;
    if (callFirst)
        CMD_호출(true);
    const WriteOutcome written = sendChange(EntryAction::입장, seatMode() ? txt좌석->text() : QString());
    finishChange(written);
    // The seat is given: the box and the label beside it empty together for the next one.
    if (written == WriteOutcome::Done && seatMode() && AutoCancelWait == 0) {
        txt좌석->clear();
        lbl좌석->clear();
    }
}

void frm웨이팅_수정::shadowOn()
{
    picShadow->show();
    picShadow->raise();
    CopyForegroundWindow(picShadow, QColor(), 0, 0);
}

void frm웨이팅_수정::CMD_수정()
{
    shadowOn();
    auto shadowOff = qScopeGuard([this] { picShadow->hide(); });
    {
        frm웨이팅_수정A edit(m_session, this);
        edit.armFirstActivation();
        edit.setWaitingNumber(대기번호);
        edit.setPersonCountMode(인원구분);
        edit.setPartySizeUse(인원사용);
        edit.setTitleText(lb이름->text());
        runWorkingWindow(edit);
    }
    // Read again whether or not the entry was changed; the edit window told the board of a save.
    rereadEntry();
}

void frm웨이팅_수정::openPicker(bool cancelPicker)
{
    shadowOn();
    auto shadowOff = qScopeGuard([this] { picShadow->hide(); });
    const QString category = QStringLiteral("웨이팅");
    std::unique_ptr<PhrasePickerWindow> picker;
    if (cancelPicker)
        picker = std::make_unique<frmCommentLoading2>(m_session, category, this, this);
    else
        picker = std::make_unique<frmCommentLoading>(m_session, category, this, this);
    picker->setWindowTitle(QStringLiteral("상용구 (웨이팅)"));
    runWorkingWindow(*picker);
    if (picker->chosenReason())
        Text3->setPlainText(*picker->chosenReason());
}

void frm웨이팅_수정::CMD_상용구()
{
    openPicker(false);
}

void frm웨이팅_수정::CMD_상용구2()
{
    openPicker(true);
}

} // namespace tn
