#pragma once

#include "foundation/ui/main_window_state.h"
#include "shell/main_window/main_window_logic.h"
#include "waiting_board/history/history_preparation.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;

namespace tn {

class ServiceWorker;
class ShopSession;
class WaitPicture;

// The program's one main window: a frameless 1024 x 768 MDI parent with the top buttons that
// open the working pages, the current-work label, store name, version, message counts, clock,
// the refresh and alarm switches, and the click labels of the bottom row.
class frmMainMDI : public QMainWindow, public MainWindowState
{
public:
    explicit frmMainMDI(QWidget* parent = nullptr);
    ~frmMainMDI() override;

    // Set by the login before it shows the window: the next activation is the first.
    void armFirstActivation() { 첫활성화 = true; }

    // Shows the login window again (a login again, its first activation armed, modal) and returns
    // the session of the shop it signed in, or none when it closed without a login.
    void setLoginHook(std::function<std::unique_ptr<ShopSession>()> hook);
    // Takes the session of a successful login; the logout destroys it.
    void startSession(std::unique_ptr<ShopSession> session);
    // The signed-in shop; null while nobody is signed in.
    ShopSession* session() const { return m_session.get(); }
    // Ends the program (QCoreApplication::exit unless a test observes it).
    void setQuitHook(std::function<void()> hook);
    // The preparation of the local history that Start_Timer runs (the real rebuild unless a
    // test sets another).
    void setHistoryPreparation(HistoryPreparation::Work preparation);

    // What the login shows on this window after a successful sign-in.
    void showLoggedIn();
    void showLoggedOut();
    void refreshLabels();
    void showMessagePoints(qint64 points);
    // The counts of no known points: after a logout, and until the first points came.
    void clearMessagePoints();
    // The same parts as the login hands them over: a caption and its colour, three count texts.
    void setLogoutLabel(const QString& caption, const QColor& colour);
    void setMessageCountLabels(const std::array<QString, 3>& texts, const QColor& colour);

    // Event handlers, public so the login and tests can run them as the window does.
    void MDIForm_Activate();
    void TopCMD_Click(int index);
    void Func_TopButtonSelect(int index);
    bool Func_ReadSkin();
    void Func_FormDrag();
    void Loop_Timer_Timer();
    // A refresh of the message points is on its way; a tick meanwhile is dropped.
    bool refreshingPoints() const;
    void TimerClock_Timer();
    void Start_Timer_Timer();
    void historyPrepared(const HistoryResult& result);
    void openPreparedStatistics();
    void cmdRefresh_Click();
    void cmdAlarm_Click();
    void lbl로그아웃_Click();
    void lbl다운로드_Click();
    void lbl문자내역_Click();
    void lblAS_Click();
    void lblMinimize_Click();
    void lblTerminate_Click();
    void mnuOpen_Click();
    void mnuExit_Click();
    // The session manager asks before the session ends: a close soon after ends the program.
    void sessionEndRequested();

    // MainWindowState
    QWidget* window() override { return this; }
    bool refreshOn() const override;
    bool alarmOn() const override;
    QString currentWork() const override;
    void setCurrentWork(const QString& text) override;
    void setTopInfo(int index, const QString& text, const QColor& colour, int style) override;
    QPixmap imgBtn3(int position) const override;
    QPixmap imgGlobal(int position) const override;
    void openWorkPage(WorkPage page, PageShow how) override;
    QRect endControlsArea() const override;
    void prepareHistoryAgain() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void MDIForm_Load();
    void placeWindow();
    QLabel* clickLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
    void onClickLabel(QObject* label);
    void showMdiPage(WorkPage page);
    void showWorkOfFrontPage();
    void holdFocusInPage(QMdiSubWindow* sub);
    void showModalPage(WorkPage page);
    // The modal road of button 5 and the message history: dimmed, captioned, restored after, with
    // the top button of the restored caption lit again, or else litBefore (-1: none).
    void showModalOverDimmedWindow(WorkPage page, const QString& work, int litBefore);
    // The top button shown selected; -1 when none is.
    int litTopButton() const;
    void closeAllPages();
    // The steps of a logout once no press is on its way any more.
    void finishLogout();
    bool ensureLoggedIn();
    // The signed-in shop's name; "" while nobody is.
    QString storeName() const;
    bool runLogin();
    void setSwitch(QLabel* label, bool on);
    void showAlarmFrame();
    void endProgram();
    // Asks a running preparation to stop; the program is ending, so no box waits for this thread.
    void stopPreparationForEnd();
    // What the working pages do on their own threads (the board's loads, the catalogue's
    // picture fetch, a visit search) stops.
    void stopPageWork();
    void endPreparationLook();

    QWidget* m_bg = nullptr;
    QWidget* m_topBar = nullptr;
    QWidget* m_picture1 = nullptr;
    QMdiArea* m_mdi = nullptr;
    std::array<QPushButton*, 6> m_topCMD {};
    std::array<QLabel*, 1> m_topInfo {};
    std::array<QLabel*, 3> m_lbl남은문자 {};
    QLabel* m_lbl현재작업 = nullptr;
    QString m_lbl현재작업Tag;
    QLabel* m_lbl상호 = nullptr;
    QLabel* m_lbl버전 = nullptr;
    QLabel* m_lblClock = nullptr;
    QLabel* m_cmdRefresh = nullptr;
    QLabel* m_cmdAlarm = nullptr;
    QLabel* m_lbl로그아웃 = nullptr;
    QList<QLabel*> m_clickLabels;
    QMenu* m_mnuFile = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QTimer* m_loopTimer = nullptr;
    QTimer* m_timerClock = nullptr;
    QTimer* m_startTimer = nullptr;
    QTimer* m_alarmAnimation = nullptr;
    int m_alarmFrame = 0;

    QList<QPixmap> m_imgBtn;
    QList<QPixmap> m_imgBtn3;
    QList<QPixmap> m_imgGlobal;

    std::map<WorkPage, QPointer<QWidget>> m_pages;
    HistoryPreparation* m_preparation = nullptr;
    // The message points are fetched on the worker's thread, one refresh at a time.
    std::shared_ptr<MessagePointsRefresh> m_points = std::make_shared<MessagePointsRefresh>();
    ServiceWorker* m_pointsWorker = nullptr;
    int m_statisticsBoxesUp = 0;
    bool m_statisticsPending = false;
    WaitPicture* m_picWait = nullptr;
    bool m_ending = false;
    bool 첫활성화 = false;
    bool m_sessionEnding = false;
    QTimer* m_sessionEndGrace = nullptr;

    // The history on disk as its last preparation left it: the shop it was prepared for and that
    // shop's counts. It is that shop's alone: signed in again after a logout, the shop opens its
    // statistics on it at once; any other shop is asked and prepares its own.
    struct PreparedHistory
    {
        QString shopNumber;
        HistoryCounts counts;
    };
    std::optional<PreparedHistory> m_preparedHistory;
    // The shop the preparation on its way was started for.
    QString m_preparingFor;

    // Destroyed after the pages that were handed it (the logout closes them first).
    std::unique_ptr<ShopSession> m_session;
    std::function<std::unique_ptr<ShopSession>()> m_loginHook;
    std::function<void()> m_quitHook;
};

} // namespace tn
