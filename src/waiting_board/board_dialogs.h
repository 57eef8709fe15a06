#pragma once

// The windows of other folders that the waiting board opens. Whoever creates the board gives
// it the creators (frm웨이팅::setDialogs); a creator builds the window with its public values
// already set (the first-activation flag and the values named below) and hands it to the
// board, which shows it modally and deletes it after it closes. The program wires every
// creator; one left unwired opens nothing.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace tn::board {

struct BoardDialogs
{
    // frm웨이팅_수정: 첫활성화 = true, 대기번호, the caption of lblTitle = title.
    std::function<QDialog*(QWidget* parent, int 대기번호, const QString& title)> createDetail;
    // frm웨이팅_수기등록: 첫활성화 = true, 인원구분.
    std::function<QDialog*(QWidget* parent, int 인원구분)> createRegistration;
    // frm통계 shown modally: 첫활성화 = true, 통계구분.
    std::function<QDialog*(QWidget* parent, const QString& 통계구분)> createStatistics;
    // frm설정_웨이팅: 첫활성화 = true, shown without waiting as a child of the main window and
    // brought to the front.
    std::function<void()> showWaitingSettings;
};

} // namespace tn::board
