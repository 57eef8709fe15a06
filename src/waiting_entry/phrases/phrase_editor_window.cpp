#include "waiting_entry/phrases/phrase_editor_window.h"

#include "foundation/session/shop_session.h"
#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/ui/fitted_names_gui.h"
#include "waiting_entry/entry_look_gui.h"
#include "waiting_entry/phrases/phrases.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace tn {

frmComment::frmComment(ShopSession& session, const QString& category, QWidget* anchor, QWidget* parent)
    : PhraseWindow(session, QStringLiteral("frmComment"), category, QStringLiteral("상용구 관리"),
                   QRect(13, 66, 641, 422), anchor, parent)
{
    const QFont font = panelFont(14.25);
    addButton(1, QStringLiteral("▼"), QRect(380, 10, 100, 40), 14.25);
    addButton(0, QStringLiteral("▲"), QRect(485, 10, 100, 40), 14.25);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(13, 503, 534, 49);
    Text1->setFont(font);
    addButton(2, QStringLiteral("등록하기"), QRect(555, 503, 100, 49), 14.25);

    Frame1 = new QGroupBox(QStringLiteral(" 수정 "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(13, 559, 641, 131);
    Frame1->setFont(font);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
    Label2 = placedLabel(Frame1, QStringLiteral("Label2"), {}, QRect(8, 25, 617, 49),
                         {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
    // The rule names the label: a bare one would also colour its tip, white on pale yellow.
    Label2->setStyleSheet(QStringLiteral("QLabel#Label2 { color: white; }"));
    Label2->setFont(font);
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(8, 75, 523, 49);
    Text2->setFont(font);
    addButton(3, QStringLiteral("수정하기"), QRect(535, 75, 100, 49), 14.25, Frame1);
    // The change area opens with the first choice of a phrase.
    Frame1->setEnabled(false);

    connect(list(), &QListWidget::itemClicked, this, [this] { L1_Click(); });
    connect(list(), &QListWidget::itemDoubleClicked, this, [this] { L1_DblClick(); });
}

void frmComment::firstLoad()
{
    Load_상용구();
    // Without the service's list no change could be sent: none is taken (the failure was said).
    if (!listLoaded())
        shutEditing();
}

frmComment::~frmComment() = default;

void frmComment::shutEditing()
{
    Text1->setEnabled(false);
    Frame1->setEnabled(false);
    for (QPushButton* button : buttons())
        button->setEnabled(false);
}

void frmComment::L1_Click()
{
    const int row = list()->currentRow();
    if (row < 0)
        return;
    Frame1->setEnabled(true);
    setFittedName(Label2, list()->item(row)->text());
    Text2->setText(list()->item(row)->text());
    선택위치 = row;
}

void frmComment::L1_DblClick()
{
    const int row = list()->currentRow();
    if (row < 0 || !MsgBox::askYesNo(QStringLiteral("상용구를 삭제하시겠습니까?")))
        return;
    {
        const QSignalBlocker blocker(list());
        delete list()->takeItem(row);
        list()->setCurrentRow(-1);
        list()->clearSelection();
    }
    clearFields();
    // The remembered place now holds another phrase: a change needs a new choice.
    선택위치 = -1;
    Frame1->setEnabled(false);
}

void frmComment::CMD_Click(int index)
{
    switch (index) {
    case 0:
        moveSelected(true);
        break;
    case 1:
        moveSelected(false);
        break;
    case 2:
        add();
        break;
    case 3:
        change();
        break;
    default:
        break;
    }
}

void frmComment::clearFields()
{
    Text1->clear();
    Text2->clear();
    setFittedName(Label2, QString());
}

namespace {

// A phrase text the editor takes: not empty, and without the list's own tags, which would
// split it when the list is read back. action names the refused action, its particle included.
bool acceptablePhrase(const QString& text, const QString& action)
{
    if (text.isEmpty()) {
        MsgBox::show(QStringLiteral("빈 상용구는 ") + action + QStringLiteral(" 불가능합니다!"));
        return false;
    }
    if (phraseHoldsListTags(text)) {
        MsgBox::show(QStringLiteral("<text>, </text>가 들어간 상용구는 ") + action + QStringLiteral(" 불가능합니다!"));
        return false;
    }
    return true;
}

} // namespace

void frmComment::add()
{
    if (!acceptablePhrase(Text1->text(), QStringLiteral("추가가")))
        return;
    list()->addItem(Text1->text());
    clearFields();
}

void frmComment::change()
{
    if (!acceptablePhrase(Text2->text(), QStringLiteral("수정이")))
        return;
    if (선택위치 < 0 || 선택위치 >= list()->count())
        return;
    list()->item(선택위치)->setText(Text2->text());
    clearFields();
}

void frmComment::moveSelected(bool up)
{
    const int count = list()->count();
    if (count == 0)
        return;
    if (list()->currentRow() < 0 || !list()->currentItem()->isSelected()) {
        list()->setCurrentRow(0);
        L1_Click();
    }
    const int row = list()->currentRow();
    const int target = up ? row - 1 : row + 1;
    if (target < 0 || target >= count)
        return;
    QListWidgetItem* item = list()->takeItem(row);
    list()->insertItem(target, item);
    list()->setCurrentRow(target);
    L1_Click();
}

bool frmComment::Save_상용구()
{
    // Only a list that came back goes back, and only when the user changed it: a list that did
    // not load says nothing of the category, and an unchanged one would only write over what
    // another counter saved meanwhile.
    if (!listLoaded() || m_listChanged || phrases() == loadedPhrases())
        return true;
    // The whole list goes back: read again just before, it must still be the one the edit began
    // from. An empty list that was really a fault, or another counter's save meanwhile, would
    // otherwise be written over.
    const Loaded<QStringList> held = loadPhrases(session().login(), category());
    // A save whose answer was lost may have been taken: the service holds the edit already.
    if (held == phrases())
        return true;
    if (held != loadedPhrases()) {
        m_listChanged = true;
        shutEditing();
        MsgBox::show(QStringLiteral("상용구 목록이 바뀌었습니다. 다시 열어주세요."));
        return false;
    }
    switch (savePhrases(session().login(), category(), phrases())) {
    case WriteOutcome::Done:
        return true;
    case WriteOutcome::Refused:
        MsgBox::show(QStringLiteral("상용구를 저장하지 못했습니다. 잠시 후 다시 이용해주세요."));
        return false;
    case WriteOutcome::Unknown:
        break;
    }
    // Read again: a list that holds the edit was saved, and the window closes; otherwise it
    // stays open with the edit, which the next close sends once the list is still the one the
    // edit began from.
    MsgBox::show(writeUnknownMessage());
    return loadPhrases(session().login(), category()) == phrases();
}

void frmComment::done(int result)
{
    if (!m_saved) {
        try {
            // The list lives only in this window: a save that failed keeps it open, and the
            // next close tries again.
            if (!Save_상용구())
                return;
        } catch (const std::exception& error) {
            logException(logName(), QStringLiteral("Save_상용구"), 0, error);
        }
        m_saved = true;
    }
    PhraseWindow::done(result);
}

} // namespace tn
