// frmMainMDI: building the window (its bars, labels, top buttons, page area, menu and timers)
// and placing it on the screen.
#include "shell/main_window/main_window.h"

#include "foundation/guarded_wait.h"
#include "foundation/settings/app_state.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "shell/main_window/main_window_logic.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace tn {

namespace {

constexpr int kTopButtonWidth = 150;
constexpr int kTopButtonHeight = 32;

// The panels whose text colours the system chose for a light ground (black, red, dark blue).
void setLightGround(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(244, 244, 244));
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

void frmMainMDI::buildUi()
{
    setObjectName(QStringLiteral("frmMainMDI"));
    setWindowTitle(QStringLiteral("벨모르-QR"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    m_picWait = new WaitPicture(this, QSize(200, 120), QStringLiteral("통계 자료를 준비하고 있습니다..."));
    m_picWait->keepForOwnWork();

    m_bg = new QLabel(central);
    m_bg->setObjectName(QStringLiteral("BG"));
    m_bg->setGeometry(0, 0, 1024, 82);
    m_bg->setAutoFillBackground(true);
    QPalette barPalette = m_bg->palette();
    barPalette.setColor(QPalette::Window, QColor(34, 40, 49));
    barPalette.setColor(QPalette::WindowText, Qt::white);
    // A click label shut during a wait shows it, as every window's buttons do: white would look
    // ready.
    barPalette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledCaption);
    m_bg->setPalette(barPalette);
    m_bg->installEventFilter(this);

    m_lbl상호 = placedLabel(m_bg, QStringLiteral("lbl상호"), {}, QRect(12, 4, 300, 26), {.alignment = kLeft});
    QFont storeFont = m_lbl상호->font();
    storeFont.setPointSize(14);
    storeFont.setBold(true);
    m_lbl상호->setFont(storeFont);
    m_lbl버전 = placedLabel(m_bg, QStringLiteral("lbl버전"), {}, QRect(12, 30, 200, 16), {.alignment = kLeft});
    m_lbl현재작업 = placedLabel(m_bg, QStringLiteral("lbl현재작업"), {}, QRect(330, 6, 260, 36));
    QFont workFont = m_lbl현재작업->font();
    workFont.setPointSize(13);
    workFont.setBold(true);
    m_lbl현재작업->setFont(workFont);
    m_lbl현재작업->installEventFilter(this);
    m_topInfo[0] = placedLabel(m_bg, QStringLiteral("TopInfo_0"), {}, QRect(600, 8, 120, 30));
    setLightGround(m_topInfo[0]);
    for (int i = 0; i < 3; ++i) {
        m_lbl남은문자[size_t(i)] = placedLabel(m_bg, QStringLiteral("lbl남은문자_%1").arg(i), {}, QRect(735 + i * 58, 6, 54, 18),
                                               {.alignment = Qt::AlignRight | Qt::AlignVCenter});
        setLightGround(m_lbl남은문자[size_t(i)]);
    }
    m_lblClock = placedLabel(m_bg, QStringLiteral("lblClock"), {}, QRect(735, 26, 170, 18),
                             {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    // The switches are pressed as buttons: the pointing hand says so, and a wait draws them shut.
    m_cmdRefresh = placedLabel(m_bg, QStringLiteral("cmdRefresh"), {}, QRect(918, 4, 40, 40), {.cursor = Qt::PointingHandCursor});
    m_cmdAlarm = placedLabel(m_bg, QStringLiteral("cmdAlarm"), {}, QRect(966, 4, 40, 40), {.cursor = Qt::PointingHandCursor});
    m_cmdRefresh->installEventFilter(this);
    m_cmdAlarm->installEventFilter(this);

    m_topBar = new QWidget(m_bg);
    m_topBar->setObjectName(QStringLiteral("TopBar"));
    m_topBar->setGeometry(0, 48, 1024, 34);
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(currentWorkText(i).mid(2).chopped(2), m_topBar);
        button->setObjectName(QStringLiteral("TopCMD_%1").arg(i));
        button->setGeometry(i * kTopButtonWidth, 0, kTopButtonWidth, kTopButtonHeight);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { TopCMD_Click(i); });
        connect(button, &QPushButton::toggled, this, [this, button](bool) {
            // The look follows Func_TopButtonSelect, not the click itself.
            const bool selected = button->property("selected").toBool();
            if (button->isChecked() != selected) {
                const QSignalBlocker blocker(button);
                button->setChecked(selected);
            }
        });
        m_topCMD[size_t(i)] = button;
    }
    // The pictures stand for the texts only when the skin supplies them.
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setGeometry(1, 82, 1022, 654);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_picture1 = new QWidget(central);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(0, 736, 1024, 32);
    m_picture1->setAutoFillBackground(true);
    m_picture1->setPalette(barPalette);
    m_lbl로그아웃 = clickLabel(m_picture1, "lbl로그아웃", QStringLiteral("로그아웃"), QRect(12, 6, 80, 20));
    clickLabel(m_picture1, "lbl다운로드", QStringLiteral("다운로드"), QRect(690, 6, 60, 20));
    clickLabel(m_picture1, "lbl문자내역", QStringLiteral("문자내역"), QRect(760, 6, 60, 20));
    clickLabel(m_picture1, "lblAS", QStringLiteral("원격지원"), QRect(830, 6, 60, 20));
    clickLabel(m_picture1, "lblMinimize", QStringLiteral("최소화"), QRect(910, 6, 50, 20));
    QLabel* terminate = clickLabel(m_picture1, "lblTerminate", QStringLiteral("종료"), QRect(970, 6, 44, 20));
    // The controls that end the program or the session answer even while a press waits for its
    // request: their question comes at once, and 예 cancels what is on its way.
    allowDuringWait(terminate);
    allowDuringWait(m_lbl로그아웃);

    m_mnuFile = new QMenu(QStringLiteral("popup"), this);
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = m_mnuFile->addAction(QStringLiteral("열기"));
    open->setObjectName(QStringLiteral("mnuOpen"));
    QAction* exit = m_mnuFile->addAction(QStringLiteral("종료"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(open, &QAction::triggered, this, [this] { mnuOpen_Click(); });
    connect(exit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    allowDuringWait(m_mnuFile);

    m_loopTimer = new QTimer(this);
    m_loopTimer->setObjectName(QStringLiteral("Loop_Timer"));
    m_loopTimer->setInterval(20000);
    // The timers that change the window's data wait for the end of a press on its way.
    connectAfterPress(m_loopTimer, this, [this] { Loop_Timer_Timer(); });
    m_timerClock = new QTimer(this);
    m_timerClock->setObjectName(QStringLiteral("TimerClock"));
    m_timerClock->setInterval(500);
    connect(m_timerClock, &QTimer::timeout, this, [this] { TimerClock_Timer(); }); // look-only timer: the time shown
    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("Start_Timer"));
    m_startTimer->setInterval(1000);
    connectAfterPress(m_startTimer, this, [this] { Start_Timer_Timer(); });
    m_alarmAnimation = new QTimer(this);
    m_alarmAnimation->setObjectName(QStringLiteral("AlarmAnimation"));
    m_alarmAnimation->setInterval(250);
    connect(m_alarmAnimation, &QTimer::timeout, this, [this] { // look-only timer: the switch's picture
        m_alarmFrame = (m_alarmFrame + 1) % 3;
        showAlarmFrame();
    });

    // A close by the session manager ends the program; any other close request only minimises.
    // Nothing tells a program that the end of the session was cancelled: the permission lapses
    // after a while, so that the next close by the user minimises again.
    m_sessionEndGrace = new QTimer(this);
    m_sessionEndGrace->setObjectName(QStringLiteral("SessionEndGrace"));
    m_sessionEndGrace->setSingleShot(true);
    m_sessionEndGrace->setInterval(30000);
    connect(m_sessionEndGrace, &QTimer::timeout, this, [this] { m_sessionEnding = false; }); // look-only timer: a flag
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { sessionEndRequested(); });
}

QLabel* frmMainMDI::clickLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    QLabel* label = placedLabel(parent, QString::fromUtf8(name), text, geometry, {.cursor = Qt::PointingHandCursor});
    label->installEventFilter(this);
    m_clickLabels.append(label);
    return label;
}

void frmMainMDI::placeWindow()
{
    // Linked to another program the window sits at the top left, else in the middle; either way
    // on the screen less its panels, so that the bottom bar stays within reach.
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect area = placingArea(*screen, size());
    // On a screen whose panels leave less than the window (Qt draws it no smaller), the window
    // goes over them and stays above them, else a panel would hide its bottom bar.
    if (area != screen->availableGeometry())
        setWindowFlag(Qt::WindowStaysOnTopHint);
    if (Env.LinkToSmart || Env.LinkToBooking)
        move(area.topLeft());
    else
        placeOver(this, nullptr);
}

} // namespace tn
