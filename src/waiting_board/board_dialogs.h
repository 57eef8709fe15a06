#pragma once

// The windows of other folders that the waiting board opens. Whoever creates the board gives
// it the creators (frm웨이팅::setDialogs); a creator builds the window with its inputs already
// set (its first activation armed and the values named below) and hands it to the board, which
// shows it modally and deletes it after it closes. The program wires every creator; one left
// unwired opens nothing.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace tn {
class ShopSession;
}

namespace tn::board {

// What the board hands the entry windows of the shop's waiting settings.
struct PartySizeUse
{
    bool 인원사용 = true; // the shop counts party sizes
    int 인원구분 = 0;     // its party-size mode: 0 total, 1 men/women, 2 adults/children
};

struct BoardDialogs
{
    // frm웨이팅_수정 of the board's session: armed, 대기번호, the party-size use and mode, the
    // caption of lblTitle = title.
    std::function<QDialog*(ShopSession& session, QWidget* parent, const PartySizeUse& party, int 대기번호,
                           const QString& title)>
        createDetail;
    // frm웨이팅_수기등록 of the board's session: armed, the party-size use and mode.
    std::function<QDialog*(ShopSession& session, QWidget* parent, const PartySizeUse& party)> createRegistration;
    // frm통계 shown modally, its first activation armed, with 통계구분.
    std::function<QDialog*(QWidget* parent, const QString& 통계구분)> createStatistics;
    // frm설정_웨이팅, its first activation armed, shown without waiting as a child of the main window and
    // brought to the front.
    std::function<void()> showWaitingSettings;
};

} // namespace tn::board
