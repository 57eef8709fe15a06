#pragma once

// frm웨이팅: the waiting board, the counter's live waiting list as two page grids of ten rows
// over a store grid that holds the whole list. The list is loaded by Load_검색 and paged by
// Load_검색페이지; the board's buttons, filters and grid clicks end in one of them or open a
// dialog (board_dialogs.h) around which the main window is dimmed and the refresh paused.
//
// The window is 1022 x 654 pixels. Several controls lie below that page, where they were
// always placed; they are built there and never seen, and their handlers still work.

#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_loader.h"
#include "waiting_board/state_changes.h"
#include "waiting_board/waiting_store.h"

#include <QWidget>

#include <QDateTime>
#include <QElapsedTimer>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tn {
class Grid;
class ShopSession;
class ServiceWorker;
class WaitPicture;
}

namespace tn::board {

class frm웨이팅 : public QWidget
{
public:
    // The board of the signed-in shop: every request it sends carries the session's login.
    explicit frm웨이팅(ShopSession& session, QWidget* parent = nullptr);
    ~frm웨이팅() override;

    // The opener's input, set before the board is activated: the next Form_Activate loads it.
    void armFirstActivation() { 첫활성화 = true; }

    // --- procedures -------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    bool Func_ReadSkin();
    bool Load_검색(int 대기번호, bool 설정만);
    bool Load_검색페이지();
    void 상태_변경(int kind);
    void 되돌리기();
    void Load_기능상태();
    void Save_OnOff(int index);
    void Set_ViewWaitTypeA();

    // --- event handlers ----------------------------------------------------------------------
    void fr건수_Click(int index);
    void opt기간_Click(int index);
    void chk전체_Click();
    void chk지난건보기_Click();
    void cob페이지_Click();
    void SPR_DrawItem(int index, int col, int row, QPainter& painter, const QRect& rect);
    void SPR_Click(int index, int col, int row);
    std::optional<QString> SPR_TextTipFetch(int index, int col, int row) const;
    void cmd설정_Click();
    void cmd통계_Click();
    void CMD_Click(int index);
    void CMD_MouseDown(int index);
    void CMD_MouseUp(int index);
    void Timer_Refresh_Timer();
    void cmdOnOff_Click(int index);
    void lblOnOff_Click(int index);
    void ViewOnOff_Click();

    // The whole loaded list behind the store grid SPR(2).
    const WaitingStore& store() const { return m_store; }
    // Stops the load on its way (a logout, the end): its transfer is cancelled and its answer
    // never shown.
    void stopLoading();
    // The windows of other folders the board opens; whoever creates the board sets them.
    void setDialogs(BoardDialogs dialogs);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Sequence { GridDetail, Edit, Registration };
    void buildControls();
    void runDialogSequence(Sequence sequence, const QString& title);
    void setButtonLook(int index, bool pressed);

    // The list loading (board_load_window.cpp). A round runs on one of the board's workers, its
    // requests at once; its answers are applied on the window's thread when the last is in.
    bool runLoad(RoundGate::Trigger trigger, bool settingsOnly);
    void startLoad(bool settingsOnly);
    ServiceWorker* idleLoader();
    void applyLoad(const BoardLoadRequest& request, const BoardLoadAnswers& answers);
    // Says in the list's place that no list came for longer than a request may take, until one
    // comes (lblNoAnswer); armed again for the moment that would be.
    void sayWhetherTheListCame();
    // A round's list came (true) or did not.
    void listRoundEnded(quint64 listSent, bool came);
    // A reading of the switches 0 and 1, or of the waiting settings, stamped when it was sent:
    // shown unless a reading sent later is shown already.
    void applySwitches(quint64 sent, const Loaded<std::array<bool, 2>>& switches);
    void applySettings(quint64 sent, const Loaded<QString>& settings);
    // A press that acts on what the first loads read (a switch's state, the party-size mode)
    // and comes before they did reads it itself first.
    void readSwitchesForPress();
    void readSettingsForPress();
    void loadEnded();
    void prepareGridsForView();
    void showCounts(const BoardCounts& counts);
    void moveStoreToGrid();
    void refillPageCombo();
    void restoreTicks();
    // The chosen party, by its entry number, outlives the page grids' rebuild: remembered
    // before, chosen again after, forgotten once the party has left the list.
    void rememberChosenEntry();
    void chooseRememberedEntry();
    void paintSwitches();
    void setBusy(bool busy);

    ShopSession& m_session;
    bool 첫활성화 = false;
    // The page combo is being refilled: its selection shows no page meanwhile.
    bool 로딩중 = false;
    // The shop's waiting settings, as its last reading gave them; the entry windows get the
    // party-size use and mode from the board.
    PartySizeUse m_partySize;
    bool 메뉴사용 = false;
    QString 테이블사용;
    // The list view: the three live lists (true) or the whole period.
    bool ViewWaitType = true;
    // The three reception switches, as the service holds them.
    std::array<bool, 3> OnOff{};
    int 선택대기번호 = 0;
    int m_editGrid = 0; // the page grid clicked last: "수 정" opens its selected row
    QString m_chosenEntry; // the entry number of the chosen row; "" when none
    // Used by the workers' threads, a round on each.
    std::shared_ptr<WaitingListClient> m_listClient = std::make_shared<WaitingListClient>();
    // One a round on its way: a round that starts while all are busy gets a new one.
    std::vector<ServiceWorker*> m_loaders;
    // Read on the window's thread, by the presses that come before the first loads answered.
    WaitingListClient m_pressClient;
    ReadingOrder m_switchReadings;
    ReadingOrder m_settingsReadings;
    // The lists of the rounds: one that comes after a later round's list was shown is not.
    ReadingOrder m_listReadings;
    // The rounds on their way that ask for a list, by their stamp, with the moment each started
    // (m_clock); since when the board has asked for a list that has not come (none: it has its
    // list); when the last list came.
    QElapsedTimer m_clock;
    std::map<quint64, qint64> m_listRoundsOut;
    std::optional<qint64> m_listAskedSince;
    QDateTime m_lastListAt;
    // A first activation asked for the switches: the next round reads them too.
    bool m_switchesWanted = false;
    // The changes the windows the board opened told it of (each started a round).
    int m_changesHeard = 0;
    WaitingStore m_store;
    RoundGate m_rounds;
    CheckedEntries m_checked;
    BoardDialogs m_dialogs;

    // --- controls -----------------------------------------------------------------------------
    std::array<Grid*, 3> SPR{};
    std::array<QFrame*, 3> BD{};
    std::array<QPushButton*, 10> CMD{};
    std::array<QFrame*, 10> SHP{};
    std::array<QFrame*, 3> fr설정{};
    std::array<QPushButton*, 3> cmdOnOff{};
    std::array<QLabel*, 3> lblOnOff{};
    QFrame* ctFrame1 = nullptr;
    QPushButton* ViewOnOff = nullptr;
    QFrame* ctFrame2 = nullptr;
    std::array<QRadioButton*, 4> opt기간{};
    std::array<QFrame*, 4> frLayer{};
    QComboBox* cob페이지 = nullptr;
    QComboBox* cob상태 = nullptr;
    QCheckBox* chk전체 = nullptr;
    std::array<QDateEdit*, 2> 기간{};
    QCheckBox* chk오늘이전_제외 = nullptr;
    QCheckBox* chk지난건보기 = nullptr;
    std::array<QFrame*, 8> fr건수{};
    std::array<QFrame*, 8> fr건수2{};
    std::array<QLabel*, 8> lbl건수2{};
    std::array<QLabel*, 8> lbl건수{};
    QFrame* fr테이블번호 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* cmd설정 = nullptr;
    QLabel* cmd통계 = nullptr;
    // The shared wait picture: the skin's turning picture while a list is on its way.
    WaitPicture* picWait = nullptr;
    QLabel* imgWait = nullptr;
    QLabel* picShadow = nullptr;
    QTimer* Timer_Refresh = nullptr;
    // Over the page grids' heads: that the list shown is an older one, while none comes.
    QLabel* lblNoAnswer = nullptr;
    QTimer* m_noAnswerCheck = nullptr;
};

} // namespace tn::board
