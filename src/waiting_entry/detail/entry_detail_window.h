#pragma once

// frm웨이팅_수정: one waiting party of the board, its state, times, guest, party size, seating
// wish, seat and pre-order, and the state actions on it (entry_actions_window.cpp). The board
// creates a fresh window for each opening (first-activation flag and wait number set), shows
// it modally and deletes it afterwards; nothing of an earlier opening is reused.
//
// The window is 975 x 670 pixels. The six text buttons of the state actions lie below its lower
// edge, where they were always placed; the staff use the six picture buttons.

#include "waiting_entry/detail/entry_actions.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tn {

class FirstPaintGate;
class Grid;
class ServiceWorker;
class ShopSession;
class WaitPicture;

class frm웨이팅_수정 : public QDialog
{
public:
    // The entry of the session's shop; the edit window and the pickers it opens get the session.
    explicit frm웨이팅_수정(ShopSession& session, QWidget* parent = nullptr);
    ~frm웨이팅_수정() override;

    // --- set by the opener ---------------------------------------------------------------------
    // The title until the entry has loaded (the board writes the guest's name).
    void setTitleText(const QString& title);
    // The opener's inputs, set before the window is shown: the first activation loads the entry;
    // the board's party-size use (the shop counts party sizes) and person-count mode, which the
    // edit window is handed.
    void armFirstActivation() { 첫활성화 = true; }
    void setWaitingNumber(int number) { 대기번호 = number; }
    void setPartySizeUse(bool used) { 인원사용 = used; }
    void setPersonCountMode(int mode) { 인원구분 = mode; }

    // --- procedures ---------------------------------------------------------------------------
    void Form_Activate();
    void Load_웨이팅데이터();
    void lblTerminate_Click();
    void chk고객호출시_입장완료_Click();
    void chk상태변경시_창닫기_Click();

    // The state actions (entry_actions_window.cpp).
    void CMD_Click(int index);
    void CMD2_Click(int index);
    void CMD_계산완료();
    void CMD_대기취소();
    void CMD_노쇼();
    void CMD_안내();
    void CMD_호출(bool silent);
    void CMD_입장(bool callFirst);
    void CMD_수정();
    void CMD_상용구();
    void CMD_상용구2();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildUi();
    void runAction(int action);
    void buildOrderGrid();
    void placeSeatMode();
    void showWait(bool shown);
    // What a load of the entry gave, shown; without the entry the state actions shut.
    void showEntry(const Loaded<QString>& loaded);
    // After a change: the entry read again on the window's worker, the window taking its
    // presses meanwhile; shown when it comes (a later reading replaces one on its way).
    void rereadEntry();
    // The state actions are open only while the window shows an entry the last load gave.
    void openStateActions();
    void shadowOn();

    // The common part of a state change: send, then close, confirm and reload, or report.
    WriteOutcome sendChange(EntryAction action, const QString& extra = {});
    void finishChange(WriteOutcome written);
    void cancelOrNoShow(EntryAction action);
    // Opens a phrase picker over the window; the reason it chose goes into Text3.
    void openPicker(bool cancelPicker);

    bool seatMode() const { return WaittingTableYN == QLatin1String("Y"); }

    ShopSession& m_session;
    bool 첫활성화 = false;
    int 대기번호 = 0;
    bool 인원사용 = true;
    int 인원구분 = 0;
    int AutoCancelWait = 0;   // the window's copy of chk상태변경시_창닫기
    QString WaittingTableYN;  // as read at set-up; seat mode is exactly "Y"
    bool m_entryShown = false; // the last load came back with the entry

    QLabel* lblTitle = nullptr;
    QLabel* lblTerminate = nullptr;
    QFrame* ctFrame1 = nullptr;
    QFrame* ctFrame2 = nullptr;
    QFrame* ctFrame3 = nullptr;
    QFrame* ctFrame4 = nullptr;
    QFrame* ctFrame5 = nullptr;
    QFrame* ctFrame6 = nullptr;
    QFrame* frLayer = nullptr;
    QFrame* fr인원 = nullptr;
    QFrame* fr좌석 = nullptr;
    QFrame* fr계산완료 = nullptr;
    QCheckBox* chk고객호출시_입장완료 = nullptr;
    QCheckBox* chk상태변경시_창닫기 = nullptr;
    QLabel* lb현재상태 = nullptr;
    QLabel* lb주문시간 = nullptr;
    QLabel* lb지난시간 = nullptr;
    QLabel* lb인원 = nullptr;
    QLabel* lb합석 = nullptr;
    QLabel* lb이름 = nullptr;
    QLabel* lb휴대폰 = nullptr;
    QLabel* lbl좌석 = nullptr;
    QLineEdit* txt좌석 = nullptr;
    QLabel* lb합계금액 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    std::array<QRadioButton*, 2> opt현금카드{};
    std::array<QPushButton*, 8> CMD{};
    std::array<QPushButton*, 6> CMD2{};
    Grid* SPR = nullptr;
    WaitPicture* picWait = nullptr;
    FirstPaintGate* m_firstPaint = nullptr;
    ServiceWorker* m_reader = nullptr;
    QLabel* picShadow = nullptr;
};

} // namespace tn
