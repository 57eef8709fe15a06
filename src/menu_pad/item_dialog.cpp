/*
 * Runs the item dialog from first show to its result. The constructor builds the controls and
 * starts the countdown; the first show fills them from the record and calls 금액합계, which rebuilds
 * the total and the pending order line after each quantity step too. Select copies that pending
 * line into the chosen one. Closing, selecting and running out of time all set m_ended, after
 * which clicks and ticks are ignored. Touches, steps and finished commands push the shared
 * deadline forward.
 */
#include "menu_pad/item_dialog.h"

#include "foundation/guarded_wait.h"
#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/message_box.h"
#include "foundation/program_name.h"
#include "foundation/tables/menu_table.h"
#include "foundation/tables/order_lines.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/pictures_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "menu_pad/menu_select_main_window.h"
#include "menu_pad/pad_keys.h"
#include "menu_pad/pad_order.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <exception>

namespace tn::pad {

namespace {

const QString kCaptionFont = QStringLiteral("Mapo당인리발전소");
const QString kTotalFont = QStringLiteral("여기어때 잘난체");
const QString kMinimumNotMet = QStringLiteral("최소 선택 갯수를 확인하세요!");

// Where the frame's controls stand in the plain dialog and in the option dialog.
struct FrameLayout
{
    QSize window;
    QPoint offset; // from the pad's top-left
    QRect photo, name, composition, description, price, minus, quantity, plus, total, countdown, close, select;
};

const FrameLayout kPlain {{645, 596},          {78, 80},           {8, 27, 245, 163},  {265, 29, 366, 111},
                          {265, 129, 366, 56}, {115, 229, 486, 106}, {115, 354, 211, 61}, {462, 363, 39, 39},
                          {502, 363, 63, 40},  {566, 363, 39, 39},  {245, 440, 205, 40}, {20, 436, 100, 45},
                          {58, 511, 248, 63},  {338, 511, 247, 63}};
// The composition rectangle is empty because the option dialog creates no such label, so
// m_composition stays null there and must be tested before use.
const FrameLayout kOptions {{805, 748},          {0, 10},            {8, 27, 245, 163},  {280, 24, 296, 71},
                            {0, 0, 0, 0},       {285, 100, 491, 91}, {635, 40, 156, 51}, {242, 583, 39, 39},
                            {282, 583, 63, 40}, {346, 583, 39, 39},  {540, 590, 205, 40}, {20, 585, 100, 45},
                            {148, 661, 248, 63}, {428, 660, 247, 63}};

// The dialog's texts: the caption font at a size, wrapped.
LabelLook captionLook(double points, Qt::Alignment alignment = Qt::AlignCenter)
{
    return {.alignment = alignment, .font = windowFont(kCaptionFont, points), .wordWrap = true};
}

// Its buttons are touched, never focused.
ButtonLook touchLook()
{
    return {.font = windowFont(kCaptionFont, 16), .takesFocus = false};
}

} // namespace

// Only the controls are made here. Filling waits for the first show because it calls virtual
// methods, and during this constructor the overrides of a derived dialog would not run yet.
ItemDialog::ItemDialog(bool withOptions, frmMenuSelectMain* pad, const MenuRecord& item)
    : QDialog(pad, Qt::Dialog | Qt::FramelessWindowHint)
    , m_pad(pad)
    , m_item(item)
{
    const FrameLayout& layout = withOptions ? kOptions : kPlain;
    setObjectName(withOptions ? QStringLiteral("frmMenuSelectSubB") : QStringLiteral("frmMenuSelectSubA"));
    setWindowTitle(programName());
    setFixedSize(layout.window);
    if (pad)
        move(pad->pos() + layout.offset);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Made before the other controls so that it lies beneath them: later siblings stack on top.
    // Without a skin picture the white window colour shows through.
    auto* background = placed(new QLabel(this), QStringLiteral("picBackground"), rect());
    if (const QString skin = skinPicturePath(withOptions ? QStringLiteral("\\0505.gif") : QStringLiteral("\\0504.gif")); !skin.isEmpty())
        background->setPixmap(QPixmap(skin));

    m_photo = placedLabel(this, QStringLiteral("메뉴사진"), {}, layout.photo, captionLook(10));
    m_name = placedLabel(this, QStringLiteral("메뉴이름"), {}, layout.name, captionLook(20));
    if (!withOptions)
        m_composition = placedLabel(this, QStringLiteral("메뉴구성"), {}, layout.composition, captionLook(11));
    m_description =
        placedLabel(this, QStringLiteral("메뉴설명"), {}, layout.description, captionLook(11, Qt::AlignLeft | Qt::AlignTop));
    m_price = placedLabel(this, QStringLiteral("메뉴가격"), {}, layout.price, captionLook(20));
    m_quantity = placedLabel(this, QStringLiteral("SetNum"), {}, layout.quantity, captionLook(18));
    m_total = placedLabel(this, QStringLiteral("Total"), {}, layout.total,
                          {.alignment = Qt::AlignRight | Qt::AlignVCenter, .font = windowFont(kTotalFont, 20), .wordWrap = true});
    m_countdown = placedLabel(this, QStringLiteral("ssp타이머"), QStringLiteral("30초"), layout.countdown, captionLook(16));

    m_steppers[0] = placedButton(this, QStringLiteral("SetNum_Add_0"), QStringLiteral("-"), layout.minus, touchLook());
    m_steppers[1] = placedButton(this, QStringLiteral("SetNum_Add_1"), QStringLiteral("+"), layout.plus, touchLook());
    for (int i = 0; i < 2; ++i) {
        connect(m_steppers[i], &QPushButton::pressed, this, [this, i] { SetNum_Add_MouseDown(i); });
        connect(m_steppers[i], &QPushButton::released, this, [this] { SetNum_Add_MouseUp(); });
        connect(m_steppers[i], &QPushButton::clicked, this, [this, i] { SetNum_Add_Click(i); });
    }
    // Slots 1 and 2 of m_cmd stay null unless a derived dialog fills them, and CmdLabel_Click
    // skips null slots.
    setCommandButton(0, placedButton(this, QStringLiteral("CmdLabel_0"), QStringLiteral("닫 기"), layout.close, touchLook()));
    setCommandButton(3, placedButton(this, QStringLiteral("CmdLabel_3"), QStringLiteral("선 택"), layout.select, touchLook()));

    FormRound(this, 20);
    // The option dialog reaches down over the main window's bar, which stays in reach.
    leaveEndControlsClear(*this, mask());
    m_deadline = deadlineFromNow();
    m_timer3 = new QTimer(this);
    m_timer3->setInterval(500);
    connectAfterPress(m_timer3, this, [this] { Timer3_Timer(); });
    m_timer3->start();
    // A timer of its own, not a button's auto-repeat: the first repeat comes on its sixth tick.
    m_autoIncrement = new QTimer(this);
    m_autoIncrement->setInterval(50);
    connectAfterPress(m_autoIncrement, this, [this] { AutoIncrement_Timer(); });
    watchTouches();
}

ItemDialog::~ItemDialog() = default;

void ItemDialog::setCommandButton(int index, QPushButton* button)
{
    m_cmd[index] = button;
    connect(button, &QPushButton::clicked, this, [this, index] { CmdLabel_Click(index); });
}

void ItemDialog::watchTouches()
{
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        // This runs at construction and again after filling, so a child may already have the
        // filter; taking it off first keeps one registration per child.
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

bool ItemDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The touch only moves the deadline. The event is passed on, so the control under the finger
    // still gets it.
    if (isTouch(event))
        m_deadline = deadlineFromNow();
    return QDialog::eventFilter(watched, event);
}

void ItemDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filling once keeps a hidden and reshown dialog from going back to a quantity of 1.
    if (!m_filled) {
        m_filled = true;
        Form_Activate();
    }
}

void ItemDialog::keyPressEvent(QKeyEvent* event)
{
    if (!swallowEnterAndEscape(event))
        QDialog::keyPressEvent(event);
}

void ItemDialog::closeEvent(QCloseEvent* event)
{
    // A window close is turned into the close button's command, so it takes the same way out
    // through end(). Once the dialog has ended the command returns at once.
    event->ignore();
    CmdLabel_Click(0);
}

void ItemDialog::Form_Activate()
{
    const MenuRecord& item = m_item;
    bool shown = false;
    if (const auto path = menuPicturePath(item[MenuCol::Num]))
        shown = LoadPngPictureFit(*path, m_photo);
    // Without a usable picture path, or when loading fails, the pad's picture 3 is stretched over
    // the label, and the "placeholder" property records which of the two is shown.
    if (!shown && m_pad)
        m_photo->setPixmap(m_pad->imgList(3).scaled(m_photo->size()));
    m_photo->setProperty("placeholder", !shown);
    m_name->setText(item[MenuCol::Title]);
    if (m_composition)
        m_composition->setText(item[MenuCol::InfoText1]);
    m_description->setText(item[MenuCol::InfoText2]);
    m_price->setText(formatCount(CLngEx(item[MenuCol::Price])));
    m_quantity->setText(QStringLiteral("1"));
    m_minimumQuantity = 1;
    // An exception while the options are filled does not stop the dialog: the touch filters and
    // the total below are still set up with whatever was filled.
    try {
        fillOptions(item);
    } catch (const std::exception&) {
    }
    watchTouches();
    금액합계();
}

void ItemDialog::fillOptions(const MenuRecord&)
{
}

void ItemDialog::optionCommand(int)
{
}

int ItemDialog::basePrice() const
{
    // The price label is the source of the amount, not the record, so its text must stay a plain
    // formatted number.
    return CLngEx(m_price->text());
}

// Returns the text for the line and updates Total as a side effect. A unit price of 4500 with
// quantity 3 shows the formatted 13500, while the unit price itself goes into the line.
QString ItemDialog::itemPart(qint64 unitPrice)
{
    const QString count = m_quantity->text();
    m_total->setText(formatCount(unitPrice * CLngEx(count)));
    return orderMainPart(m_name->text(), count, unitPrice);
}

// Without options there is no minimum to meet, so selecting is always allowed and the item part is
// the whole line.
void ItemDialog::금액합계()
{
    m_selectAllowed = true;
    m_line = itemPart(basePrice());
}

void ItemDialog::SetNum_Add_Click(int index)
{
    if (m_ended)
        return;
    m_deadline = deadlineFromNow();
    const int n = CLngEx(m_quantity->text()) + (index == 1 ? 1 : -1);
    // A step out of range is dropped, not clamped: plus at 99 gives 100 and minus at 1 gives 0,
    // and both leave the quantity as it was.
    if (n <= 99 && n >= m_minimumQuantity)
        m_quantity->setText(QString::number(n));
    금액합계();
}

// Pressing only arms the repeat; the single step of a short tap comes from the click on release.
// Resetting the tick count gives each press its full delay.
void ItemDialog::SetNum_Add_MouseDown(int index)
{
    m_held = index;
    m_repeatTicks = 0;
    m_autoIncrement->start();
}

void ItemDialog::SetNum_Add_MouseUp()
{
    m_autoIncrement->stop();
}

void ItemDialog::AutoIncrement_Timer()
{
    // Five ticks of 50 ms pass unused, so steps start about 300 ms into the press. Held for 400
    // ms, a button steps at 300, 350 and 400 ms, and once more when the release clicks it.
    if (m_repeatTicks >= 5)
        SetNum_Add_Click(m_held);
    ++m_repeatTicks;
}

void ItemDialog::Timer3_Timer()
{
    if (m_ended)
        return;
    const auto caption = countdownCaption(m_deadline, GetTickCountEx());
    // No caption means the time is up. The dialog then ends as Rejected with no chosen line, while
    // end() reports Accepted.
    if (!caption) {
        m_timer3->stop();
        m_ended = true;
        done(QDialog::Rejected);
        return;
    }
    if (m_countdown->text() != *caption)
        m_countdown->setText(*caption);
}

void ItemDialog::CmdLabel_Click(int index)
{
    if (m_ended || index < 0 || index >= int(m_cmd.size()) || !m_cmd[index] || !m_cmd[index]->isEnabled())
        return;
    QPushButton* button = m_cmd[index];
    // Disabled while its command runs, so a second tap during the message box cannot start the
    // command again.
    button->setEnabled(false);
    bool leave = false;
    try {
        if (index == 0) {
            leave = true;
        } else if (index == 3) {
            if (m_selectAllowed) {
                // The only place the chosen line is set, so closing or running out of time leaves
                // it empty.
                m_chosenLine = m_line;
                leave = true;
            } else {
                MsgBox::show(kMinimumNotMet, MsgButtons::Ok, MsgIcon::Information);
            }
        } else {
            optionCommand(index);
        }
    } catch (const std::exception&) {
    }
    // Reached after an exception as well, so a failed command leaves the button usable. The
    // countdown restarts here, so time spent reading a message is not taken from the customer.
    button->setEnabled(true);
    m_deadline = deadlineFromNow();
    if (leave)
        end();
}

void ItemDialog::end()
{
    // The dialog ends once: the pause below lets the countdown and the other labels run.
    m_ended = true;
    m_autoIncrement->stop();
    PauseMs(100);
    m_timer3->stop();
    // Close and select both end as Accepted, so a caller must look at chosenLine() to tell whether
    // there is a line to add.
    done(QDialog::Accepted);
}

} // namespace tn::pad
