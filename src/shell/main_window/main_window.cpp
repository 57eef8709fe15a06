#include "shell/main_window/main_window.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/guarded_wait.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/process/launcher.h"
#include "foundation/service/service_worker.h"
#include "foundation/service/transfers.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/user_store.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "foundation/working_windows.h"
#include "menu_catalogue/catalogue_window.h"
#include "shell/login.h"
#include "shell/main_window/main_window_pictures_gui.h"
#include "shell/page_factory_gui.h"
#include "statistics/statistics_window.h"
#include "waiting_board/board_window.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_rebuild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

namespace tn {

namespace {

const QString kModule = QStringLiteral("frmMainMDI");
const QString kOn = QStringLiteral("On");
// The key of the logout's own steps among what waits for a press to end.
const char kLogoutSteps = 0;

// Runs its action when the scope ends, whichever way it ends.
template <typename F>
struct OnExit
{
    F action;
    ~OnExit() { action(); }
};
template <typename F>
OnExit(F) -> OnExit<F>;

} // namespace

frmMainMDI::frmMainMDI(QWidget* parent)
    : QMainWindow(parent)
    , m_preparation(new HistoryPreparation(this))
    , m_pointsWorker(new ServiceWorker(QStringLiteral("frmMainMDI"), this))
{
    connect(m_preparation, &HistoryPreparation::finished, this, &frmMainMDI::historyPrepared);
    // A preparation of an earlier run that was cut short left its copy of the history; no
    // preparation runs yet, and the single-start lock keeps other runs of the program away.
    removeLeftoverHistoryCopy();
    MainWindowState::setCurrent(this);
    buildUi();
    MDIForm_Load();
}

frmMainMDI::~frmMainMDI()
{
    // The preparation's end is addressed to this window: it may not outlive it. Stopped first,
    // it ends within a second or two whatever the line does.
    if (m_preparation->isRunning()) {
        stopPreparationForEnd();
        m_preparation->stopAndWait();
        endPreparationLook();
    }
    if (m_tray)
        m_tray->hide();
    // The pages hold the session: they go before it does.
    qDeleteAll(m_mdi->subWindowList());
    m_pages.clear();
}

void frmMainMDI::setLoginHook(std::function<std::unique_ptr<ShopSession>()> hook)
{
    m_loginHook = std::move(hook);
}

void frmMainMDI::startSession(std::unique_ptr<ShopSession> session)
{
    m_session = std::move(session);
    // The prepared history is offered to the shop it was prepared for, with its counts, and to
    // no other: nobody signed in, or another shop, has none ready.
    const bool sameShop = m_session && m_preparedHistory && !m_preparedHistory->shopNumber.isEmpty()
        && m_preparedHistory->shopNumber == m_session->login().ShopNum;
    if (sameShop) {
        m_session->historyCounts = m_preparedHistory->counts;
        Env.StatDataReady = true;
    } else if (!m_session || m_preparedHistory) {
        Env.StatDataReady = false;
    }
}

QString frmMainMDI::storeName() const
{
    return m_session ? m_session->login().StoreName : QString();
}

void frmMainMDI::setQuitHook(std::function<void()> hook)
{
    m_quitHook = std::move(hook);
}

void frmMainMDI::setHistoryPreparation(HistoryPreparation::Work preparation)
{
    m_preparation->setWork(std::move(preparation));
}

void frmMainMDI::MDIForm_Load()
{
    try {
        placeWindow();
        m_imgBtn3 = builtInImgBtn3();
        m_imgGlobal = builtInImgGlobal();
        Func_ReadSkin();
        setWindowIcon(QIcon(imgBtn3(14)));
        // Both switches start on, set exactly as their click handlers set it.
        m_cmdAlarm->setProperty("Tag", QString());
        cmdAlarm_Click();
        m_cmdRefresh->setProperty("Tag", QString());
        cmdRefresh_Click();
        m_lbl현재작업->clear();
        m_lbl상호->setText(storeName());
        m_lbl버전->setText(versionLabelText());
        showLoggedIn();
        TimerClock_Timer();

        // The icon exists with the window (after the first login); it is shown only where the
        // desktop has a notification area.
        m_tray = new QSystemTrayIcon(windowIcon(), this);
        m_tray->setObjectName(QStringLiteral("trayIcon"));
        m_tray->setToolTip(windowTitle());
        m_tray->setContextMenu(m_mnuFile);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) {
                activateWindow();
                m_mnuFile->popup(QCursor::pos());
            } else if (reason == QSystemTrayIcon::DoubleClick) {
                mnuOpen_Click();
            }
        });
        if (QSystemTrayIcon::isSystemTrayAvailable())
            m_tray->show();
        m_loopTimer->start();
        m_timerClock->start();
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("MDIForm_Load"), 0, error);
    }
}

bool frmMainMDI::Func_ReadSkin()
{
    m_picWait->readSkin();
    m_imgBtn = readTopButtonSkin();
    for (int i = 0; i < 6; ++i) {
        if (i >= m_imgBtn.size()) {
            logError(kModule, QStringLiteral("Func_ReadSkin"), 4, 35600, QStringLiteral("Index out of bounds"));
            return false;
        }
        QPushButton* button = m_topCMD[size_t(i)];
        button->setText(QString());
        button->setFlat(true);
        button->setIcon(QIcon(m_imgBtn[i]));
        button->setIconSize(button->size());
    }
    return true;
}

void frmMainMDI::Func_TopButtonSelect(int index)
{
    const int n = int(m_topCMD.size());
    for (int i = 0; i < n; ++i) {
        QPushButton* button = m_topCMD[size_t(i)];
        const bool selected = i == index;
        button->setProperty("selected", selected);
        {
            const QSignalBlocker blocker(button);
            button->setChecked(selected);
        }
        const int position = selected ? n + i : i; // 0-based: picture n + i + 1 or i + 1
        if (position < m_imgBtn.size())
            button->setIcon(QIcon(m_imgBtn[position]));
    }
}

int frmMainMDI::litTopButton() const
{
    for (int i = 0; i < int(m_topCMD.size()); ++i) {
        if (m_topCMD[size_t(i)]->isChecked())
            return i;
    }
    return -1;
}

void frmMainMDI::Func_FormDrag()
{
    if (Env.LinkToSmart)
        return;
    if (QWindow* handle = windowHandle())
        handle->startSystemMove();
}

bool frmMainMDI::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // After the window has shown itself, as the activation of a newly shown form comes.
        postAfterPress(this, [this] { MDIForm_Activate(); });
        // The area has made its page active again; the focus given back next stays in it.
        const bool handled = QMainWindow::event(event);
        if (QMdiSubWindow* front = m_mdi->currentSubWindow())
            holdFocusInPage(front);
        return handled;
    }
    return QMainWindow::event(event);
}

void frmMainMDI::MDIForm_Activate()
{
    if (!takeFirstActivation(첫활성화, QStringLiteral("frmMainMDI"), QStringLiteral("MDIForm_Activate")))
        return;
    Loop_Timer_Timer();
    TopCMD_Click(0);
}

void frmMainMDI::TopCMD_Click(int index)
{
    runButtonPress(m_topCMD, index, [this, index] {
        // The pages post with the login values: without them there is nothing to open.
        if (!ensureLoggedIn())
            return;
        const int litBefore = litTopButton();
        // The statistics are lit and named when their page opens: a preparation that is asked for,
        // still runs or fails leaves the shown page's button and label as they are.
        if (index != 4)
            Func_TopButtonSelect(index);
        switch (index) {
        case 0: m_lbl현재작업->setText(currentWorkText(0)); showMdiPage(WorkPage::웨이팅); break;
        case 1: m_lbl현재작업->setText(currentWorkText(1)); showMdiPage(WorkPage::설정_웨이팅); break;
        case 2: m_lbl현재작업->setText(currentWorkText(2)); showMdiPage(WorkPage::메뉴설정); break;
        case 3: m_lbl현재작업->setText(currentWorkText(3)); showMdiPage(WorkPage::포인트쿠폰); break;
        case 4:
            if (!Env.StatDataReady) {
                if (m_startTimer->isActive() || m_preparation->isRunning()) {
                    ++m_statisticsBoxesUp;
                    MsgBox::show(QStringLiteral("아직 준비되지 않았습니다!"), MsgButtons::Ok, MsgIcon::Warning);
                    --m_statisticsBoxesUp;
                    if (m_statisticsPending && m_statisticsBoxesUp == 0)
                        openPreparedStatistics();
                    return;
                }
                if (MsgBox::show(QStringLiteral("준비에 시간이 걸릴 수 있습니다.\r\n\r\n계속하시겠습니까?"), MsgButtons::YesNo)
                    != MsgAnswer::Yes)
                    return;
                // The statistics open once the history is ready (Start_Timer_Timer), not before.
                m_startTimer->start();
                return;
            }
            openPreparedStatistics();
            break;
        case 5: showModalOverDimmedWindow(WorkPage::승인리스트, currentWorkText(5), litBefore); break;
        }
    }, {.module = kModule, .procedure = QStringLiteral("TopCMD_Click"), .array = QStringLiteral("TopCMD")});
}

void frmMainMDI::showMdiPage(WorkPage page)
{
    const PageEntry entry = PageFactory::entry(page);
    QPointer<QWidget>& slot = m_pages[page];
    const bool created = !slot;
    if (!slot) {
        // The pages are the signed-in shop's: nothing opens while nobody is.
        QWidget* widget = entry.create && m_session ? entry.create(nullptr, *m_session) : nullptr;
        if (!widget)
            return;
        QMdiSubWindow* sub = m_mdi->addSubWindow(widget, Qt::FramelessWindowHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Once a page has closed (its own ✕, a logout), the labels name what is shown then.
        connect(sub, &QObject::destroyed, this, [this] { postAfterPress(this, [this] { showWorkOfFrontPage(); }); });
        slot = widget;
    }
    if (entry.prepare && !created)
        entry.prepare(slot);
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->widget() == slot) {
            sub->showMaximized();
            sub->raise();
            m_mdi->setActiveSubWindow(sub);
            holdFocusInPage(sub);
        }
    }
    if (created && entry.prepare) {
        // A new page's first activation may load before it can be used, holding the window's
        // thread: the page is in front and painted first, so that its wait picture shows on it.
        repaint();
        entry.prepare(slot);
    }
}

void frmMainMDI::holdFocusInPage(QMdiSubWindow* sub)
{
    // The page in front holds the window's focus on a widget it shows. Each time the window is
    // active again (a box closed, a working window closed, the window manager's focus) Qt gives
    // the focus back to that widget; one left on a page behind, or hidden (a tab page of the
    // page not shown yet), sends it to the first control of the whole window that takes it, on
    // a page behind while this page's controls are drawn shut, and the area would bring that
    // page forward under the lit top button of this one.
    QWidget* page = sub->widget();
    QWidget* focus = focusWidget();
    if (!page || (focus && focus->isVisible() && page->isAncestorOf(focus)))
        return;
    // The subwindow's own focus would go to its first control that takes the focus, shown or not.
    for (QWidget* next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    page->setFocus(Qt::OtherFocusReason);
}

void frmMainMDI::showWorkOfFrontPage()
{
    QMdiSubWindow* front = m_mdi->currentSubWindow();
    if (!front) {
        const QList<QMdiSubWindow*> stacked = m_mdi->subWindowList(QMdiArea::StackingOrder);
        front = stacked.isEmpty() ? nullptr : stacked.last();
    }
    std::optional<int> button;
    for (const auto& [page, widget] : m_pages) {
        if (front && widget && front->widget() == widget && page <= WorkPage::통계)
            button = int(page);
    }
    m_lbl현재작업->setText(button ? currentWorkText(*button) : QString());
    Func_TopButtonSelect(button.value_or(-1));
    // The waiting count is the board's: it goes with the board.
    if (!m_pages[WorkPage::웨이팅])
        setTopInfo(0, QString(), palette().color(QPalette::WindowText), 0);
}

void frmMainMDI::showModalPage(WorkPage page)
{
    const PageEntry entry = PageFactory::entry(page);
    QWidget* widget = entry.create && m_session ? entry.create(this, *m_session) : nullptr;
    if (!widget)
        return;
    // A page made as a plain widget gets a dialog around it.
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(widget);
    if (!dialog) {
        dialog = new QDialog(this);
        dialog->setWindowTitle(widget->windowTitle());
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(widget);
    }
    if (entry.prepare)
        entry.prepare(widget);
    runWorkingWindow(*dialog);
    delete dialog;
}

void frmMainMDI::showModalOverDimmedWindow(WorkPage page, const QString& work, int litBefore)
{
    SetWindowAlpha(this, 50);
    m_lbl현재작업Tag = m_lbl현재작업->text();
    m_lbl현재작업->setText(work);
    OnExit restore {[this, litBefore] {
        m_lbl현재작업->setText(m_lbl현재작업Tag);
        SetWindowAlpha(this, 0);
        // A caption that a page wrote itself ("[ 포인트/쿠폰 - 쿠폰 설정 ]", the board's around its
        // dialogs) names no top button: the page in front is still the one that was lit, and a
        // lit 사용자인증 would name a window that is closed.
        Func_TopButtonSelect(topButtonForCurrentWork(m_lbl현재작업->text()).value_or(litBefore));
    }};
    showModalPage(page);
}

void frmMainMDI::openWorkPage(WorkPage page, PageShow how)
{
    if (how == PageShow::Modal)
        showModalPage(page);
    else
        showMdiPage(page);
}

QRect frmMainMDI::endControlsArea() const
{
    if (!m_picture1->isVisible())
        return {};
    return QRect(m_picture1->mapToGlobal(QPoint(0, 0)), m_picture1->size());
}

void frmMainMDI::Loop_Timer_Timer()
{
    // No shop is signed in: its points are not this window's to show.
    if (!m_session) {
        clearMessagePoints();
        return;
    }
    // A tick while the last refresh still waits for its answer is dropped; the window goes on
    // meanwhile, and the points show when the answer comes.
    m_pointsWorker->start(m_session->login(), [this, points = m_points](const LoginValues& login,
                                                          const std::atomic<bool>& cancel) -> ServiceWorker::Delivery {
        if (points->run(login, &cancel) != MessagePointsRefresh::Outcome::Refreshed)
            return {};
        // A failed load keeps the counts shown; the load has logged why.
        return [this, value = *points->points()] { showMessagePoints(value); };
    });
}

bool frmMainMDI::refreshingPoints() const
{
    return m_pointsWorker->isRunning();
}

void frmMainMDI::showMessagePoints(qint64 points)
{
    // The login's rule, so the colour follows the points at every refresh, not only at login.
    const MessagePointLabels labels = messagePointLabels(points);
    setMessageCountLabels(labels.texts, labels.colour);
}

void frmMainMDI::clearMessagePoints()
{
    // Blank, not "0": nobody's points are known, and "0" would read as none left.
    for (QLabel* label : m_lbl남은문자)
        label->clear();
}

void frmMainMDI::setMessageCountLabels(const std::array<QString, 3>& texts, const QColor& colour)
{
    for (size_t i = 0; i < m_lbl남은문자.size(); ++i) {
        m_lbl남은문자[i]->setText(texts[i]);
        setTextColour(m_lbl남은문자[i], colour);
    }
}

void frmMainMDI::setLogoutLabel(const QString& caption, const QColor& colour)
{
    m_lbl로그아웃->setText(caption);
    setTextColour(m_lbl로그아웃, colour);
}

void frmMainMDI::TimerClock_Timer()
{
    m_lblClock->setText(clockText(Clock::now()));
}

void frmMainMDI::Start_Timer_Timer()
{
    // A tick while the preparation runs must not start it a second time.
    if (m_preparation->isRunning())
        return;
    // The rebuild fetches and writes the whole history, seconds for a real shop: it runs off the
    // window's thread, with the wait picture up and the windows painting meanwhile.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_picWait->start();
    // The file is rebuilt for this shop: whatever it held is nobody's until the rebuild is in.
    m_preparedHistory.reset();
    m_preparingFor = m_session->login().ShopNum;
    // The preparation takes the login values with it: a logout may empty them while it runs.
    m_preparation->start(m_session->login());
}

void frmMainMDI::endPreparationLook()
{
    m_picWait->stop();
    QApplication::restoreOverrideCursor();
    m_startTimer->stop();
}

void frmMainMDI::historyPrepared(const HistoryResult& result)
{
    endPreparationLook();
    // Only a history that was really rebuilt is offered; after a failure the next press of the
    // button asks again. A run that was stopped (a logout, the end) comes back cancelled and
    // changes nothing.
    if (m_ending || !takeHistoryResult(result))
        return;
    // The statistics show the counts of the signed-in shop's last history; a logout stops the
    // preparation, so the shop signed in is still the one it was started for.
    m_preparedHistory = PreparedHistory{m_preparingFor, result.counts()};
    if (m_session)
        m_session->historyCounts = result.counts();
    Env.StatDataReady = true;
    // A "not ready" box of the statistics button may still be up: the page opens once it is
    // answered, not behind it.
    if (m_statisticsBoxesUp > 0) {
        m_statisticsPending = true;
        return;
    }
    openPreparedStatistics();
}

void frmMainMDI::prepareHistoryAgain()
{
    if (m_preparation->isRunning() || m_startTimer->isActive())
        return;
    Env.StatDataReady = false;
    m_startTimer->start();
}

void frmMainMDI::openPreparedStatistics()
{
    m_statisticsPending = false;
    m_lbl현재작업->setText(currentWorkText(4));
    Func_TopButtonSelect(4);
    showMdiPage(WorkPage::통계);
}

void frmMainMDI::setSwitch(QLabel* label, bool on)
{
    label->setProperty("Tag", on ? kOn : QString());
}

void frmMainMDI::cmdRefresh_Click()
{
    const bool on = !refreshOn();
    setSwitch(m_cmdRefresh, on);
    m_cmdRefresh->setPixmap(imgBtn3(on ? 14 : 15));
}

void frmMainMDI::cmdAlarm_Click()
{
    const bool on = !alarmOn();
    setSwitch(m_cmdAlarm, on);
    m_alarmFrame = 0;
    if (on) {
        m_alarmAnimation->start();
    } else {
        m_alarmAnimation->stop();
    }
    showAlarmFrame();
}

void frmMainMDI::showAlarmFrame()
{
    if (!alarmOn()) {
        m_cmdAlarm->setPixmap(imgBtn3(13));
        return;
    }
    const QPixmap strip = imgBtn3(12);
    const int frameWidth = strip.width() / 3;
    m_cmdAlarm->setPixmap(strip.copy(m_alarmFrame * frameWidth, 0, frameWidth, strip.height()));
}

bool frmMainMDI::refreshOn() const
{
    return m_cmdRefresh->property("Tag").toString() == kOn;
}

bool frmMainMDI::alarmOn() const
{
    return m_cmdAlarm->property("Tag").toString() == kOn;
}

QString frmMainMDI::currentWork() const
{
    return m_lbl현재작업->text();
}

void frmMainMDI::setCurrentWork(const QString& text)
{
    m_lbl현재작업->setText(text);
}

void frmMainMDI::setTopInfo(int index, const QString& text, const QColor& colour, int style)
{
    if (index < 0 || index >= int(m_topInfo.size()))
        return;
    QLabel* panel = m_topInfo[size_t(index)];
    panel->setText(text);
    setTextColour(panel, colour);
    panel->setFrameStyle(style == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Raised);
}

QPixmap frmMainMDI::imgBtn3(int position) const
{
    return m_imgBtn3.value(position - 1);
}

QPixmap frmMainMDI::imgGlobal(int position) const
{
    return m_imgGlobal.value(position - 1);
}

void frmMainMDI::showLoggedIn()
{
    setLogoutLabel(QStringLiteral("로그아웃"), kLogoutLabelColour);
}

void frmMainMDI::showLoggedOut()
{
    setLogoutLabel(QStringLiteral("로그인"), kLoginLabelColour);
}

void frmMainMDI::refreshLabels()
{
    m_lbl현재작업->clear();
    m_lbl상호->setText(storeName());
    m_lbl버전->setText(versionLabelText());
}

bool frmMainMDI::runLogin()
{
    if (!m_loginHook) {
        MsgLog(QStringLiteral("frmMainMDI ... 로그인 창이 연결되지 않음"));
        return false;
    }
    std::unique_ptr<ShopSession> session = m_loginHook();
    if (!session)
        return false;
    startSession(std::move(session));
    // The login refreshes these itself; doing it here too keeps the window right whatever it did.
    showLoggedIn();
    refreshLabels();
    Loop_Timer_Timer();
    // The waiting count at the top is the board's: the board opens under whatever page the
    // login goes on to, as it does at the first login, so that "대기" is filled after every one.
    if (!m_pages[WorkPage::웨이팅])
        showMdiPage(WorkPage::웨이팅);
    return true;
}

bool frmMainMDI::ensureLoggedIn()
{
    return m_session || runLogin();
}

void frmMainMDI::closeAllPages()
{
    // Closed, and gone at once rather than at the next turn of the loop: the session they hold
    // ends with the logout.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        sub->close();
        delete sub;
    }
    m_pages.clear();
}

void frmMainMDI::lbl로그아웃_Click()
{
    if (m_lbl로그아웃->text() == QStringLiteral("로그아웃")) {
        if (MsgBox::show(withWriteOnItsWayWarning(QStringLiteral("로그아웃 하시겠습니까?")), MsgButtons::YesNo, MsgIcon::None,
                         MsgBox::applicationTitle())
            != MsgAnswer::Yes)
            return;
        // A press may be waiting for its request under this one: the request is cancelled, and
        // nothing more of that session goes out or is said, while the press unwinds. A working
        // window over the main window is closed first; the pages are closed only once their
        // presses and those windows' openers have gone on, never under their feet.
        setTransfersRefused(true);
        MsgBox::setSessionEnding(true);
        m_startTimer->stop();
        closeWorkingWindows();
        runWhenWorkingWindowsClosed(this, &kLogoutSteps, [this] { finishLogout(); });
        return;
    }
    if (runLogin())
        TopCMD_Click(0);
}

void frmMainMDI::finishLogout()
{
    // The board's loads, the catalogue's picture fetch and the message points post with this
    // login, as at the end.
    stopPageWork();
    m_pointsWorker->stop();
    closeAllPages();
    // The preparation posts with its own copy of this login and its result no longer counts:
    // it is stopped and given the transport's time-outs to end before the logout goes on.
    m_startTimer->stop();
    m_preparation->stopAndSettle();
    startSession(nullptr);
    m_lbl상호->setText(storeName());
    showLoggedOut();
    clearMessagePoints();
    MsgBox::setSessionEnding(false);
    setTransfersRefused(false);
}

void frmMainMDI::lbl다운로드_Click()
{
    const QString address = gCfg.ReadValue(QStringLiteral("Patch"), QStringLiteral("DownloadAddress"), QString()).trimmed();
    if (address.isEmpty())
        MsgLog(QStringLiteral("lbl다운로드_Click ... 다운로드 주소가 설정되지 않음"));
    // Only a web address is opened (the refusal is logged): any other is no download address.
    else if (Launcher::openUrl(QUrl(address, QUrl::StrictMode)))
        return;
    MsgBox::show(QStringLiteral("다운로드 주소가 설정되지 않았습니다."), MsgButtons::Ok, MsgIcon::Warning);
}

void frmMainMDI::lbl문자내역_Click()
{
    if (!ensureLoggedIn())
        return;
    showModalOverDimmedWindow(WorkPage::문자내역, QStringLiteral("[ 문자내역 ]"), litTopButton());
}

void frmMainMDI::lblAS_Click()
{
    const QString program = gCfg.ReadValue(QStringLiteral("Support"), QStringLiteral("RemoteProgram"), QString()).trimmed();
    if (program.isEmpty()) {
        MsgBox::show(QStringLiteral("원격지원 프로그램이 설정되지 않았습니다."), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // "\name" is a file of the program folder, as the system writes its own files.
    const QString file = program.startsWith(QLatin1Char('\\')) ? programPath(program) : resolvePath(program);
    if (!Launcher::startDetached(file, {}, programFolder()))
        MsgBox::show(QStringLiteral("원격지원 프로그램을 시작하지 못했습니다."), MsgButtons::Ok, MsgIcon::Warning);
}

void frmMainMDI::lblMinimize_Click()
{
    showMinimized();
}

void frmMainMDI::lblTerminate_Click()
{
    if (MsgBox::show(withWriteOnItsWayWarning(QStringLiteral("종료 하시겠습니까?")), MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    endProgram();
}

void frmMainMDI::mnuOpen_Click()
{
    showNormal();
    raise();
    activateWindow();
}

void frmMainMDI::mnuExit_Click()
{
    if (MsgBox::show(withWriteOnItsWayWarning(QStringLiteral("종료 하시겠습니까?")), MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    if (m_session && !m_session->login().LoginID.isEmpty() && !m_session->login().LoginPW.isEmpty()
        && !m_session->login().StoreName.isEmpty()) {
        // The older exit record of this account: the ID goes in, a password never does.
        const QString application = QStringLiteral("VlmQR");
        QStringList fields = UserStore::read(application, QStringLiteral("Login"), QStringLiteral("A")).split(Env.LoginSep);
        while (fields.size() < 4)
            fields.append(QString());
        fields = fields.mid(0, 4);
        fields[2] = m_session->login().LoginID;
        fields[3] = QString();
        UserStore::write(application, QStringLiteral("Login"), QStringLiteral("A"), fields.join(Env.LoginSep));
    }
    TrayIconDelete(this);
    if (m_tray)
        m_tray->hide();
    // A page whose press waits under this one, or that opened a working window, goes with the
    // window at the end: closed now, it would be deleted under that press.
    if (!pressOnItsWay() && !frontWorkingWindow())
        closeAllPages();
    m_ending = true;
    close();
    endProgram();
}

void frmMainMDI::stopPreparationForEnd()
{
    // Every transfer on its way ends now, and none starts any more.
    setTransfersRefused(true);
    MsgBox::setProgramEnding(true);
    m_preparation->stop();
    // The transfers on their way are cancelled: the workers' threads end within a second.
    m_pointsWorker->stop();
    stopPageWork();
}

void frmMainMDI::stopPageWork()
{
    // The board's loads, the catalogue's picture fetch and a visit search of the statistics
    // page end at once.
    if (auto* board = dynamic_cast<board::frm웨이팅*>(m_pages[WorkPage::웨이팅].data()))
        board->stopLoading();
    if (auto* catalogue = dynamic_cast<catalogue::frm메뉴설정*>(m_pages[WorkPage::메뉴설정].data()))
        catalogue->stopFetching();
    if (auto* statistics = dynamic_cast<statistics::frm통계*>(m_pages[WorkPage::통계].data()))
        statistics->stopSearching();
}

void frmMainMDI::endProgram()
{
    m_ending = true;
    m_startTimer->stop();
    stopPreparationForEnd();
    if (m_quitHook)
        m_quitHook();
    else
        // exit, not quit: quit first asks every window to close and is dropped when one does
        // not (a window that a press still has on the stack), and the program would stay.
        QCoreApplication::exit(0);
}

void frmMainMDI::sessionEndRequested()
{
    m_sessionEnding = true;
    m_sessionEndGrace->start();
}

void frmMainMDI::closeEvent(QCloseEvent* event)
{
    if (!m_ending && !m_sessionEnding) {
        event->ignore();
        showMinimized();
        return;
    }
    TrayIconDelete(this);
    if (m_tray)
        m_tray->hide();
    m_ending = true;
    m_startTimer->stop();
    stopPreparationForEnd();
    event->accept();
}

bool frmMainMDI::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        // A picture switch's press is its click's own (the release clicks). Left to go on to the
        // bar it sits on, it would begin a move of the window, which takes the release away and
        // leaves the window following the pointer.
        if (watched == m_cmdRefresh || watched == m_cmdAlarm || m_clickLabels.contains(watched))
            return true;
        if (watched == m_bg) {
            Func_FormDrag();
        } else if (watched == m_lbl현재작업) {
            if (QWindow* handle = windowHandle())
                handle->startSystemMove();
        }
        for (QPushButton* button : m_topCMD) {
            if (watched == button && button->isEnabled())
                button->move(button->x(), 2);
        }
    } else if (type == QEvent::MouseButtonRelease) {
        for (QPushButton* button : m_topCMD) {
            if (watched == button && button->isEnabled())
                button->move(button->x(), 0);
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            if (watched == m_cmdRefresh) {
                cmdRefresh_Click();
                return true;
            }
            if (watched == m_cmdAlarm) {
                cmdAlarm_Click();
                return true;
            }
            if (m_clickLabels.contains(watched)) {
                onClickLabel(watched);
                return true;
            }
        }
    } else if (type == QEvent::MouseButtonDblClick) {
        for (QPushButton* button : m_topCMD) {
            if (watched == button)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMainMDI::onClickLabel(QObject* label)
{
    const QString name = label->objectName();
    if (name == QStringLiteral("lbl로그아웃"))
        lbl로그아웃_Click();
    else if (name == QStringLiteral("lbl다운로드"))
        lbl다운로드_Click();
    else if (name == QStringLiteral("lbl문자내역"))
        lbl문자내역_Click();
    else if (name == QStringLiteral("lblAS"))
        lblAS_Click();
    else if (name == QStringLiteral("lblMinimize"))
        lblMinimize_Click();
    else if (name == QStringLiteral("lblTerminate"))
        lblTerminate_Click();
}

} // namespace tn
