#pragma once

#include "waiting_entry/phrases/phrase_window.h"

class QGroupBox;
class QLineEdit;

namespace tn {

// frmComment: the shop's phrases of one category, kept in the window's list while it is open
// (add, change, delete, move up and down) and sent as a whole when it closes, whichever way,
// once the list came back and the user changed it. It stays open while the service has not
// taken a changed list. A list the service no longer holds as it was read is not written over:
// the editor says so and shows the edit, and its next close sends nothing.
class frmComment : public PhraseWindow
{
public:
    frmComment(ShopSession& session, const QString& category, QWidget* anchor, QWidget* parent = nullptr);
    ~frmComment() override;

    void CMD_Click(int index) override;
    void L1_Click();
    void L1_DblClick();
    // False when nothing was saved of a changed list: the service did not confirm the save, or
    // its list is no longer the one the edit began from (the message has been shown).
    bool Save_상용구();

    // Runs Save_상용구 on every way of closing; the window closes once it has saved.
    void done(int result) override;

protected:
    void firstLoad() override;

private:
    void add();
    void change();
    void moveSelected(bool up);
    void clearFields();
    // No change is taken any more: the list shown is no longer the service's to edit.
    void shutEditing();

    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;

    // The list position "수정하기" writes to; -1 while no phrase is chosen.
    int 선택위치 = -1;
    bool m_saved = false;
    // The service's list was no longer the one the edit began from: nothing is sent, and the
    // next close closes.
    bool m_listChanged = false;
};

} // namespace tn
