#pragma once

// The empty dialog the board opens for a window that is not wired in (see board_dialogs.h):
// it carries the public values that window would receive, so the board's sequences around it
// behave as with the real one.

#include <QDialog>

class QLabel;

namespace tn::board {

class BoardDialogStandIn : public QDialog
{
public:
    BoardDialogStandIn(const QString& windowName, QWidget* parent);

    bool 첫활성화 = false;
    int 대기번호 = 0;
    int 인원구분 = 0;
    QString 통계구분;
    QLabel* lblTitle = nullptr;
};

} // namespace tn::board
