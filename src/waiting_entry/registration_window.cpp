#include "waiting_entry/registration_window.h"

#include "foundation/guarded_wait.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/program_name.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/first_paint_gui.h"
#include "foundation/ui/list_changed_gui.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_entry/entry_look_gui.h"
#include "waiting_entry/keypad.h"
#include "waiting_entry/order_grid_gui.h"
#include "waiting_entry/order_rows.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace tn {

namespace {

const QColor kAccent = kEntryAccent;
const QColor kKeyColour(64, 64, 64);
const QColor kMemberMemo(248, 248, 248);
const QColor kGuestMemo(255, 255, 192);

const QString kBoldFont = QStringLiteral("나눔고딕 ExtraBold");

const QString kCustomerLabel = QStringLiteral("고       객\n정보/특성");
const QString kTryAgain = QStringLiteral("실패! 다시 시도해주세요.");
// The member lookup got no answer at all: nothing is known about the phone.
const QString kLookupFailed = QStringLiteral("회원 조회에 실패했습니다.\n\n잠시 후 다시 검색해주세요.");
// A pre-order exists but cannot be turned into what the service reads.
const QString kOrderUnreadable = QStringLiteral("주문 내역을 보낼 수 없습니다.\n\n메뉴를 다시 선택해주세요.");
// The edit window has no stored entry to start from: a save would overwrite it blind.
const QString kEntryNotLoaded = entryNotLoadedMessage();
const QString kStoredOrderUnreadable =
    QStringLiteral("저장된 주문 내역을 읽을 수 없습니다.\n\n수정하면 주문이 지워지므로 저장할 수 없습니다.");

// Registration centres every column; the edit layout reads names from the left and prices from
// the right (their "원" keeps a margin there), and its rows are taller.
OrderGridLook orderGridLook(WaitingEntryWindow::Mode mode)
{
    const bool edit = mode == WaitingEntryWindow::Mode::Edit;
    return {.rowHeight = 25,
            .headerHeight = 20,
            .widths = {35, 35, 230, 100, 100, 40},
            .namesLeftPricesRight = edit,
            .shownRowHeight = edit ? 30 : 0,
            .numberedLines = true};
}

WaitingEntryWindow::MenuPadOpener& menuPadOpener()
{
    static WaitingEntryWindow::MenuPadOpener opener;
    return opener;
}


} // namespace

WaitingEntryWindow::WaitingEntryWindow(ShopSession& session, Mode mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_mode(mode)
{
    setObjectName(mode == Mode::Register ? QStringLiteral("frm웨이팅_수기등록") : QStringLiteral("frm웨이팅_수정A"));
    setWindowTitle(programName());
    // The first activation loads: it waits until the window is on screen to show its wait picture
    // (platforms without window activation, offscreen, get it from here too).
    m_firstPaint = new FirstPaintGate(this, [this] {
        if (첫활성화)
            Form_Activate();
    });
    try {
        buildUi();
        if (m_mode == Mode::Register)
            m_title->setText(QStringLiteral("웨이팅 수기등록"));
        else
            m_saveRefusal = kEntryNotLoaded; // until the first activation has loaded the entry
        m_seating[0]->setChecked(true);
    } catch (const std::exception& error) {
        logException(logName(), QStringLiteral("Form_Load"), 0, error);
    }
}

WaitingEntryWindow::~WaitingEntryWindow() = default;

QString WaitingEntryWindow::logName() const
{
    return m_mode == Mode::Register ? QStringLiteral("frm웨이팅_수기등록") : QStringLiteral("frm웨이팅_수정A");
}

void WaitingEntryWindow::setMenuPadOpener(MenuPadOpener opener)
{
    menuPadOpener() = std::move(opener);
}

void WaitingEntryWindow::setTitleText(const QString& title)
{
    m_title->setText(title);
}

void WaitingEntryWindow::buildUi()
{
    setFixedSize(920, 620);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(palette);

    // The title stands on the blue band at the top, the skin's or the built-in one.
    m_title = placedLabel(this, QStringLiteral("lblTitle"), {}, QRect(13, 16, 410, 36),
                          {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
    QFont titleFont(kBoldFont, 18);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: white;"));

    m_terminate = placedLabel(this, QStringLiteral("lblTerminate"), {}, QRect(855, 0, 60, 55));
    m_terminate->setStyleSheet(QStringLiteral("color: white;"));
    m_terminate->setFont(QFont(kBoldFont, 18));
    m_terminate->setCursor(Qt::PointingHandCursor);
    m_terminate->setAttribute(Qt::WA_TranslucentBackground);
    m_terminate->installEventFilter(this);

    plainLabel(this, QStringLiteral("연 락 처"), QRect(20, 75, 80, 32));
    m_phone = new QLineEdit(this);
    m_phone->setObjectName(QStringLiteral("txt연락처"));
    m_phone->setGeometry(105, 75, 220, 32);
    m_phone->setFont(QFont(kBoldFont, 12));
    m_phone->setReadOnly(m_mode == Mode::Edit);

    m_cmd[0] = panelButton(this, QStringLiteral("CMD_0"), QStringLiteral("메뉴 선택"), QRect(415, 72, 487, 42),
                           {.font = panelFont(15.75), .fill = kAccent});
    m_cmd[1] = panelButton(this, QStringLiteral("CMD_1"),
                           m_mode == Mode::Register ? QStringLiteral("등록 완료") : QStringLiteral("수정 완료"),
                           QRect(15, 565, 396, 42), {.font = panelFont(15.75), .fill = kAccent});
    m_cmd[2] = panelButton(this, QStringLiteral("CMD_2"), QStringLiteral("검 색"), QRect(331, 75, 71, 32),
                           {.font = panelFont(12), .fill = kAccent});
    for (int i = 0; i < int(m_cmd.size()); ++i) {
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
        m_cmd[i]->installEventFilter(this);
    }

    // Keypad: "0".."4" and "←" on the first row, "5".."9" and "010" on the second.
    const int columns[] = {20, 84, 148, 212, 276, 340};
    for (int i = 0; i < 12; ++i) {
        QString text = QString::number(i);
        QPoint at;
        if (i <= 4)
            at = {columns[i], 115};
        else if (i <= 9)
            at = {columns[i - 5], 165};
        else if (i == PhoneKey010)
            at = {columns[5], 165}, text = QStringLiteral("010");
        else
            at = {columns[5], 115}, text = QStringLiteral("←");
        m_keys[i] = panelButton(this, QStringLiteral("CMD2_%1").arg(i), text, QRect(at, QSize(62, 47)),
                                {.font = panelFont(14.25), .fill = kKeyColour});
        m_keys[i]->setFocusPolicy(Qt::NoFocus);
        connect(m_keys[i], &QPushButton::clicked, this, [this, i] { CMD2_Click(i); });
    }

    // Party size: three frames at one place, one shown by the mode.
    auto countFrame = [this](const QString& name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setGeometry(20, 230, 382, 137);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->hide();
        return frame;
    };
    auto countRow = [this](QFrame* frame, int y, const QString& caption, const QString& name, int minusIndex) {
        plainLabel(frame, caption, QRect(5, y, 70, 47));
        auto* box = new QLineEdit(frame);
        box->setObjectName(name);
        box->setGeometry(147, y, 80, 47);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(QFont(kBoldFont, 12));
        plainLabel(frame, QStringLiteral("명"), QRect(300, y + 5, 40, 37));
        for (int k = 0; k < 2; ++k) {
            const int index = minusIndex + k;
            m_steppers[index] = panelButton(frame, QStringLiteral("CMD3_%1").arg(index),
                                            k == 0 ? QStringLiteral("-") : QStringLiteral("+"),
                                            QRect(k == 0 ? 80 : 232, y, 62, 47),
                                            {.font = panelFont(24), .fill = kKeyColour});
            m_steppers[index]->setFocusPolicy(Qt::NoFocus);
            connect(m_steppers[index], &QPushButton::clicked, this, [this, index] { CMD3_Click(index); });
        }
        return box;
    };
    m_frameTotal = countFrame(QStringLiteral("fr총인원"));
    m_total = countRow(m_frameTotal, 45, QStringLiteral("총인원:"), QStringLiteral("txt인원_총인원"), 0);
    m_frameMenWomen = countFrame(QStringLiteral("fr남여"));
    m_men = countRow(m_frameMenWomen, 15, QStringLiteral("남자:"), QStringLiteral("txt인원_남성"), 2);
    m_women = countRow(m_frameMenWomen, 75, QStringLiteral("여자:"), QStringLiteral("txt인원_여성"), 4);
    m_frameAdultsChildren = countFrame(QStringLiteral("fr대소"));
    m_adults = countRow(m_frameAdultsChildren, 15, QStringLiteral("대인:"), QStringLiteral("txt인원_대인"), 6);
    m_children = countRow(m_frameAdultsChildren, 75, QStringLiteral("소인:"), QStringLiteral("txt인원_소인"), 8);

    auto* seatingFrame = new QFrame(this);
    seatingFrame->setGeometry(20, 375, 382, 82);
    seatingFrame->setFrameShape(QFrame::StyledPanel);
    plainLabel(seatingFrame, QStringLiteral("합석여부"), QRect(5, 5, 80, 72));
    const QString seatingTexts[] = {QStringLiteral("붙여서\n앉아야 돼요"), QStringLiteral("떨어져\n앉아도 돼요")};
    for (int i = 0; i < 2; ++i) {
        m_seating[i] = new QRadioButton(seatingTexts[i], seatingFrame);
        m_seating[i]->setObjectName(QStringLiteral("opt합석여부_%1").arg(i));
        m_seating[i]->setGeometry(95 + i * 140, 5, 135, 72);
    }

    m_customer = placedLabel(this, QStringLiteral("lbl고객정보특성"), kCustomerLabel, QRect(20, 465, 90, 90));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("txt메모"));
    m_memo->setGeometry(115, 465, 287, 90);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setTabChangesFocus(true);
    setMemoLocked(true);

    m_gridFrame = new QFrame(this);
    m_gridFrame->setObjectName(QStringLiteral("B1"));
    m_gridFrame->setFrameShape(QFrame::Box);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("SPR"));
    m_grid->setGeometry(415, 122, 487, 483);
    m_gridFrame->setGeometry(m_grid->geometry().adjusted(-1, -1, 1, 1));

    // The shared wait picture: the skin's picture plays while shown.
    m_wait = new WaitPicture(this, QSize(160, 120), QStringLiteral("잠시만 기다려 주세요..."));

    Func_ReadSkin();

    // Enter walks phone, the shown count boxes, the seating wish and the memo, then the buttons.
    QWidget* order[] = {m_phone, m_total, m_men, m_women, m_adults, m_children, m_seating[0], m_seating[1],
                        m_memo, m_cmd[0], m_cmd[1], m_cmd[2], m_grid->view()};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The memo a lookup unlocked belongs to the phone it checked.
    connect(m_phone, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_memo->isReadOnly() && phoneDigits(text) != m_lookedUpPhone)
            setMemoLocked(true);
    });

    if (m_mode == Mode::Edit) {
        for (QPushButton* key : m_keys)
            key->setEnabled(false);
        m_cmd[2]->setEnabled(false);
    }

    // Every control sees Enter first (the phone box searches, others move on).
    installEventFilter(this);
    const auto children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
}

void WaitingEntryWindow::Func_ReadSkin()
{
    try {
        // Without the skin the light ground with the blue title band it draws, and a close mark.
        if (!skinBackground(this, QStringLiteral("\\0414a.gif"), titleBandPicture(size(), 57, kAccent)))
            m_terminate->setText(QStringLiteral("✕"));
        m_wait->readSkin();

        layOutOrderGrid(*m_grid, orderGridLook(m_mode));
    } catch (const std::exception& error) {
        logException(logName(), QStringLiteral("Func_ReadSkin"), 0, error);
    }
}

// What the opener set before showing: the frame of the mode, and whether sizes are counted.
void WaitingEntryWindow::applyOpenerInputs()
{
    showPersonFrame(인원구분);
    for (QLineEdit* box : {m_total, m_men, m_women, m_adults, m_children})
        box->setEnabled(인원사용);
    for (QRadioButton* option : m_seating)
        option->setVisible(인원사용);
}

void WaitingEntryWindow::showPersonFrame(int mode)
{
    m_frameTotal->setVisible(mode == int(PersonMode::Total));
    m_frameMenWomen->setVisible(mode == int(PersonMode::MenWomen));
    m_frameAdultsChildren->setVisible(mode == int(PersonMode::AdultsChildren));
    m_shownMode = mode;
}

void WaitingEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        applyOpenerInputs();
        if (QWidget* owner = parentWidget())
            placeOver(this, owner, 10);
        FormRound(this, 11);
    }
}

bool WaitingEntryWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_firstPaint->painted())
        Form_Activate();
    return QDialog::event(event);
}

void WaitingEntryWindow::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, logName()))
        return;
    if (m_mode == Mode::Edit)
        Load_웨이팅데이터();
}

void WaitingEntryWindow::keyPressEvent(QKeyEvent* event)
{
    // The window closes through its close area only.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool WaitingEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_terminate && event->type() == QEvent::MouseButtonRelease) {
        lblTerminate_Click();
        return true;
    }
    // A double press on a command button is one press.
    if (event->type() == QEvent::MouseButtonDblClick && std::find(m_cmd.begin(), m_cmd.end(), watched) != m_cmd.end())
        return true;
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the control with the focus decides; the same key passed on to its parents does not.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || watched != QApplication::focusWidget())
        return QDialog::eventFilter(watched, event);
    if (watched == m_phone) {
        CMD_Click(2);
        return false;
    }
    moveToNextField();
    return true;
}

void WaitingEntryWindow::moveToNextField()
{
    focusNextChild();
}

void WaitingEntryWindow::lblTerminate_Click()
{
    reject();
}

void WaitingEntryWindow::CMD_Click(int index)
{
    bool close = false;
    runButtonPress(m_cmd, index, [this, index, &close] {
        switch (index) {
        case 0:
            if (menuPadOpener()) {
                if (std::optional<QString> order = menuPadOpener()(this, m_session, m_orderText))
                    m_orderText = *std::move(order);
            }
            Disp_메뉴(m_orderText);
            break;
        case 1:
            if (m_mode == Mode::Register) {
                등록성공 = false;
                수기등록();
                close = 등록성공;
            } else {
                수정성공 = false;
                수기수정();
                close = 수정성공;
            }
            break;
        case 2:
            Load_검색();
            break;
        }
    }, {.module = logName(), .enabledAfter = [this, index] { return !(m_mode == Mode::Edit && index == 2); }});
    if (close)
        accept();
}

void WaitingEntryWindow::CMD2_Click(int index)
{
    if (index < 0 || index >= int(m_keys.size()))
        return;
    QPushButton* key = m_keys[index];
    MsgLog(QStringLiteral("CMD2_Click Start CMD2(%1").arg(index) + phoneKeyLogLabel(index)
           + QStringLiteral(").Enabled := ") + trueFalse(key->isEnabled()));
    if (!key->isEnabled())
        return;
    key->setEnabled(false);
    MsgLog(QStringLiteral("CMD2_Click NextStep"));
    const std::optional<QString> next = pressPhoneKey(m_phone->text(), index);
    key->setEnabled(true);
    if (!next)
        return;
    m_phone->setText(*next);
    m_phone->setFocus();
    m_phone->setCursorPosition(int(m_phone->text().size()));
}

void WaitingEntryWindow::CMD3_Click(int index)
{
    if (index < 0 || index >= int(m_steppers.size()))
        return;
    QPushButton* stepper = m_steppers[index];
    MsgLog(QStringLiteral("CMD3_Click Start CMD3(%1).Enabled := ").arg(index) + trueFalse(stepper->isEnabled()));
    if (!stepper->isEnabled())
        return;
    stepper->setEnabled(false);
    MsgLog(QStringLiteral("CMD3_Click NextStep"));
    QLineEdit* boxes[] = {m_total, m_men, m_women, m_adults, m_children};
    QLineEdit* box = boxes[index / 2];
    box->setText(stepCount(box->text(), index % 2 == 1));
    stepper->setEnabled(true);
}

void WaitingEntryWindow::Disp_메뉴(const QString& orderText)
{
    const bool edit = m_mode == Mode::Edit;
    if (edit)
        m_grid->setRedraw(false);
    showOrderRows(*m_grid, orderGridRows(orderText, edit ? QStringLiteral("원  ") : QStringLiteral("원")),
                  orderGridLook(m_mode));
    if (edit)
        m_grid->setRedraw(true);
}

void WaitingEntryWindow::setMemoLocked(bool locked)
{
    m_memo->setReadOnly(locked);
    QPalette palette = m_memo->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base, locked ? kMemberMemo : kGuestMemo);
    // Shut (a lasting wait), the memo takes the shared disabled fill: the style's own disabled
    // ground is hardly off the locked memo's near white.
    palette.setColor(QPalette::Disabled, QPalette::Base, kDisabledFill);
    m_memo->setPalette(palette);
}

void WaitingEntryWindow::showWait(bool shown)
{
    showWaitPicture(m_wait, shown);
}

void WaitingEntryWindow::Load_검색()
{
    try {
        const Loaded<MemberLookup> lookup = lookupMember(m_session.login(), m_phone->text());
        if (!lookup) {
            // No answer says nothing about the phone: the memo keeps its state, so a member
            // is not registered again as a new guest.
            MsgBox::show(kLookupFailed);
            return;
        }
        if (lookup->member) {
            m_customer->setText(lookup->name + QStringLiteral("님\n정보/특성"));
            m_memo->setPlainText(lookup->memo);
            setMemoLocked(true);
            m_memoFromMember = true;
        } else {
            MsgBox::show(QStringLiteral("매장에 등록된 회원이 아닙니다.\n\n웨이팅정보를 입력해주세요."));
            m_customer->setText(kCustomerLabel);
            // A member's memo must not go out as the memo of the new guest.
            if (m_memoFromMember)
                m_memo->clear();
            m_memoFromMember = false;
            m_lookedUpPhone = phoneDigits(m_phone->text());
            setMemoLocked(false);
        }
        moveToNextField();
    } catch (const std::exception& error) {
        logException(logName(), QStringLiteral("Load_검색"), 0, error);
    }
}

PersonCountBoxes WaitingEntryWindow::countBoxes() const
{
    return {m_total->text(), m_men->text(), m_women->text(), m_adults->text(), m_children->text()};
}

void WaitingEntryWindow::setCountBoxes(const PersonCountBoxes& boxes)
{
    m_total->setText(boxes.total);
    m_men->setText(boxes.men);
    m_women->setText(boxes.women);
    m_adults->setText(boxes.adults);
    m_children->setText(boxes.children);
}

std::optional<PartyRequest> WaitingEntryWindow::partyFromInputs()
{
    PersonCountBoxes boxes = countBoxes();
    // The mode of the frame on screen: an entry stored in another mode is saved as it is shown.
    const PersonCountBuild build = buildPersonCount(m_shownMode, boxes, 인원사용);
    setCountBoxes(boxes);
    if (!build.acceptable) {
        MsgBox::show(personCountRefusal());
        return std::nullopt;
    }
    // The edit save sends no phone, so only the registration needs one.
    if (m_mode == Mode::Register && phoneDigits(m_phone->text()).isEmpty()) {
        MsgBox::show(QStringLiteral("연락처는 빈칸이 될수 없습니다."));
        return std::nullopt;
    }
    const std::optional<QString> menu = orderForSending(m_orderText);
    if (!menu) {
        MsgBox::show(kOrderUnreadable);
        return std::nullopt;
    }
    PartyRequest party;
    party.personCount = build.xml;
    party.menu = *menu;
    party.sitTogether = m_seating[0]->isChecked();
    return party;
}

void WaitingEntryWindow::수기등록()
{
    bool waitShown = false;
    try {
        const std::optional<PartyRequest> party = partyFromInputs();
        if (!party || !MsgBox::askYesNo(QStringLiteral("주문 건을 등록하시겠습니까?")))
            return;
        // The guest becomes an associate member only with a phone the registration goes out
        // with, the one the lookup found no member for; a refused check or a "No" registers
        // nobody. The two go at once.
        std::optional<QString> associateMemo;
        if (!m_memo->isReadOnly() && !phoneDigits(m_phone->text()).isEmpty()
            && phoneDigits(m_phone->text()) == m_lookedUpPhone)
            associateMemo = m_memo->toPlainText();
        showWait(true);
        waitShown = true;
        const RegistrationAndMember sent =
            postRegistrationAndMember(m_session.login(), *party, m_phone->text(), associateMemo);
        // The board reads its list again at once, while the window closes or its boxes are up;
        // a registration not known to be refused may be on the list.
        if (sent.registered == RegistrationResult::Registered || sent.registered == RegistrationResult::Unknown)
            tellWaitingListChanged(this);
        switch (sent.registered) {
        case RegistrationResult::Registered:
            등록성공 = true;
            break;
        case RegistrationResult::AlreadyWaiting:
            MsgBox::show(QStringLiteral("이미 신청된 번호입니다!"));
            break;
        case RegistrationResult::Failed:
            MsgBox::show(kTryAgain);
            break;
        case RegistrationResult::Unknown:
            // The window closes all the same: the board's reload shows whether the party is
            // on the list, where registering it again could put it there twice.
            MsgBox::show(writeUnknownMessage());
            등록성공 = true;
            break;
        }
        // The party is registered all the same; only the memo typed for the guest is lost, or may be.
        if (sent.member == WriteOutcome::Refused)
            MsgBox::show(QStringLiteral("고객 메모를 저장하지 못했습니다."));
        else if (sent.member == WriteOutcome::Unknown)
            MsgBox::show(writeUnknownMessage());
        // The wait picture stays up when the window is about to close.
        if (!등록성공)
            showWait(false);
    } catch (const std::exception& error) {
        logException(logName(), QStringLiteral("수기등록"), 0, error);
        if (waitShown)
            showWait(false);
    }
}

void WaitingEntryWindow::Load_웨이팅데이터()
{
    m_saveRefusal = kEntryNotLoaded;
    try {
        showWait(true);
        const Loaded<EntryPrefill> prefill = loadEntry(m_session.login(), 대기번호);
        showWait(false);
        if (!prefill) {
            MsgBox::show(kEntryNotLoaded);
            return;
        }
        if (prefill->phone)
            m_phone->setText(*prefill->phone);
        if (auto read = readPersonCount(prefill->personCounts, countBoxes())) {
            setCountBoxes(read->boxes);
            showPersonFrame(read->mode);
        }
        m_seating[prefill->sitTogether ? 0 : 1]->setChecked(true);
        m_orderText = prefill->orderText;
        Disp_메뉴(m_orderText);
        if (!prefill->orderRead) {
            m_saveRefusal = kStoredOrderUnreadable;
            MsgBox::show(kStoredOrderUnreadable);
            return;
        }
        m_saveRefusal.clear();
    } catch (const std::exception& error) {
        logException(logName(), QStringLiteral("Load_웨이팅데이터"), 0, error);
        showWait(false);
    }
}

void WaitingEntryWindow::수기수정()
{
    if (!m_saveRefusal.isEmpty()) {
        MsgBox::show(m_saveRefusal);
        return;
    }
    try {
        const std::optional<PartyRequest> party = partyFromInputs();
        if (!party || !MsgBox::askYesNo(QStringLiteral("주문 건을 수정하시겠습니까?")))
            return;
        showWait(true);
        const WriteOutcome saved = postEntryEdit(m_session.login(), 대기번호, *party);
        showWait(false);
        // The board reads its list again at once, as the window closes.
        if (saved != WriteOutcome::Refused)
            tellWaitingListChanged(this);
        switch (saved) {
        case WriteOutcome::Done:
            수정성공 = true;
            break;
        case WriteOutcome::Refused:
            MsgBox::show(kTryAgain);
            break;
        case WriteOutcome::Unknown:
            // Closed as after a save: the board's reload shows what the entry holds.
            MsgBox::show(writeUnknownMessage());
            수정성공 = true;
            break;
        }
    } catch (const std::exception& error) {
        logException(logName(), QStringLiteral("수기수정"), 0, error);
        showWait(false);
    }
}

} // namespace tn
