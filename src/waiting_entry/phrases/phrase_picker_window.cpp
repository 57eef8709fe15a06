/*
 * Lets the user choose a canned phrase, or an empty reason in the cancel variant, and keeps the
 * result for the opener to read once the window has closed. The base window loads the list and
 * routes button presses to CMD_Click by index; a choice sets m_chosenReason and then accepts. The
 * editor can be run on top, after which the list is loaded again. Closing without a choice leaves
 * the reason unset.
 */
#include "waiting_entry/phrases/phrase_picker_window.h"

#include "foundation/message_box.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/working_window_gui.h"
#include "waiting_entry/phrases/phrase_editor_window.h"

#include <QListWidget>
#include <QPushButton>

namespace tn {

namespace {
QRect listArea(PhrasePickerWindow::Kind kind)
{
    // The list ends 10 pixels above the buttons of its kind: 68 + 562 = 630 against 640, and 68 +
    // 547 = 615 against 625.
    return QRect(13, 68, 645, kind == PhrasePickerWindow::Kind::Pick ? 562 : 547);
}
} // namespace

PhrasePickerWindow::PhrasePickerWindow(ShopSession& session, Kind kind, const QString& category, QWidget* anchor,
                                       QWidget* parent)
    : PhraseWindow(session, kind == Kind::Pick ? QStringLiteral("frmCommentLoading") : QStringLiteral("frmCommentLoading2"),
                   category, QStringLiteral("상용구 선택"), listArea(kind), anchor, parent)
    , m_kind(kind)
{
    if (kind == Kind::Pick) {
        addButton(0, QStringLiteral("상용구 관리"), QRect(13, 640, 165, 55), 18);
        addButton(1, QStringLiteral("선  택"), QRect(198, 640, 460, 55), 18);
    } else {
        addButton(0, QStringLiteral("상용구 관리"), QRect(13, 625, 135, 70), 18);
        addButton(2, QStringLiteral("취소완료\n( 메세지전송 X )"), QRect(158, 625, 245, 70), 18);
        addButton(1, QStringLiteral("취소완료\n( 메세지전송 O )"), QRect(413, 625, 245, 70), 18);
    }
    connect(list(), &QListWidget::itemDoubleClicked, this, [this] { L1_DblClick(); });
}

void PhrasePickerWindow::firstLoad()
{
    Load_상용구();
    selectFirst();
}

PhrasePickerWindow::~PhrasePickerWindow() = default;

void PhrasePickerWindow::selectFirst()
{
    if (list()->count() > 0)
        list()->setCurrentRow(0);
}

void PhrasePickerWindow::CMD_Click(int index)
{
    switch (index) {
    case 0:
        openEditor();
        break;
    case 1:
        takeSelected();
        break;
    case 2:
        if (m_kind == Kind::Cancel) {
            // An empty string still sets the optional, so the opener can tell this choice from a
            // picker closed without one.
            m_chosenReason = QString();
            accept();
        }
        break;
    default:
        break;
    }
}

void PhrasePickerWindow::openEditor()
{
    {
        // The editor sends its changes while it closes, so the list is loaded again only after
        // this block has ended; an earlier load would miss them.
        frmComment editor(session(), category(), anchor(), this);
        editor.setWindowTitle(QStringLiteral("상용구 관리 (") + category() + QStringLiteral(")"));
        runWorkingWindow(editor);
    }
    Load_상용구();
    selectFirst();
}

void PhrasePickerWindow::L1_DblClick()
{
    if (MsgBox::askYesNo(QStringLiteral("상용구를 입력하시겠습니까?")))
        takeSelected();
}

void PhrasePickerWindow::takeSelected()
{
    QListWidgetItem* item = list()->currentItem();
    // An item can be current without being selected, so both are checked.
    if (!item || !item->isSelected())
        return;
    m_chosenReason = item->text();
    accept();
}

void openSettingsPhrasePicker(QWidget* owner, ShopSession& session, const QString& category, const QString& caption)
{
    // Without a main window to dim, the owner's top-level window serves as anchor; with no owner
    // either, the anchor stays null and the base window skips its placing step.
    QWidget* anchor = mainWindowToDim();
    if (!anchor && owner)
        anchor = owner->window();
    frmCommentLoading picker(session, category, anchor, owner);
    picker.setWindowTitle(caption);
    runWorkingWindow(picker);
}

} // namespace tn
