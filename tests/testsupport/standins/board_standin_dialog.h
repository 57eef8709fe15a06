#pragma once

// The empty dialog a board under test opens in place of a window of another folder (see
// board_dialogs.h): it carries the values that window would receive, so the board's sequences
// around it behave as with the real one and a test reads what the board handed it.

#include "waiting_board/board_dialogs.h"

#include <QDialog>

class QLabel;

namespace tn::board {

class BoardDialogStandIn : public QDialog
{
public:
    BoardDialogStandIn(const QString& windowName, QWidget* parent);

    // Armed by the opener, as the real window's first activation is; taken as its activation
    // takes it.
    void armFirstActivation() { m_firstActivationArmed = true; }
    bool firstActivationArmed() const { return m_firstActivationArmed; }
    void takeFirstActivation() { m_firstActivationArmed = false; }

    ShopSession* session = nullptr;
    int 대기번호 = 0;
    PartySizeUse party;
    QString 통계구분;
    // The title the board hands the detail window.
    void setTitleText(const QString& title);

private:
    QLabel* lblTitle = nullptr;
    bool m_firstActivationArmed = false;
};

} // namespace tn::board

namespace tn::test {

// The board's creators of the registration, the detail and the statistics as stand-ins with
// the values the real windows receive; the waiting settings stay unwired.
board::BoardDialogs boardStandIns();

} // namespace tn::test
