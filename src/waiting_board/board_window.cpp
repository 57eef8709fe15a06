/*
 * Runs the waiting list's page: it builds the controls in code, keeps the fetched rows in an
 * off-page grid (SPR[2]) and shows them a page at a time in SPR[0] and SPR[1]. The constructor
 * sets the controls up without starting a round; Form_Activate starts the first round and the
 * refresh timer. Reloads, whether from a press, a tick or a change event, go through Load_검색 or
 * runLoad, while a page turn redraws from the store through Load_검색페이지. 로딩중 mutes handlers during
 * set-up, and m_editGrid with m_chosenEntry carries the chosen party across redraws.
 */
#include "waiting_board/board_window.h"

#include "foundation/guarded_wait.h"
#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/service_worker.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/list_changed_gui.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_grids_gui.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/service_switches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>

#include <memory>
#include <utility>

namespace tn::board {

namespace {

const QString kModule = QStringLiteral("frm웨이팅");
constexpr QColor kWindowColour(238, 240, 244);
constexpr QColor kBorderColour(160, 160, 160);
// The tile number, set on a tile and its three parts in buildControls and read back by
// eventFilter.
const char* const kIndexProperty = "boardIndex";


} // namespace

// Form_Load puts checks, dates and looks on the controls, so buildControls has to run first.
frm웨이팅::frm웨이팅(ShopSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm웨이팅"));
    buildControls();
    Form_Load();
}

frm웨이팅::~frm웨이팅()
{
    // The rounds on their way are cancelled; each worker, a child, waits for its thread (a
    // second at most once cancelled) before the window's parts are gone.
    for (ServiceWorker* loader : m_loaders)
        loader->stop();
}

// The factories used here may be left empty: the code that opens a window tests them first, and
// runDialogSequence still reloads the list when no window came up.
void frm웨이팅::setDialogs(BoardDialogs dialogs)
{
    m_dialogs = std::move(dialogs);
}

// Creation order matters: siblings made later lie on top, and a child needs its frame to exist, as
// CMD 8 and 9 need frLayer[3]. Geometry is in pixels relative to the parent widget. The handlers
// capture the loop index by value, which is how one method serves a whole row of controls.
void frm웨이팅::buildControls()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(9);
    setFont(font);

    // The two page grids and the store, which lies right of the page.
    const QRect gridPlaces[] = {{6, 5, 502, 600}, {514, 5, 502, 600}, {1030, 110, 502, 600}};
    for (int i = 0; i < 3; ++i) {
        // Made before its grid so that it lies underneath, and later set one pixel larger on each
        // side, which leaves just the border visible. Grid 0 at 6, 5 with 502 by 600 gets a frame
        // at 5, 4 with 504 by 602.
        BD[size_t(i)] = placed(new QFrame(this), QStringLiteral("BD%1").arg(i), {});
        BD[size_t(i)]->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #a0a0a0; }"));
        auto* grid = new Grid(this);
        grid->setObjectName(QStringLiteral("SPR%1").arg(i));
        grid->setGeometry(gridPlaces[i]);
        QFont gridFont(QStringLiteral("NanumGothic"));
        gridFont.setPointSize(12);
        grid->setFont(gridFont);
        // The model needs the font too, since SPR_DrawItem takes a header cell's font from the
        // model.
        grid->model()->setBaseFont(gridFont);
        SPR[size_t(i)] = grid;
        grid->setCellPainter([this, i](QPainter& painter, const QRect& rect, int col, int row) {
            SPR_DrawItem(i, col, row, painter, rect);
        });
        grid->setTipHandler([this, i](int col, int row) { return SPR_TextTipFetch(i, col, row); });
        connect(grid, &Grid::cellClicked, this, [this, i](int col, int row) { SPR_Click(i, col, row); });
    }
    BD[2]->setGeometry(SPR[2]->geometry().adjusted(-1, -1, 1, 1));

    // The service switches.
    const QString switchNames[] = {QStringLiteral("현장접수"), QStringLiteral("앱접수"), QStringLiteral("바로입장")};
    for (int i = 0; i < 3; ++i) {
        // Frames 60 wide at a step of 62 start at 5, 67 and 129, with a gap of 2 between them.
        QFrame* frame = placed(new QFrame(this), QStringLiteral("fr설정%1").arg(i), {5 + 62 * i, 610, 60, 40});
        frame->setFrameShape(QFrame::Box);
        fr설정[size_t(i)] = frame;
        lblOnOff[size_t(i)] = placedLabel(frame, QStringLiteral("lblOnOff%1").arg(i), switchNames[i], {2, 2, 56, 16});
        cmdOnOff[size_t(i)] = new QPushButton(frame);
        cmdOnOff[size_t(i)]->setObjectName(QStringLiteral("cmdOnOff%1").arg(i));
        cmdOnOff[size_t(i)]->setGeometry(4, 19, 30, 18);
        connect(cmdOnOff[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdOnOff_Click(i); });
        // A QLabel has no clicked signal, so a press on it reaches lblOnOff_Click through
        // eventFilter.
        lblOnOff[size_t(i)]->installEventFilter(this);
        placedLabel(frame, QStringLiteral("lbl접수%1").arg(i), QStringLiteral("접수"), {34, 19, 24, 18});
    }

    // The view switch.
    ctFrame1 = placed(new QFrame(this), QStringLiteral("ctFrame1"), {194, 610, 126, 40});
    ctFrame1->setFrameShape(QFrame::Box);
    placedLabel(ctFrame1, QStringLiteral("lbl기"), QStringLiteral("기"), {4, 10, 20, 20});
    ViewOnOff = new QPushButton(ctFrame1);
    ViewOnOff->setObjectName(QStringLiteral("ViewOnOff"));
    ViewOnOff->setGeometry(28, 8, 70, 24);
    connect(ViewOnOff, &QPushButton::clicked, this, [this] { ViewOnOff_Click(); });
    placedLabel(ctFrame1, QStringLiteral("lbl보"), QStringLiteral("보"), {102, 10, 20, 20});

    // The period options.
    ctFrame2 = placed(new QFrame(this), QStringLiteral("ctFrame2"), {318, 610, 256, 40});
    ctFrame2->setFrameShape(QFrame::Box);
    const QString periods[] = {QStringLiteral("당일"), QStringLiteral("  1\n주일"), QStringLiteral("  1\n개월"),
                               QStringLiteral("전기간")};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(periods[i], ctFrame2);
        option->setObjectName(QStringLiteral("opt기간%1").arg(i));
        option->setGeometry(4 + 63 * i, 2, 60, 36);
        opt기간[size_t(i)] = option;
        // Changing the option toggles two buttons, the old one off and the new one on; acting on
        // the one turned on keeps it to a single reload.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt기간_Click(i);
        });
    }

    // The page combo and its buttons; the state filter, date range and the "before today" box.
    frLayer[3] = placed(new QFrame(this), QStringLiteral("frLayer3"), {581, 610, 199, 40});
    frLayer[3]->setFrameShape(QFrame::Box);
    cob페이지 = new QComboBox(frLayer[3]);
    cob페이지->setObjectName(QStringLiteral("cob페이지"));
    cob페이지->setGeometry(44, 7, 111, 26);
    // Emitted for a choice by hand and for setCurrentIndex alike, so the arrow buttons just move
    // the index and the new page follows from here.
    connect(cob페이지, &QComboBox::currentIndexChanged, this, [this] { cob페이지_Click(); });

    frLayer[0] = placed(new QFrame(this), QStringLiteral("frLayer0"), {837, 715, 180, 40});
    placedLabel(frLayer[0], QStringLiteral("frLabel3"), QStringLiteral("상 태"), {2, 8, 50, 24});
    cob상태 = new QComboBox(frLayer[0]);
    cob상태->setObjectName(QStringLiteral("cob상태"));
    cob상태->setGeometry(56, 7, 118, 26);
    // The item order has to match the count tiles below, because fr건수_Click uses a tile's number
    // as this combo's index: tile 3, 호출, selects item 3.
    cob상태->addItems({QStringLiteral("전체"), QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("호출"),
                       QStringLiteral("입장완료"), QStringLiteral("계산완료"), QStringLiteral("취소"),
                       QStringLiteral("NOSHOW")});

    frLayer[2] = placed(new QFrame(this), QStringLiteral("frLayer2"), {500, 715, 330, 30});
    chk전체 = new QCheckBox(QStringLiteral("전체"), frLayer[2]);
    chk전체->setObjectName(QStringLiteral("chk전체"));
    chk전체->setGeometry(2, 4, 50, 22);
    // Unlike toggled, clicked stays silent when code calls setChecked; Form_Load therefore
    // disables the two date fields itself.
    connect(chk전체, &QCheckBox::clicked, this, [this] { chk전체_Click(); });
    placedLabel(frLayer[2], QStringLiteral("frLabel5"), QStringLiteral("기 간"), {54, 4, 40, 22});
    for (int i = 0; i < 2; ++i) {
        auto* date = new QDateEdit(frLayer[2]);
        date->setObjectName(QStringLiteral("기간%1").arg(i));
        date->setDisplayFormat(QStringLiteral("yy.MM.dd"));
        date->setGeometry(96 + 120 * i, 4, 100, 22);
        기간[size_t(i)] = date;
    }
    placedLabel(frLayer[2], QStringLiteral("lbl물결"), QStringLiteral("~"), {198, 4, 16, 22});

    frLayer[1] = placed(new QFrame(this), QStringLiteral("frLayer1"), {500, 745, 330, 30});
    chk오늘이전_제외 = new QCheckBox(QStringLiteral("오늘 이전 웨이팅 제외"), frLayer[1]);
    chk오늘이전_제외->setObjectName(QStringLiteral("chk오늘이전_제외"));
    chk오늘이전_제외->setGeometry(2, 4, 300, 22);

    chk지난건보기 = new QCheckBox(QStringLiteral("지난건\n보기"), this);
    chk지난건보기->setObjectName(QStringLiteral("chk지난건보기"));
    chk지난건보기->setGeometry(270, 657, 80, 40);
    connect(chk지난건보기, &QCheckBox::clicked, this, [this] { chk지난건보기_Click(); });

    // The count tiles, one per state.
    const QString states[] = {QStringLiteral("전 체"), QStringLiteral("접 수"), QStringLiteral("안 내"),
                              QStringLiteral("호 출"), QStringLiteral("입장완료"), QStringLiteral("계산완료"),
                              QStringLiteral("취 소"), QStringLiteral("노 쇼")};
    for (int i = 0; i < 8; ++i) {
        QFrame* tile = placed(new QFrame(this), QStringLiteral("fr건수%1").arg(i), {5 + 62 * i, 715, 60, 60});
        QFrame* inner = placed(new QFrame(tile), QStringLiteral("fr건수2_%1").arg(i), {2, 2, 56, 56});
        fr건수[size_t(i)] = tile;
        fr건수2[size_t(i)] = inner;
        lbl건수2[size_t(i)] = placedLabel(inner, QStringLiteral("lbl건수2_%1").arg(i), states[i], {0, 2, 56, 24});
        lbl건수[size_t(i)] = placedLabel(inner, QStringLiteral("lbl건수%1").arg(i), {}, {0, 28, 56, 26});
        // The mouse event goes to the innermost widget under the pointer, not to the tile, so all
        // four carry the number and the filter. A press anywhere on the tile then counts.
        for (QWidget* part : {static_cast<QWidget*>(tile), static_cast<QWidget*>(inner),
                              static_cast<QWidget*>(lbl건수2[size_t(i)]), static_cast<QWidget*>(lbl건수[size_t(i)])}) {
            part->setProperty(kIndexProperty, i);
            part->installEventFilter(this);
        }
    }

    fr테이블번호 = placed(new QFrame(this), QStringLiteral("fr테이블번호"), {610, 670, 200, 30});
    placedLabel(fr테이블번호, QStringLiteral("lbl테이블번호"), QStringLiteral("테이블 번호:"), {0, 4, 80, 22});
    Text1 = new QLineEdit(fr테이블번호);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(84, 4, 100, 22);
    Label29 = placedLabel(this, QStringLiteral("Label29"),
                        QStringLiteral("입장완료, 계산완료는 \r\n수정 버튼으로 처리하세요."), {615, 673, 200, 36});

    cmd설정 = placedLabel(this, QStringLiteral("cmd설정"), QStringLiteral("설정"), {10, 670, 48, 48});
    cmd통계 = placedLabel(this, QStringLiteral("cmd통계"), QStringLiteral("통계"), {62, 660, 48, 48});
    cmd설정->installEventFilter(this);
    cmd통계->installEventFilter(this);

    // The buttons: captions and places of CMD(0) .. CMD(9).
    const struct {
        const char* caption;
        QRect place;
        QWidget* parent;
    } buttons[] = {
        {"적 용", {950, 715, 65, 61}, this},
        {"수 정", {863, 610, 75, 40}, this},
        {"수기등록", {943, 610, 75, 40}, this},
        {"안 내", {370, 670, 75, 40}, this},
        {"호 출", {450, 670, 75, 40}, this},
        {"입장완료", {530, 670, 75, 40}, this},
        {"직전복구", {783, 610, 75, 40}, this},
        {"통계보기", {850, 670, 75, 40}, this},
        {"", {4, 7, 36, 26}, frLayer[3]},
        {"", {159, 7, 36, 26}, frLayer[3]},
    };
    for (int i = 0; i < 10; ++i) {
        // The captions are plain char literals, decoded as UTF-8 here. The last two are empty, and
        // those buttons get arrow icons after the loop.
        auto* button = new QPushButton(QString::fromUtf8(buttons[i].caption), buttons[i].parent);
        button->setObjectName(QStringLiteral("CMD%1").arg(i));
        button->setGeometry(buttons[i].place);
        installButtonMouse(button, i, {[this](int n) { CMD_MouseDown(n); }, [this](int n) { CMD_MouseUp(n); }, {}});
        CMD[size_t(i)] = button;
        SHP[size_t(i)] = placed(new QFrame(button), QStringLiteral("SHP%1").arg(i), {});
        // The frame is a child that covers the whole button; without this attribute it would take
        // the presses meant for the button.
        SHP[size_t(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(button, &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
    }
    CMD[8]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    CMD[9]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    picWait = new WaitPicture(this, QSize(264, 94), QStringLiteral("잠시만 기다려 주세요..."));
    // The picture turns over a round on its way, while the board takes its presses: a press on
    // it goes to the row below.
    picWait->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgWait = picWait->imgWait();
    picShadow = new QLabel(this);
    picShadow->setObjectName(QStringLiteral("picShadow"));

    Timer_Refresh = new QTimer(this);
    Timer_Refresh->setObjectName(QStringLiteral("Timer_Refresh"));
    // The interval alone is set here, 15 seconds. Form_Activate starts the timer, and
    // runDialogSequence stops it while its window is up.
    Timer_Refresh->setInterval(15000);
    connectAfterPress(Timer_Refresh, this, [this] { Timer_Refresh_Timer(); });

    // The notice spans both page grids, from x 6 to 1016 (514 + 502), and is made after them so
    // that it lies on top when shown.
    lblNoAnswer = placedLabel(this, QStringLiteral("lblNoAnswer"), {}, {6, 5, 1010, 30});
    lblNoAnswer->setAlignment(Qt::AlignCenter);
    lblNoAnswer->setStyleSheet(QStringLiteral("QLabel { background: #fff4c2; color: #c00000; border: 1px solid #c00000; "
                                              "font-family: NanumGothic; font-size: 11pt; font-weight: bold; }"));
    lblNoAnswer->hide();
    m_noAnswerCheck = new QTimer(this);
    m_noAnswerCheck->setObjectName(QStringLiteral("m_noAnswerCheck"));
    // One start gives one check; unlike Timer_Refresh it has to be started anew for the next.
    m_noAnswerCheck->setSingleShot(true);
    connectAfterPress(m_noAnswerCheck, this, [this] { sayWhetherTheListCame(); });
}

// Gives the controls their first values. An exception is logged and the steps after it are
// skipped, so the order below also decides what is set when one fails.
void frm웨이팅::Form_Load()
{
    로딩중 = true;
    MsgLog(QStringLiteral("  [frm웨이팅→Form_Load] Enter"));
    try {
        if (QWidget* main = mainWindowToDim())
            setWindowIcon(main->windowIcon());
        // Env gives the page in twips; dividing by the twips per pixel makes pixels, and a
        // fraction is dropped. At 15 twips a pixel, 15360 twips would make 1024 pixels.
        const int pageWidth = int(Env.PageWidth / Env.TwipsPerPixelX);
        const int pageHeight = int(Env.PageHeight / Env.TwipsPerPixelY);
        resize(pageWidth, pageHeight);
        // After a resize to the whole page both differences are 0 and the board sits at its
        // parent's corner. Had a size limit held the resize back, the board would be centred on
        // the page.
        move((pageWidth - width()) / 2, (pageHeight - height()) / 2);

        // Has to follow the resize, because it stretches picShadow over the board's current width
        // and height.
        Func_ReadSkin();

        opt기간[0]->setChecked(true);  // arrives while 로딩중: no reload
        chk전체->setChecked(true);
        기간[0]->setDate(Clock::now().date());
        // Copied from the first date instead of asking the clock again, so that midnight passing
        // in between cannot make the two differ.
        기간[1]->setDate(기간[0]->date());
        기간[0]->setEnabled(false);
        기간[1]->setEnabled(false);
        chk오늘이전_제외->setChecked(true);
        cob상태->setCurrentIndex(1);
        ComboDisplayNo2(this, cob상태, 20);

        // The two page grids; the store's frame got its place in buildControls already.
        for (int i = 0; i < 2; ++i) {
            BD[size_t(i)]->setGeometry(SPR[size_t(i)]->geometry().adjusted(-1, -1, 1, 1));
            QFont tipFont(SPR[size_t(i)]->font().family());
            tipFont.setPointSize(13);
            tipFont.setBold(false);
            tipFont.setItalic(false);
            SPR[size_t(i)]->setTipStyle(tipFont, QColor(255, 255, 0), QColor(0, 0, 128));
            SPR[size_t(i)]->setTipDelay(250);
        }

        for (int i = 0; i < int(CMD.size()); ++i) {
            setButtonLook(i, false);
            FormRound(CMD[size_t(i)], 3);
            // The border frame does not follow its button by itself: a button resized later needs
            // this again, as CMD 5 does in Form_Activate.
            SHP[size_t(i)]->setGeometry(0, 0, CMD[size_t(i)]->width(), CMD[size_t(i)]->height());
            SHP[size_t(i)]->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #008dee; border-radius: 2px; }"));
        }
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
    // Cleared after the catch block, so that a logged failure does not leave the period options
    // and the page combo without effect.
    로딩중 = false;
}

// A failure is logged and returned as false; Form_Load ignores the result and goes on with its
// set-up.
bool frm웨이팅::Func_ReadSkin()
{
    try {
        picWait->readSkin();
        picShadow->setGeometry(0, 0, width(), height());
        picShadow->hide();
        for (Grid* grid : SPR)
            layoutBoardGrid(*grid);
        return true;
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Func_ReadSkin"), 0, error);
        return false;
    }
}

// Returns at once unless takeFirstActivation lets it through. The controls are arranged first and
// data is asked for last, so the layout is settled before the first round starts.
void frm웨이팅::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, QStringLiteral("frm웨이팅")))
        return;
    try {
        테이블사용 = waitingTableYN();
        fr테이블번호->hide();
        QPushButton* complete = CMD[5];
        if (테이블사용 == QLatin1String("Y")) {
            // Completing an entry then asks for its table, in the entry detail window.
            complete->hide();
        } else {
            // Moved to x 610 and widened from 75 to 156 pixels, the button lies over the start of
            // Label29, which was made before it. Rounding and border were fitted to the old width
            // in Form_Load, so both are done again.
            complete->setGeometry(610, complete->y(), 156, complete->height());
            FormRound(complete, 3);
            SHP[5]->setGeometry(0, 0, complete->width(), complete->height());
            complete->show();
        }
        // The view switch, as Load_기능상태 and Set_ViewWaitTypeA leave it: the three lists,
        // stored, shown before the service is asked.
        writeViewWaitType(true);
        // The field takes what is read back, not the literal just written, so it agrees with the
        // stored setting before paintSwitches runs.
        ViewWaitType = readViewWaitType();
        paintSwitches();
        // The switches and the list are read on the board's worker, as its reloads are: the
        // board answers its presses meanwhile, its wait picture turning until the list is in.
        m_switchesWanted = true;
        runLoad(RoundGate::Trigger::User, false);
        Timer_Refresh->start();
    } catch (const std::exception& error) {
        gCfg.ReportError(errorReport(kModule, QStringLiteral("Form_Activate"), 0, 0, QString::fromLocal8Bit(error.what())), 3, 2);
    }
}

// Redraws the page from the store without asking the service. The order is fixed: the choice is
// read before showBoardPage fills the page grids anew, and the ticks and the choice are put back
// after it. The result is showBoardPage's own.
bool frm웨이팅::Load_검색페이지()
{
    rememberChosenEntry();
    const bool shown = showBoardPage(*SPR[2], *SPR[0], *SPR[1], cob페이지->currentIndex());
    restoreTicks();
    chooseRememberedEntry();
    return shown;
}

// Looks at the grid named by m_editGrid, since choosing a row in one page grid clears the
// selection of the other. With no row selected, or an empty one, the entry remembered earlier
// stays, which lets a choice outlive a visit to another page.
void frm웨이팅::rememberChosenEntry()
{
    const Grid& grid = *SPR[size_t(m_editGrid)];
    const int row = grid.selectedRow();
    if (row > 0 && !grid.text(Col_num, row).isEmpty())
        m_chosenEntry = grid.text(Col_num, row);
}

// Goes by entry number, since a party's row can shift between loads. An entry on the shown page is
// selected and m_editGrid follows it; one on another page stays remembered with nothing selected;
// one gone from the store is forgotten. If entry 57 is chosen on page 1, page 2 shows no
// selection, and back on page 1 it is selected again.
void frm웨이팅::chooseRememberedEntry()
{
    // With nothing remembered, the grids' own selections are left alone.
    if (m_chosenEntry.isEmpty())
        return;
    const Grid& store = *SPR[2];
    bool listed = false;
    // The store is searched before the page grids, to tell a party that left the list from one
    // that is merely on another page.
    for (int row = 1; row <= store.maxRows() && !listed; ++row)
        listed = store.text(Col_num, row) == m_chosenEntry;
    if (!listed)
        m_chosenEntry.clear();
    for (int g = 0; g < 2; ++g) {
        Grid& grid = *SPR[size_t(g)];
        // When the entry is not listed this loop does not run for either grid, and control falls
        // to the clearing at the end.
        for (int row = 1; row <= grid.maxRows() && listed; ++row) {
            if (grid.text(Col_num, row) == m_chosenEntry) {
                grid.selectRow(row);
                SPR[size_t(1 - g)]->selectRow(0);
                m_editGrid = g;
                return;
            }
        }
    }
    // Not on the page shown: no other party may look chosen in its place.
    SPR[0]->selectRow(0);
    SPR[1]->selectRow(0);
}

// Works like choosing the state by hand and pressing CMD 0. buildControls ties no handler to
// cob상태, so moving the combo alone would load nothing.
void frm웨이팅::fr건수_Click(int index)
{
    cob상태->setCurrentIndex(index);
    CMD_Click(0);
}

void frm웨이팅::opt기간_Click(int index)
{
    Q_UNUSED(index);
    if (!로딩중)
        Load_검색(0, false);
}

// The two dates can be edited while the box is off and are locked while it is on.
void frm웨이팅::chk전체_Click()
{
    const bool ranged = !chk전체->isChecked();
    기간[0]->setEnabled(ranged);
    기간[1]->setEnabled(ranged);
}

void frm웨이팅::chk지난건보기_Click()
{
    Load_검색(0, false);
}

// An index change made while 로딩중 is set draws nothing; code that sets the flag has to call
// Load_검색페이지 itself if the page must change.
void frm웨이팅::cob페이지_Click()
{
    if (!로딩중)
        Load_검색페이지();
}

// Paints row 0 and column 0 and returns from other cells without drawing. The font is put on the
// painter here because paintPageHeaderCell is handed just the painter, the place and the text.
void frm웨이팅::SPR_DrawItem(int index, int col, int row, QPainter& painter, const QRect& rect)
{
    if (row != 0 && col != 0)
        return;
    Grid& grid = *SPR[size_t(index)];
    painter.setFont(grid.model()->cellFont(col, row));
    paintPageHeaderCell(painter, rect, grid.text(col, row));
}

// Serves all three grids. Header cells (row 0 or column 0) and places outside the grid are turned
// away first, so the code below can use col and row as they are. Past that, two columns act: the
// check cell flips its tick and the contact cell opens the entry.
void frm웨이팅::SPR_Click(int index, int col, int row)
{
    Grid& grid = *SPR[size_t(index)];
    try {
        if (row < 1 || row > grid.maxRows() || col < 1 || col > grid.maxCols())
            return;
        // "수 정" opens the row clicked last, in whichever page grid it is: the other grid's
        // older selection must not look chosen.
        if (index == 0 || index == 1) {
            m_editGrid = index;
            SPR[size_t(1 - index)]->selectRow(0);
        }
        grid.setActiveRow(row);
        if (grid.maxRows() == 0)
            return;
        if (col == Col_체크) {
            const std::optional<int> value = grid.checkValue(col, row);
            if (!value) {
                MsgLog(QStringLiteral("E)frm웨이팅->SPR_Click[Erl:=2](Eno:=13)Type mismatch"));
                return;
            }
            // The old value decides both the cell and m_checked: 0 becomes ticked, another value
            // becomes unticked, so the two stay in step.
            grid.setCheckValue(col, row, *value == 0 ? 1 : 0);
            // Kept by entry number: the page grids are rebuilt at every reload.
            m_checked.set(grid.text(Col_num, row), *value == 0);
        } else if (col == Col_연락처) {
            // A selected row wins over the clicked one, which serves when nothing is selected.
            // Number and title are then read from that same row.
            const int selected = grid.selectedRow() > 0 ? grid.selectedRow() : row;
            grid.setActiveRow(selected);
            선택대기번호 = CLngEx(grid.text(Col_num, selected));
            const QString title = grid.text(Col_접수시간, selected);
            // 0 stands for no entry, so no window is opened.
            if (선택대기번호 == 0)
                return;
            runDialogSequence(Sequence::GridDetail, title);
        }
    } catch (const std::exception& error) {
        MsgLog(QStringLiteral("E)frm웨이팅->SPR_Click[Erl:=0](Eno:=0)") + QString::fromLocal8Bit(error.what()));
    }
}

std::optional<QString> frm웨이팅::SPR_TextTipFetch(int index, int col, int row) const
{
    if (index != 0 || col != Col_메뉴)
        return std::nullopt;
    return menuTipText(SPR[0]->text(Col_메뉴, row));
}

// Opens one of the entry windows and puts the main window, the timer and the list back in order
// afterwards. For Edit and GridDetail the caller must have set 선택대기번호, as createDetail receives
// it; Registration does without. Edit alone leaves the main window undimmed.
void frm웨이팅::runDialogSequence(Sequence sequence, const QString& title)
{
    const bool registration = sequence == Sequence::Registration;
    const bool dims = sequence != Sequence::Edit;
    QWidget* main = mainWindowToDim();

    // Whatever happens below, the refresh comes back on, and the main window its look.
    Timer_Refresh->stop();
    // Declared before the look's guard and so run after it. On the normal path the timer restarts
    // last, once any reload has been started, which puts the next tick a full interval after the
    // end of the sequence.
    auto restartTimer = qScopeGuard([this] { Timer_Refresh->start(); });
    if (sequence == Sequence::GridDetail)
        PauseMs(250);
    if (dims)
        SetWindowAlpha(main, 50);
    setMainCurrentWork(registration ? QStringLiteral("[ 웨이팅 - 수기등록 ]") : QStringLiteral("[ 웨이팅 - 수정 ]"));
    auto restoreLook = [main, dims] {
        // The board's own caption, the one its top button bears: the restore after the user
        // approval dialog finds that button again by it.
        setMainCurrentWork(QStringLiteral("[ 웨이팅리스트 ]"));
        if (dims)
            SetWindowAlpha(main, 0);
    };
    auto lookGuard = qScopeGuard(restoreLook);

    // The windows take the shop's party-size use and mode from the board.
    readSettingsForPress();
    std::unique_ptr<QDialog> dialog;
    if (registration) {
        if (m_dialogs.createRegistration)
            dialog.reset(m_dialogs.createRegistration(m_session, this, m_partySize));
    } else {
        if (m_dialogs.createDetail)
            dialog.reset(m_dialogs.createDetail(m_session, this, m_partySize, 선택대기번호, title));
    }
    // event() raises the counter for each change it hears of, so an equal value after the window
    // closes means that no change has started a reload.
    const int heardBefore = m_changesHeard;
    if (dialog)
        runWorkingWindow(*dialog);
    // Destroys the window now, before the look returns and the list reloads, and not at the end of
    // the scope.
    dialog.reset();

    // The look is restored by hand so that it comes before the reload; dismissing the guard keeps
    // it from being restored a second time on return.
    lookGuard.dismiss();
    restoreLook();
    // A change made in the window started its round already; nothing is asked twice.
    if (m_changesHeard == heardBefore)
        Load_검색(sequence == Sequence::Edit ? 선택대기번호 : 0, false);
}

void frm웨이팅::cmd설정_Click()
{
    setMainCurrentWork(QStringLiteral("[ 주문설정 - 웨이팅설정 ]"));
    if (m_dialogs.showWaitingSettings)
        m_dialogs.showWaitingSettings();
    else
        MsgLog(QStringLiteral("cmd설정_Click: frm설정_웨이팅 is not available"));
}

// Until Env.StatDataReady is set, a press gets a message and no window. Without a factory nothing
// opens at all.
void frm웨이팅::cmd통계_Click()
{
    if (!Env.StatDataReady) {
        MsgBox::show(QStringLiteral("아직 준비되지 않았습니다!"), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    const QString kind = QStringLiteral("웨이팅");
    std::unique_ptr<QDialog> dialog;
    if (m_dialogs.createStatistics)
        dialog.reset(m_dialogs.createStatistics(this, kind));
    if (dialog)
        runWorkingWindow(*dialog);
}

// The case numbers are positions in the buttons table of buildControls, so a change of order there
// has to be followed here. Buttons 3, 4 and 5 share 상태_변경, which gets 0, 1 and 2 for 안내, 호출 and
// 입장완료.
void frm웨이팅::CMD_Click(int index)
{
    runButtonPress(CMD, index, [this, index] {
        switch (index) {
        case 0:
            Load_검색(0, false);
            break;
        case 1: {
            Grid& grid = *SPR[size_t(m_editGrid)];
            // Without a chosen row (or on an empty one) there is no entry to open.
            const int row = grid.maxRows() == 0 ? 0 : grid.selectedRow();
            if (row != 0) {
                grid.setActiveRow(row);
                선택대기번호 = CLngEx(grid.text(Col_num, row));
            }
            // Both tests are needed: without a chosen row 선택대기번호 still holds an earlier number,
            // and a chosen row may itself give 0.
            if (row == 0 || 선택대기번호 == 0) {
                MsgBox::show(QStringLiteral("수정할 웨이팅을 선택해주세요."));
                break;
            }
            runDialogSequence(Sequence::Edit, grid.text(Col_접수시간, row));
            break;
        }
        case 2:
            runDialogSequence(Sequence::Registration, {});
            break;
        case 3:
        case 4:
        case 5:
            상태_변경(index - 3);
            break;
        case 6:
            되돌리기();
            break;
        case 7:
            cmd통계_Click();
            break;
        case 8:
            // With a single page the index comes back as it was, so the combo emits no change and
            // nothing is redrawn; the same goes for the next button.
            cob페이지->setCurrentIndex(previousPageIndex(cob페이지->currentIndex(), cob페이지->count()));
            break;
        case 9:
            cob페이지->setCurrentIndex(nextPageIndex(cob페이지->currentIndex(), cob페이지->count()));
            break;
        default:
            break;
        }
    }, {.module = kModule, .after = [this] { picShadow->hide(); }});
}

// setStyleSheet replaces the whole sheet, so each call writes the complete look, the rule for a
// disabled button included. Pressed swaps the pair: blue on white instead of white on blue.
void frm웨이팅::setButtonLook(int index, bool pressed)
{
    const QString fore = pressed ? QStringLiteral("#008dee") : QStringLiteral("white");
    const QString back = pressed ? QStringLiteral("white") : QStringLiteral("#008dee");
    CMD[size_t(index)]->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; font-family: NanumGothic; "
                       "font-size: 10pt; font-weight: bold; }")
                .arg(fore, back)
            // Shut (its press or a lasting wait), the button shows it as every window's do.
            + disabledButtonRule());
}

void frm웨이팅::CMD_MouseDown(int index)
{
    if (CMD[size_t(index)]->isEnabled()) {
        setButtonLook(index, true);
        // repaint() draws at once, where update() would wait for the event loop, so the pressed
        // look shows even if the work that follows keeps the loop busy.
        CMD[size_t(index)]->repaint();
    }
}

void frm웨이팅::CMD_MouseUp(int index)
{
    if (CMD[size_t(index)]->isEnabled()) {
        setButtonLook(index, false);
        CMD[size_t(index)]->repaint();
    }
}

// With mainRefreshOn() false the tick is let pass while the timer keeps running, so refreshing
// resumes at a later tick without a restart.
void frm웨이팅::Timer_Refresh_Timer()
{
    if (mainRefreshOn())
        runLoad(RoundGate::Trigger::Timer, false);
}

bool frm웨이팅::event(QEvent* event)
{
    // A change made in a window the board opened (the detail, the registration, the edit) is
    // read at once, while that window is still up.
    if (event->type() == waitingListChangedEvent()) {
        event->accept();
        // Counted so that runDialogSequence, once its window has closed, sees that a reload was
        // started here and skips its own.
        ++m_changesHeard;
        Load_검색(0, false);
        return true;
    }
    return QWidget::event(event);
}

// Gives labels and frames a click, taken at the release of a mouse button. Returning true consumes
// the event, so a release on a tile's label does not travel on to the frames around it and count
// again.
bool frm웨이팅::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < int(lblOnOff.size()); ++i) {
            if (watched == lblOnOff[size_t(i)]) {
                lblOnOff_Click(i);
                return true;
            }
        }
        if (watched == cmd설정) {
            cmd설정_Click();
            return true;
        }
        if (watched == cmd통계) {
            cmd통계_Click();
            return true;
        }
        // A widget without the property gives an invalid QVariant. Testing the number itself would
        // not do, since 0 is the first tile's.
        if (const QVariant index = watched->property(kIndexProperty); index.isValid()) {
            fr건수_Click(index.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tn::board
