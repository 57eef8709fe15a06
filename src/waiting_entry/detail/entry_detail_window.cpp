/*
 * Runs the modal dialog that shows one waiting party and offers the actions on it. The constructor
 * builds all controls and reads the stored options, but the service is asked only once the window
 * has been painted and activated. Load_웨이팅데이터 reads the entry in the calling thread, rereadEntry
 * on the worker, and both end in showEntry. There m_entryShown is set, and openStateActions opens
 * or shuts the state buttons by it. Tokens missing from an answer leave most controls untouched,
 * so texts of an earlier reading can stay in view.
 */
#include "waiting_entry/detail/entry_detail_window.h"

#include "foundation/guarded_wait.h"
#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/program_name.h"
#include "foundation/service/service_worker.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/order_text.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/first_paint_gui.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_entry/detail/entry_detail.h"
#include "waiting_entry/entry_look_gui.h"
#include "waiting_entry/order_grid_gui.h"
#include "waiting_entry/registration_requests.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace tn {

namespace {

const QString kWindowName = QStringLiteral("frm웨이팅_수정");
// Names from the left, prices from the right, every row 30 pixels high; "NO" stays empty.
constexpr OrderGridLook kOrderGridLook{.rowHeight = 30,
                                       .headerHeight = 25,
                                       .widths = {25, 35, 220, 60, 97, 30},
                                       .namesLeftPricesRight = true,
                                       .shownRowHeight = 30,
                                       .numberedLines = false};
const QString kBoldFont = QStringLiteral("나눔고딕 ExtraBold");
const QString kFont = QStringLiteral("나눔고딕");
const QColor kStateColour(192, 64, 0);
const QColor kTimeColour(0, 112, 192);
// The text buttons that change the entry's state (not "수 정" nor "▼").
const int kStateActionButtons[] = {0, 3, 4, 5, 6, 7};

// The picture buttons: caption (shown as text when the picture is missing) and picture file.
struct PictureButton
{
    // Both texts are UTF-8 bytes and go through QString::fromUtf8 before use.
    const char* caption;
    const char* picture;
};
// The position in this table is also the index in CMD2 and the argument of CMD2_Click, and it
// pairs with the parent and place listed in buildUi. Reordering one table alone would put a
// caption on another action.
const PictureButton kPictureButtons[6] = {
    {"고객안내", "\\0404btn0.png"}, {"고객호출", "\\0404btn1.png"}, {"입장완료", "\\0404btn2.png"},
    {"대기취소", "\\0404btn3.png"}, {"NO-SHOW", "\\0404btn4.png"},  {"계산완료", "\\0404btn5.png"},
};

// The panel paints its own light background so that the window's picture or dark colour does not
// show through. Controls placed in it inherit its text colours through the palette. Only the
// active and inactive groups are set, which leaves the disabled group to the style.
QFrame* panel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* frame = placed(new QFrame(parent), name, geometry);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(248, 249, 251));
    // Black texts while ready; a shut control's text keeps the style's grey.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, QColor(0, 0, 0));
        palette.setColor(group, QPalette::ButtonText, QColor(0, 0, 0));
    }
    frame->setPalette(palette);
    return frame;
}

// The look of the window's texts: Nanum Gothic, black unless told otherwise, centred in height.
LabelLook textLook(Qt::Alignment alignment, const QColor& colour = QColor(0, 0, 0), int pointSize = 12, bool bold = false)
{
    QFont font(kFont, pointSize);
    font.setBold(bold);
    return {.alignment = alignment | Qt::AlignVCenter, .font = font, .colour = colour};
}

// A caption cell at the left of a frame (the "인원" and "현재 상태" cells).
void captionCell(QWidget* frame, const QString& name, const QString& text, const QRect& geometry)
{
    // The label sits inside the cell, so its rectangle starts at 0,0 and takes only the size of
    // the geometry. The cell's style sheet has no selector and therefore reaches the label too,
    // which adds just its text colour.
    auto* cell = new QFrame(frame);
    cell->setObjectName(name);
    cell->setGeometry(geometry);
    cell->setStyleSheet(QStringLiteral("background-color: rgb(0, 141, 238);"));
    QLabel* label = plainLabel(cell, text, QRect(QPoint(0, 0), geometry.size()));
    label->setStyleSheet(QStringLiteral("color: white;"));
}

} // namespace

frm웨이팅_수정::frm웨이팅_수정(ShopSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_reader(new ServiceWorker(kWindowName, this))
{
    // During the set-up m_reader exists already but m_firstPaint is still null; event() copes with
    // that by the order of its tests.
    setObjectName(kWindowName);
    setWindowTitle(programName());
    Form_Load();
    // The first activation loads: it waits until the window is on screen to show its wait picture
    // (platforms without window activation, offscreen, get it from here too).
    m_firstPaint = new FirstPaintGate(this, [this] {
        // If the activation came before the first paint, event() let it pass without loading, and
        // this call makes up for it.
        if (첫활성화)
            Form_Activate();
    });
}

// The controls are children of the window or of its panels, so Qt deletes them together with it
// and nothing is freed by hand.
frm웨이팅_수정::~frm웨이팅_수정() = default;

void frm웨이팅_수정::setTitleText(const QString& title)
{
    // showEntry replaces this title when an entry has loaded; after a failed load it stays.
    lblTitle->setText(title);
}

// buildUi has to come first, because every later step uses the controls it creates. An exception
// ends the set-up where it happened and is logged, not passed on to the opener.
void frm웨이팅_수정::Form_Load()
{
    try {
        buildUi();
        // The window is placed over the main window or, failing that, over the top-level window of
        // its parent. With neither, no position is set here.
        QWidget* main = mainWindowToDim();
        if (!main && parentWidget())
            main = parentWidget()->window();
        if (main)
            placeOver(this, main);
        // The picture is scaled once to size(), which buildUi has already fixed at 975 x 670. The
        // close area has no text of its own, so without the picture it gets a visible cross.
        const QString background = skinPicturePath(QStringLiteral("\\0404a.gif"));
        if (!background.isEmpty()) {
            QPalette palette = this->palette();
            palette.setBrush(QPalette::Window, QPixmap(background).scaled(size()));
            setPalette(palette);
        } else {
            lblTerminate->setText(QStringLiteral("✕"));
        }
        for (QPushButton* button : CMD2)
            button->setEnabled(true);
        // showEntry skips a control whose token the answer lacks, so these texts must start out
        // empty.
        for (QLabel* label : {lb주문시간, lb지난시간, lb인원, lb합석, lb이름, lb휴대폰})
            label->clear();
        txt좌석->clear();

        // A value that is no whole number reads as 0 (unticked): the set-up goes on.
        chk고객호출시_입장완료->setChecked(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), 0) != 0);
        // Any number but 0 ticks the box. The member keeps the number as read until a click turns
        // it into 0 or 1.
        AutoCancelWait = gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("AutoCancelWait"), 0);
        chk상태변경시_창닫기->setChecked(AutoCancelWait != 0);
        // This must be read before placeSeatMode, which decides through seatMode() and so by this
        // value.
        WaittingTableYN = waitingTableYN();
        placeSeatMode();
        // One kind of payment is chosen from the start, so the pair is never without a choice.
        opt현금카드[0]->setChecked(true);

        picWait->readSkin();
        picShadow->setGeometry(rect());
        picShadow->hide();

        buildOrderGrid();
        Text3->setPlainText(readReasonMemory());
    } catch (const std::exception& error) {
        logException(kWindowName, QStringLiteral("Form_Load"), 0, error);
    }
}

// Creates each control once at a fixed pixel position relative to its parent, panels before their
// contents. Values, options and the seat layout follow in Form_Load.
void frm웨이팅_수정::buildUi()
{
    setFixedSize(975, 670);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // This dark colour remains the background when the skin has no picture for the window.
    palette.setColor(QPalette::Window, QColor(40, 52, 70));
    setPalette(palette);

    lblTitle = placedLabel(this, QStringLiteral("lblTitle"), {}, QRect(18, 11, 545, 36),
                           textLook(Qt::AlignLeft, Qt::white, 18, true));
    // textLook builds its font from kFont, so the title's heavier family has to be set afterwards.
    lblTitle->setFont([] {
        QFont font(kBoldFont, 18);
        font.setBold(true);
        return font;
    }());
    lblTerminate = placedLabel(this, QStringLiteral("lblTerminate"), {}, QRect(915, 0, 60, 55),
                               textLook(Qt::AlignCenter, Qt::white, 18));
    lblTerminate->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal; eventFilter turns the mouse release on it into
    // lblTerminate_Click.
    lblTerminate->installEventFilter(this);

    ctFrame2 = panel(this, QStringLiteral("ctFrame2"), QRect(10, 65, 277, 70));
    chk고객호출시_입장완료 = new QCheckBox(QStringLiteral("고객 호출시 입장완료 처리하기"), ctFrame2);
    chk고객호출시_입장완료->setObjectName(QStringLiteral("chk고객호출시_입장완료"));
    chk고객호출시_입장완료->setGeometry(12, 8, 255, 26);
    chk상태변경시_창닫기 = new QCheckBox(QStringLiteral("기능 선택시 자동 창닫기"), ctFrame2);
    chk상태변경시_창닫기->setObjectName(QStringLiteral("chk상태변경시_창닫기"));
    chk상태변경시_창닫기->setGeometry(12, 36, 255, 26);
    // clicked, not toggled: only the staff's click stores the option, never the set-up.
    connect(chk고객호출시_입장완료, &QCheckBox::clicked, this, [this] { chk고객호출시_입장완료_Click(); });
    connect(chk상태변경시_창닫기, &QCheckBox::clicked, this, [this] { chk상태변경시_창닫기_Click(); });

    ctFrame1 = panel(this, QStringLiteral("ctFrame1"), QRect(290, 65, 242, 70));
    captionCell(ctFrame1, QStringLiteral("frLabel_7"), QStringLiteral("현재\n상태"), QRect(5, 5, 60, 60));
    lb현재상태 = placedLabel(ctFrame1, QStringLiteral("lb현재상태"), {}, QRect(70, 5, 167, 60),
                         textLook(Qt::AlignCenter, kStateColour, 18, true));

    ctFrame3 = panel(this, QStringLiteral("ctFrame3"), QRect(10, 140, 522, 140));
    lb주문시간 = placedLabel(ctFrame3, QStringLiteral("lb주문시간"), {}, QRect(25, 8, 260, 32),
                         textLook(Qt::AlignLeft, kTimeColour));
    lb지난시간 = placedLabel(ctFrame3, QStringLiteral("lb지난시간"), {}, QRect(290, 8, 207, 32),
                         textLook(Qt::AlignRight, kStateColour));
    // The caption cell, the party size and the seating wish share this frame, so showEntry hides
    // or shows all three with one call.
    fr인원 = panel(ctFrame3, QStringLiteral("fr인원"), QRect(25, 45, 472, 40));
    captionCell(fr인원, QStringLiteral("frLabel_0"), QStringLiteral("인원"), QRect(0, 0, 60, 40));
    lb인원 = placedLabel(fr인원, QStringLiteral("lb인원"), {}, QRect(70, 0, 200, 40),
                       textLook(Qt::AlignLeft, QColor(0, 0, 0), 12, true));
    lb합석 = placedLabel(fr인원, QStringLiteral("lb합석"), {}, QRect(270, 0, 195, 40), textLook(Qt::AlignRight, kTimeColour));
    lb이름 = placedLabel(ctFrame3, QStringLiteral("lb이름"), {}, QRect(25, 95, 230, 34),
                       textLook(Qt::AlignRight, QColor(0, 0, 0), 14, true));
    lb휴대폰 = placedLabel(ctFrame3, QStringLiteral("lb휴대폰"), {}, QRect(270, 95, 227, 34),
                        textLook(Qt::AlignLeft, QColor(0, 0, 0), 14, true));

    ctFrame5 = panel(this, QStringLiteral("ctFrame5"), QRect(10, 285, 522, 195));
    placedLabel(ctFrame5, QStringLiteral("Label2"), QStringLiteral("원하는 기능을 클릭해 주세요."), QRect(10, 8, 502, 30),
                textLook(Qt::AlignCenter, kStateColour));
    fr좌석 = panel(ctFrame5, QStringLiteral("fr좌석"), QRect(225, 155, 294, 38));
    plainLabel(fr좌석, QStringLiteral("TABLE"), QRect(4, 4, 70, 30));
    txt좌석 = new QLineEdit(fr좌석);
    txt좌석->setObjectName(QStringLiteral("txt좌석"));
    txt좌석->setGeometry(78, 4, 120, 30);
    txt좌석->setAlignment(Qt::AlignCenter);
    // Holds the seat as the service gave it, while txt좌석 beside it is the editable copy that
    // showEntry refills from here.
    lbl좌석 = placedLabel(fr좌석, QStringLiteral("lbl좌석"), {}, QRect(202, 4, 88, 30), textLook(Qt::AlignCenter));

    ctFrame6 = panel(this, QStringLiteral("ctFrame6"), QRect(10, 485, 522, 175));
    const QString help[] = {QStringLiteral("고객안내: 입장 시간이 다 되어 갈 경우 안내"),
                            QStringLiteral("고객호출: 입장을 알리는 안내"),
                            QStringLiteral("입장완료: 입장완료 처리 후 리스트에서 없어짐"),
                            QStringLiteral("대기취소:  대기 취소가 필요한 경우 사용"),
                            QStringLiteral("NO-SHOW:  고의로 미방문한 경우 ( 향후 신청불가 처리 )")};
    // The object names count down while the rows go down: the first line is Label1_6, the last
    // Label1_2. The rows are 31 pixels apart, so the fifth starts at 136 and ends at 164, inside
    // the panel's 175.
    for (int i = 0; i < 5; ++i) {
        placedLabel(ctFrame6, QStringLiteral("Label1_%1").arg(6 - i), help[i], QRect(20, 12 + i * 31, 490, 28),
                    textLook(Qt::AlignLeft, QColor(64, 64, 64), 11));
    }

    frLayer = panel(this, QStringLiteral("frLayer"), QRect(540, 65, 425, 324));
    SPR = new Grid(frLayer);
    SPR->setObjectName(QStringLiteral("SPR"));
    SPR->setGeometry(1, 1, 422, 276);
    plainLabel(frLayer, QStringLiteral("TOTAL"), QRect(160, 282, 90, 36));
    lb합계금액 = placedLabel(frLayer, QStringLiteral("lb합계금액"), {}, QRect(250, 282, 165, 36),
                         textLook(Qt::AlignRight, Qt::white, 16, true));
    // A label does not fill its background by default; without this the accent colour set below
    // would not appear and the white total would stand on the light panel.
    lb합계금액->setAutoFillBackground(true);
    lb합계금액->setContentsMargins(0, 0, 10, 0);
    QPalette totalPalette = lb합계금액->palette();
    totalPalette.setColor(QPalette::Window, kEntryAccent);
    lb합계금액->setPalette(totalPalette);

    ctFrame4 = panel(this, QStringLiteral("ctFrame4"), QRect(540, 395, 425, 170));
    plainLabel(ctFrame4, QStringLiteral("+"), QRect(10, 7, 36, 52));
    Text3 = new QPlainTextEdit(ctFrame4);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(50, 7, 299, 52);
    // Tab moves on to the next control instead of putting a tab character into the reason.
    Text3->setTabChangesFocus(true);
    Text3->setFont(panelFont(14.25));

    fr계산완료 = panel(this, QStringLiteral("fr계산완료"), QRect(540, 570, 425, 90));
    const QString payKinds[] = {QStringLiteral("현금"), QStringLiteral("카드")};
    // Index 0 is cash and 1 is card. Radio buttons with the same parent exclude each other, so
    // ticking one clears the other without further code.
    for (int i = 0; i < 2; ++i) {
        opt현금카드[i] = new QRadioButton(payKinds[i], fr계산완료);
        opt현금카드[i]->setObjectName(QStringLiteral("opt현금카드_%1").arg(i));
        opt현금카드[i]->setGeometry(40 + i * 130, 30, 110, 30);
    }

    // Text buttons: "수 정" and "▼" in view, the six state actions in a row below the edge.
    struct TextButton
    {
        // The parent does two jobs: the geometry is relative to it, and the window itself as
        // parent marks a button that is kept hidden.
        QWidget* parent;
        const char* caption;
        QRect geometry;
    };
    // The position is the index in CMD and the argument of CMD_Click. The entries placed on the
    // window itself are 0 and 3 to 7, the same ones kStateActionButtons lists, so a change here
    // must be carried over there.
    const TextButton texts[8] = {
        {this, "계산완료", {915, 675, 131, 57}},    {frLayer, "수 정", {10, 282, 131, 36}},
        {ctFrame4, "▼", {355, 7, 66, 52}},          {this, "대기취소", {600, 675, 136, 57}},
        {this, "NO-SHOW", {763, 675, 136, 57}},     {this, "고객안내", {40, 675, 136, 57}},
        {this, "고객호출", {205, 675, 136, 57}},    {this, "입장완료", {370, 675, 136, 57}},
    };
    for (int i = 0; i < 8; ++i) {
        CMD[i] = panelButton(texts[i].parent, QStringLiteral("CMD_%1").arg(i), QString::fromUtf8(texts[i].caption),
                             texts[i].geometry, {.font = panelFont(14.25), .fill = kEntryAccent});
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
        CMD[i]->installEventFilter(this);
        // Below the lower edge nobody sees them; hidden, they cannot peek out either.
        if (texts[i].parent == this)
            CMD[i]->hide();
    }

    // Picture buttons, 64 x 83: three in the action area, two under the reason, one to pay.
    const std::pair<QWidget*, QPoint> pictures[6] = {
        {ctFrame5, {90, 80}}, {ctFrame5, {220, 80}}, {ctFrame5, {350, 80}},
        {ctFrame4, {125, 75}}, {ctFrame4, {250, 75}}, {fr계산완료, {315, 2}},
    };
    for (int i = 0; i < 6; ++i) {
        QPushButton* button =
            placedButton(pictures[i].first, QStringLiteral("CMD2_%1").arg(i), {}, QRect(pictures[i].second, QSize(64, 83)));
        button->setFlat(true);
        const QString picture = skinPicturePath(QString::fromUtf8(kPictureButtons[i].picture));
        const QPixmap pixmap(picture);
        // Two tests are needed: a path may be found and its file still not give a picture. In
        // either case the button shows its caption as text, so it stays recognisable.
        if (!picture.isEmpty() && !pixmap.isNull()) {
            button->setIcon(pictureWithShutLook(pixmap));
            button->setIconSize(QSize(64, 83));
            button->setToolTip(QString::fromUtf8(kPictureButtons[i].caption));
        } else {
            button->setText(QString::fromUtf8(kPictureButtons[i].caption));
        }
        connect(button, &QPushButton::clicked, this, [this, i] { CMD2_Click(i); });
        // The filter drops the double-click event, so two quick presses start the action once.
        button->installEventFilter(this);
        CMD2[i] = button;
    }

    // The shared wait picture: the skin's picture plays while shown.
    picWait = new WaitPicture(this, QSize(160, 120), QStringLiteral("잠시만 기다려 주세요..."));
    // The entry is read again while the window takes its presses: a press on the picture goes
    // to the control below.
    picWait->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Made after the other controls, so it lies above them when shown. Form_Load stretches it over
    // the whole window and hides it.
    picShadow = new QLabel(this);
    picShadow->setObjectName(QStringLiteral("picShadow"));
}

void frm웨이팅_수정::buildOrderGrid()
{
    // showEntry passes the same look to showOrderRows, so the columns laid out here and the rows
    // filled in later agree.
    layOutOrderGrid(*SPR, kOrderGridLook);
}

// Seat mode needs room for the seat frame, which starts at 155 in ctFrame5. The pictures are 83
// high: from 60 they end at 143 and clear it, from 80 they would end at 163 and overlap it. The
// payment panel goes with the mode as well, and with it the sixth picture button, which is its
// child.
void frm웨이팅_수정::placeSeatMode()
{
    const int top = seatMode() ? 60 : 80;
    for (int i = 0; i < 3; ++i)
        CMD2[i]->move(CMD2[i]->x(), top);
    fr좌석->setVisible(seatMode());
    fr계산완료->setVisible(seatMode());
    txt좌석->clear();
}

bool frm웨이팅_수정::event(QEvent* event)
{
    // The type is tested first because other events already arrive during construction, before
    // m_firstPaint is set. An activation before the first paint loads nothing here and is left to
    // the paint gate.
    if (event->type() == QEvent::WindowActivate && m_firstPaint->painted())
        Form_Activate();
    return QDialog::event(event);
}

void frm웨이팅_수정::keyPressEvent(QKeyEvent* event)
{
    // QDialog itself would close on Escape and press a default button on Enter, which could start
    // a state action by accident; those keys must therefore not reach it.
    if (!swallowDialogKey(event))
        QDialog::keyPressEvent(event);
}

bool frm웨이팅_수정::eventFilter(QObject* watched, QEvent* event)
{
    // A double press reaches a button as press, release, double-click, release. With the third
    // event taken the button is not down at the last release, so clicked comes once. Events the
    // shared filter leaves alone go on to QDialog.
    return filterCloseAreaAndDoublePress(watched, event, lblTerminate, [this] { lblTerminate_Click(); })
        || QDialog::eventFilter(watched, event);
}

void frm웨이팅_수정::Form_Activate()
{
    // Both event() and the paint gate come here, so this check decides which call may load; the
    // others end without touching the window.
    if (!takeFirstActivation(첫활성화, kWindowName))
        return;
    Load_웨이팅데이터();
}

void frm웨이팅_수정::showWait(bool shown)
{
    showWaitPicture(picWait, shown);
}

// Returns only after the entry has been read and shown, or its failure reported. Each way out of
// the reading hides the wait picture before showEntry, which may open a message box.
void frm웨이팅_수정::Load_웨이팅데이터()
{
    // A reading on its way is older than this one.
    m_reader->stop();
    Loaded<QString> loaded;
    try {
        // The old order rows go before the reading starts, so after a failed load the grid is
        // empty.
        SPR->setMaxRows(0);
        showWait(true);
        loaded = loadEntryDetailAnswer(m_session.login(), 대기번호);
        showWait(false);
    } catch (const std::exception& error) {
        logException(kWindowName, QStringLiteral("Load_웨이팅데이터"), 0, error);
        // Stored as an error so that showEntry takes its failure branch; left as it was, the empty
        // text could pass for a loaded answer.
        loaded = std::unexpected(QString::fromLocal8Bit(error.what()));
        showWait(false);
    }
    showEntry(loaded);
}

// Unlike Load_웨이팅데이터 this returns at once and leaves the old order rows in view until the new
// answer is shown.
void frm웨이팅_수정::rereadEntry()
{
    m_reader->stop();
    showWait(true);
    // The reading works on the login it is handed and on a copy of the wait number, so it touches
    // no member of the window. Controls are changed only in the returned Delivery; moving such a
    // call into the reading would touch them from the worker.
    m_reader->start(m_session.login(), [this, number = 대기번호](const LoginValues& login,
                                                              const std::atomic<bool>& cancel) -> ServiceWorker::Delivery {
        // The flag is passed on so that stopping the reader also ends a request still under way.
        const Loaded<QString> loaded = loadEntryDetailAnswer(login, number, &cancel);
        // The answer is copied into the closure because the local one ends with this function.
        return [this, loaded] {
            showWait(false);
            showEntry(loaded);
        };
    });
}

void frm웨이팅_수정::showEntry(const Loaded<QString>& loaded)
{
    SPR->setRedraw(false);
    // The guard turns drawing on again on each way out, the early return and an exception
    // included.
    auto redraw = qScopeGuard([this] { SPR->setRedraw(true); });
    // Without the entry nothing may change its state, and nothing is shown that the service
    // did not say.
    m_entryShown = loaded.has_value();
    // Done before the message box, so the buttons are already shut while the box is open.
    openStateActions();
    if (!loaded) {
        MsgBox::show(entryNotLoadedMessage());
        return;
    }
    const QString& answer = *loaded;

    // From here a token the answer lacks leaves its control as it was.
    const EntryDetail detail = readEntryDetail(answer);
    if (detail.regdate)
        lb주문시간->setText(*detail.regdate);
    // A token of 17 reads "17분 지남".
    if (detail.timeeffect)
        lb지난시간->setText(*detail.timeeffect + QStringLiteral("분 지남"));
    if (detail.names)
        lb이름->setText(*detail.names);
    if (detail.phone)
        lb휴대폰->setText(*detail.phone);
    // A guest who left no name gets the title alone, not an empty pair of brackets.
    const QString name = lb이름->text();
    // The name comes from the label, so an answer without that token keeps the earlier name in the
    // title. Only the test trims: a name of blanks counts as none, any other is shown as it
    // stands, "A" as "웨이팅 고객 처리 (A)".
    lblTitle->setText(name.trimmed().isEmpty() ? QStringLiteral("웨이팅 고객 처리")
                                               : QStringLiteral("웨이팅 고객 처리 (") + name + QStringLiteral(")"));
    // The kind of payment matters only for a paid entry: "완료2" with "카드" shows "계산완료(카드)". A
    // missing kind is passed as empty text.
    if (detail.YN)
        lb현재상태->setText(entryStateCaption(*detail.YN, detail.paytype.value_or(QString())));
    if (detail.SelectTable)
        lbl좌석->setText(*detail.SelectTable);
    // Runs even when the answer names no seat, so each showing replaces what was typed here with
    // the seat last received.
    txt좌석->setText(lbl좌석->text());
    // Unlike its neighbours this label is always written: without a party size it becomes empty
    // instead of keeping the old text.
    lb인원->setText(entryPartyCaption(detail.personcounts.value_or(QString())));
    if (detail.CheckTable)
        lb합석->setText(entrySeatingCaption(detail.CheckTable));
    fr인원->setVisible(인원사용);

    const QVector<OrderGridRow> rows = entryOrderRows(answer);
    showOrderRows(*SPR, rows, kOrderGridLook);
    // Only the main rows count. Two of 8,000 and 4,500 make 12,500, whatever surcharges their sub
    // rows list, because those are already inside the line totals.
    lb합계금액->setText(thousands(entryOrderTotal(rows)) + QStringLiteral("원"));
}

// Picture buttons and their text twins follow the same flag, so neither way in is open without an
// entry. The edit and phrase buttons, CMD 1 and 2, are left as they are.
void frm웨이팅_수정::openStateActions()
{
    for (QPushButton* button : CMD2)
        button->setEnabled(m_entryShown);
    for (const int index : kStateActionButtons)
        CMD[size_t(index)]->setEnabled(m_entryShown);
}

void frm웨이팅_수정::chk고객호출시_입장완료_Click()
{
    // Written at the click itself, so the choice holds however the window is closed, and the next
    // Form_Load reads it back.
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), chk고객호출시_입장완료->isChecked() ? 1 : 0);
}

void frm웨이팅_수정::chk상태변경시_창닫기_Click()
{
    // The member is updated along with the stored value, so the open window and the settings agree
    // at once.
    AutoCancelWait = chk상태변경시_창닫기->isChecked() ? 1 : 0;
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("AutoCancelWait"), AutoCancelWait);
}

void frm웨이팅_수정::lblTerminate_Click()
{
    // Ends the modal run with the rejected result; the window is only hidden by this, and deleting
    // it is left to the opener.
    reject();
}

} // namespace tn
