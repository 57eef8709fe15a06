/*
 * Runs the touch pad on which an order is composed from menu tiles. An opening hands in a session
 * and an order text, shows the pad modally and loads the menu once the pad has painted; the opener
 * then gets back the confirmed order or nothing. The order text in m_order is the one source of
 * truth: taps rewrite it and Draw_Order paints the rows from it again. Category and tile pages are
 * drawn from m_menu, and only while m_menuOffered holds. A polled deadline hides the pad when no
 * touch renews it, and hiding is also how cancel and confirm leave.
 */
#include "menu_pad/menu_select_main_window.h"

#include "foundation/guarded_wait.h"
#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "foundation/tables/order_lines.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/fitted_names_gui.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/first_paint_gui.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "menu_pad/item_dialog.h"
#include "menu_pad/menu_tile_widget.h"
#include "menu_pad/option_item_dialog.h"
#include "menu_pad/pad_keys.h"
#include "menu_pad/pad_menu.h"
#include "menu_pad/pad_order.h"
#include "menu_pad/pad_pages.h"
#include "menu_pad/pad_pictures.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <exception>
#include <memory>

namespace tn::pad {

namespace {

const QString kPadFont = QStringLiteral("Mapo당인리발전소");
const QString kCountFont = QStringLiteral("여기어때 잘난체");
const QString kButtonFont = QStringLiteral("굴림");
const QString kMenuError = QStringLiteral("메뉴 오류입니다!\r\n\r\n프로그램 종료 후 다시 시작하세요");
const QString kOrderFull = QStringLiteral("메뉴 갯수 한계만큼 주문되었습니다!");
// The pad is worked by touch: its buttons take no focus.
const ButtonLook kTouch{.takesFocus = false};

// A button shows "&" as a mnemonic mark unless it is doubled.
QString buttonText(const QString& caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Paints a rounded box of one colour, with an optional centred caption, for places where no
// picture file is used.
QPixmap filled(QSize size, const QColor& colour, const QString& text = {})
{
    QPixmap picture(size);
    // A new QPixmap has undefined content; clearing it leaves the corners outside the rounded box
    // see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 8, 8);
    if (!text.isEmpty()) {
        // The box was drawn without an outline, and with that same empty pen the text would not
        // appear.
        painter.setPen(QColor(150, 150, 150));
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    }
    return picture;
}

// The ellipse value is the full width of a corner's curve, so it is halved into a radius: 20 gives
// corners of radius 10.
QRegion roundedRegion(const QRect& rect, int ellipse)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), ellipse / 2.0, ellipse / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

// The load's steps: one that fails is skipped and the next one runs.
template <typename Work>
void step(Work&& work)
{
    // Only exceptions derived from std::exception are swallowed. Whatever the work had changed
    // before it threw stays changed, so callers preset their results to the failed state.
    try {
        work();
    } catch (const std::exception&) {
    }
}

// The QPointer turns null when the dialog is destroyed, so menuPad then makes a new pad instead of
// handing out a dangling pointer.
QPointer<frmMenuSelectMain>& thePad()
{
    static QPointer<frmMenuSelectMain> pad;
    return pad;
}

} // namespace

frmMenuSelectMain::frmMenuSelectMain(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMenuSelectMain"));
    setWindowTitle(QStringLiteral("메뉴선택"));
    Form_Load();
}

frmMenuSelectMain::~frmMenuSelectMain() = default;

// Positions count from 1 while the array counts from 0: position 3 reads m_imgList[2]. A position
// outside 1 to 3 gives a null pixmap.
QPixmap frmMenuSelectMain::imgList(int position) const
{
    return position >= 1 && position <= int(m_imgList.size()) ? m_imgList[position - 1] : QPixmap();
}

// Creates the pad's widgets once. Siblings made later lie above earlier ones, so the background
// comes first and the dimming overlay after the controls it has to cover. No menu is asked for
// here; that waits for Form_Activate.
void frmMenuSelectMain::Form_Load()
{
    setFixedSize(1024, 768);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    setPalette(palette);
    m_imgList = {filled(QSize(156, 89), QColor(70, 70, 70)), filled(QSize(156, 89), QColor(255, 200, 0)),
                 filled(QSize(132, 70), QColor(235, 235, 235), QStringLiteral("이미지 없음"))};

    m_background = placedLabel(this, QStringLiteral("picBackground"), {}, rect());
    if (const QString skin = skinPicturePath(QStringLiteral("\\0501.gif")); !skin.isEmpty())
        m_background->setPixmap(QPixmap(skin));

    // The pad lies over the whole main window but leaves its bottom bar (종료, 로그아웃, from 736
    // down) showing through: 선택완료 and the countdown end above it.
    const struct {
        QRect geometry;
        const char* caption;
    } commands[] = {
        {{90, 0, 54, 94}, "◀"},    {{960, 0, 64, 94}, "▶"},    {{735, 141, 60, 136}, "▲"},
        {{735, 581, 60, 136}, "▼"}, {{800, 575, 111, 46}, "▲"}, {{913, 575, 111, 46}, "▼"},
        {{0, 0, 86, 94}, "취소"},   {{830, 686, 161, 48}, "선택완료"},
    };
    // The array position is the command number CmdLabel_Click switches on: 0 and 1 turn the
    // category row, 2 and 3 the tile page, 4 and 5 scroll the order, 6 cancels and 7 confirms.
    // Reordering the table changes what the buttons do.
    for (int i = 0; i < 8; ++i) {
        m_cmd[i] = placedButton(this, QStringLiteral("CmdLabel_%1").arg(i), QString::fromUtf8(commands[i].caption),
                                commands[i].geometry, kTouch);
        m_cmd[i]->setFont(i == 7 ? windowFont(kCountFont, 18) : windowFont(kButtonFont, i == 6 ? 14 : 20));
        // Shut (the pad's load, a lasting wait), each shows it: the filled one as every window's
        // buttons do, the bare ones by their caption.
        m_cmd[i]->setStyleSheet(i == 7 ? QStringLiteral("QPushButton { color: white; background-color: rgb(0, 141, 238);"
                                                         " border-radius: 8px; }")
                                             + disabledButtonRule()
                                       : QStringLiteral("QPushButton { color: white; background: transparent; border: none; }"
                                                        "QPushButton:disabled { color: %1; }")
                                             .arg(styleSheetRgb(kDisabledCaption)));
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { CmdLabel_Click(i); });
    }

    // The five buttons fill the gap between the two arrows: the first starts at 144, where the
    // left arrow ends (90 + 54), and the last runs from 804 to 960, where the right arrow starts.
    for (int i = 0; i < kCategoryButtons; ++i) {
        m_categories[i] =
            placedButton(this, QStringLiteral("대분류_%1").arg(i), QString(), QRect(144 + 165 * i, 5, 156, 89), kTouch);
        m_categories[i]->setFont(windowFont(kPadFont, 18));
        setCategoryPicture(i, false);
        connect(m_categories[i], &QPushButton::clicked, this, [this, i] { 대분류_Click(i); });
    }

    // Read once and shared by the tiles. A null pixmap stands both for no skin path and for a file
    // that did not load, so one isNull check covers the two.
    const QPixmap tileBack = [] {
        const QString skin = skinPicturePath(QStringLiteral("\\0502.gif"));
        return skin.isEmpty() ? QPixmap() : QPixmap(skin);
    }();
    for (int i = 0; i < kTiles; ++i) {
        m_tiles[i] = new MenuTile(i, this);
        if (!tileBack.isNull())
            m_tiles[i]->setBackground(tileBack);
        m_tiles[i]->setOnClick([this, i] { picMenu_Click(i); });
        m_tiles[i]->hide();
    }

    m_page = placedLabel(this, QStringLiteral("페이지"), {}, QRect(734, 530, 60, 41));
    m_page->setFont(windowFont(kButtonFont, 12));
    m_page->setStyleSheet(QStringLiteral("color: white;"));
    m_pageMarker = placedLabel(this, QStringLiteral("img페이지"), {}, QRect(754, 372, 20, 20));
    m_pageMarker->setPixmap(filled(QSize(20, 20), QColor(255, 200, 0)));
    m_pageMarker->hide();

    // picBack is a fixed window 415 pixels high onto the longer picList. As a child, picList is
    // clipped to it, and scrolling means moving picList to a zero or negative top.
    m_picBack = new QWidget(this);
    m_picBack->setObjectName(QStringLiteral("picBack"));
    m_picBack->setGeometry(815, 153, 189, 415);
    m_picList = new QWidget(m_picBack);
    m_picList->setObjectName(QStringLiteral("picList"));
    // The height stays 0 until Draw_Order sizes the list to the lines it shows.
    m_picList->setGeometry(0, 0, 189, 0);
    buildOrderRows();

    m_orderCount = placedLabel(this, QStringLiteral("주문수"), {}, QRect(837, 641, 45, 31));
    m_orderTotal = placedLabel(this, QStringLiteral("주문금액"), {}, QRect(880, 641, 140, 31),
                               {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    for (QLabel* label : {m_orderCount, m_orderTotal}) {
        label->setFont(windowFont(kCountFont, 16));
        label->setStyleSheet(QStringLiteral("color: white;"));
    }
    m_orderCount->setText(QStringLiteral("0"));
    m_orderTotal->setText(QStringLiteral("0"));
    // The label reaches to the order panel's rounded edge: the amount keeps clear of it.
    m_orderTotal->setContentsMargins(0, 0, 20, 0);
    m_countdown = placedLabel(this, QStringLiteral("ssp타이머"), {}, QRect(730, 697, 75, 39));
    m_countdown->setFont(windowFont(kPadFont, 16));
    m_countdown->setStyleSheet(QStringLiteral("color: white;"));
    m_countdown->setText(QStringLiteral("30초"));

    // The dimming overlay leaves the order panel clear, so the guest sees the line arrive.
    m_shadow = placedLabel(this, QStringLiteral("picShadow"), {}, rect());
    // The panel's region lies wholly inside the outer rectangle, so the xor acts as a subtraction
    // and cuts a hole. The extra pixel is needed for that: the panel reaches x = 1025 (800 + 225),
    // one past the pad's width of 1024, and that column would otherwise be added to the mask.
    m_shadow->setMask(QRegion(0, 0, width() + 1, height() + 1).xored(roundedRegion(QRect(800, 95, 225, 585), 20)));
    m_shadow->hide();

    m_wait = new WaitPicture(this, QSize(100, 100), QStringLiteral("잠시만 기다려 주세요..."));
    m_wait->readSkin();
    // Platforms without window activation (offscreen) still get the first activation's load.
    m_firstPaint = new FirstPaintGate(this, [this] {
        if (첫활성화)
            Form_Activate();
    });

    // The tick only compares the clock with m_deadline, so a late tick does not lengthen the
    // guest's time. The timer runs only while the pad waits for the guest; Form_Activate starts
    // it.
    m_timer3 = new QTimer(this);
    m_timer3->setInterval(500);
    connectAfterPress(m_timer3, this, [this] { Timer3_Timer(); });

    // Every touch inside the pad gives the guest another 30 seconds.
    installEventFilter(this);
    // This covers the descendants that exist now, nested ones included, so it has to stay after
    // the last widget is made. A widget created later needs the filter installed on it separately.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Makes a fixed set of row widgets that Draw_Order fills and shows as needed. Row i sits at
// kRowPitch * i and shows order line i, so the index a button passes on is also the line's index
// in the order.
void frmMenuSelectMain::buildOrderRows()
{
    const QString rowSkin = skinPicturePath(QStringLiteral("\\0503.gif"));
    const QString quantityStyle = QStringLiteral("QPushButton { background-color: rgb(206, 206, 206); border: none; }"
                                                 "QPushButton:pressed { background-color: rgb(128, 128, 128); }");
    for (int i = 0; i < kOrderRows; ++i) {
        OrderRow& row = m_rows[i];
        const QString n = QString::number(i);
        // The row's other widgets are children of this frame, so hiding or showing the frame
        // handles the row as a whole.
        auto* frame = placedLabel(m_picList, QStringLiteral("SetNum_Frame_") + n, {}, QRect(0, kRowPitch * i, 189, 135));
        frame->setAutoFillBackground(true);
        // Without a skin the white box is drawn by a style rule bound to the frame's object name;
        // an unbound rule would also reach the labels inside the frame.
        if (!rowSkin.isEmpty())
            frame->setPixmap(QPixmap(rowSkin));
        else
            frame->setStyleSheet(QStringLiteral("QLabel#SetNum_Frame_%1 { background-color: white; border-radius: 6px; }").arg(i));
        row.frame = frame;
        row.serial = placedLabel(frame, QStringLiteral("SetSerial_") + n, {}, QRect(0, 2, 20, 19));
        // The name keeps clear of the line number's badge (0..20) and of the delete button (149..).
        row.name = placedLabel(frame, QStringLiteral("SetMenuName_") + n, {}, QRect(24, 5, 136, 39),
                               {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
        row.price = placedLabel(frame, QStringLiteral("SetPrice_") + n, {}, QRect(10, 44, 170, 20),
                                {.alignment = Qt::AlignRight | Qt::AlignVCenter});
        row.options = placedLabel(frame, QStringLiteral("SetOptionMenu_") + n, {}, QRect(10, 66, 170, 43),
                                  {.alignment = Qt::AlignLeft | Qt::AlignTop});
        row.options->setWordWrap(true);
        row.count = placedLabel(frame, QStringLiteral("SetNum_") + n, {}, QRect(43, 100, 101, 28));
        // The line between the name and price and the rest of the row moves with the price,
        // whose place depends on the line: the row picture carries none.
        row.divider = placed(new QFrame(frame), QStringLiteral("SetDivider_") + n, QRect(8, 0, 173, 1));
        row.divider->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(220, 220, 220); border: none; }"));
        for (QLabel* label : {row.serial, row.name, row.price, row.options, row.count})
            label->setFont(windowFont(kPadFont, label == row.options || label == row.serial ? 9 : 12));
        row.sub = placedButton(frame, QStringLiteral("SetNum_Sub_") + n, QStringLiteral("-"), QRect(11, 99, 32, 30), kTouch);
        row.add = placedButton(frame, QStringLiteral("SetNum_Add_") + n, QStringLiteral("+"), QRect(146, 99, 32, 30), kTouch);
        row.remove = placedButton(frame, QStringLiteral("Set_Delete_") + n, QStringLiteral("✕"), QRect(149, 0, 40, 36), kTouch);
        row.sub->setStyleSheet(quantityStyle);
        row.add->setStyleSheet(quantityStyle);
        row.remove->setStyleSheet(QStringLiteral("QPushButton { color: rgb(200, 40, 40); background: transparent; border: none; }"));
        connect(row.sub, &QPushButton::clicked, this, [this, i] { SetNum_Sub_Click(i); });
        connect(row.add, &QPushButton::clicked, this, [this, i] { SetNum_Add_Click(i); });
        connect(row.remove, &QPushButton::clicked, this, [this, i] { Set_Delete_Click(i); });
        frame->hide();
    }
}

void frmMenuSelectMain::setCategoryPicture(int index, bool current)
{
    QPushButton* button = m_categories[index];
    // The number follows imgList's positions, 2 for the current category and 1 for the others. The
    // look itself comes from the style sheet below.
    button->setProperty("picture", current ? 2 : 1);
    button->setStyleSheet((current ? QStringLiteral("QPushButton { color: black; background-color: rgb(255, 200, 0);"
                                                    " border-radius: 8px; }")
                                   : QStringLiteral("QPushButton { color: white; background-color: rgb(70, 70, 70);"
                                                    " border-radius: 8px; }"))
                          + disabledButtonRule());
}

void frmMenuSelectMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Nothing is taken before the menu has been asked for: the first activation, after the
    // pad's first paint, opens it again.
    if (첫활성화)
        setEnabled(false);
    // Made once and only hidden between openings, the pad keeps its old place in the stack of
    // windows: every showing brings it over the window that opened it, once it is on screen.
    // Platforms without window activation (offscreen) still get the first activation's load.
    postAfterPress(this, [this] {
        raise();
        activateWindow();
    });
}

bool frmMenuSelectMain::event(QEvent* event)
{
    // The first activation waits for the pad's first paint (m_firstPaint runs it then), so that
    // the guest sees the pad and its wait picture while the menu loads.
    if (event->type() == QEvent::WindowActivate && m_firstPaint->painted())
        Form_Activate();
    return QDialog::event(event);
}

// Left to itself, QDialog rejects on Escape and presses a default button on Enter, which would
// leave the pad without going through CmdLabel_Click.
void frmMenuSelectMain::keyPressEvent(QKeyEvent* event)
{
    if (!swallowEnterAndEscape(event))
        QDialog::keyPressEvent(event);
}

void frmMenuSelectMain::closeEvent(QCloseEvent* event)
{
    // The close is refused and turned into a press of 취소, so that the timer is stopped and the pad
    // is hidden by the usual way out. While the menu loads the pad is disabled, CmdLabel_Click
    // returns at once, and the close request has no effect.
    event->ignore();
    if (isVisible())
        CmdLabel_Click(6);
}

bool frmMenuSelectMain::eventFilter(QObject* watched, QEvent* event)
{
    // The touch is only noticed here, not consumed; it still goes on to the widget it was meant
    // for.
    if (isTouch(event))
        restartCountdown();
    return QDialog::eventFilter(watched, event);
}

void frmMenuSelectMain::restartCountdown()
{
    // Only the deadline moves; the label catches up at the next tick of Timer3_Timer.
    m_deadline = deadlineFromNow();
}

// Loads the menu for an opening. Both the window activation and the first paint can lead here, so
// takeFirstActivation decides with the flag set by beginOpening whether this call does the load.
void frmMenuSelectMain::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, QStringLiteral("MenuSelectMain")))
        return;
    setEnabled(false);
    bool menuLoaded = false;
    Loaded<QString> answer = std::unexpected(QString()); // a step that throws leaves it unloaded
    {
        // The guest sees the pad wait for its menu, not a pad that ignores the touch.
        WaitShown wait(m_wait);
        // Each request is a step of its own, so a failing one does not hold back the next. A
        // failure of the first leaves the menu on offer; m_menuOffered depends on the other two.
        step([&] { Read_대분류_전체(*m_session); });
        step([&] { menuLoaded = Read_메뉴(*m_session, QStringLiteral("전체")).has_value(); });
        step([&] { answer = menuloading3(m_session->login()); });
    }
    // The names and prices of an earlier opening are not the shop's menu now: no tile is offered
    // until a load comes back. The order lines already taken stay as they are.
    m_menuOffered = menuLoaded && answer;
    showAnswer(answer.value_or(QString()));
    setEnabled(true);
    if (!m_menuOffered)
        MsgBox::show(kMenuNotLoaded, MsgButtons::Ok, MsgIcon::Critical);
    // The deadline is set after the load and the message, so the time they took is not taken from
    // the guest. It also has to come before the timer starts, or the first tick would judge by an
    // old deadline.
    restartCountdown();
    m_timer3->start();
}

// The three parts fail separately: if the answer cannot be parsed, the pages and the order are
// still drawn, and if the pages fail, the order is. Without a session the answer is read against
// an empty menu table.
void frmMenuSelectMain::showAnswer(const QString& answer)
{
    step([&] { Parsing(answer, m_session ? m_session->메뉴목록 : MenuTable(), m_menu); });
    step([&] {
        if (!m_menu.MainMenuList.isEmpty())
            m_현재대분류 = m_menu.MainMenuList.first();
        Show_MainMenu(m_현재대분류, 0);
        m_메뉴페이지 = 0;
        Show_Menu(m_현재대분류, 0);
    });
    step([&] {
        m_picList->move(0, 0);
        Draw_Order();
    });
}

// Fills the category row; step is 0 to show the page holding the category, -1 or 1 to turn to a
// neighbouring one. It does not change m_현재대분류: choosing a category is left to 대분류_Click.
void frmMenuSelectMain::Show_MainMenu(const QString& category, int step)
{
    // Clearing the captions first also makes the buttons inert, as 대분류_Click ignores a button
    // whose caption is empty.
    for (int j = 0; j < kCategoryButtons; ++j) {
        m_categoryCaptions[j].clear();
        m_categories[j]->setText(QString());
    }
    if (m_menu.MainMenuList.isEmpty() || !m_menuOffered) {
        // No category stands chosen on an empty row.
        for (int j = 0; j < kCategoryButtons; ++j)
            setCategoryPicture(j, false);
        return;
    }
    const CategoryPage page = categoryPage(m_menu.MainMenuList, category, step);
    for (int j = 0; j < kCategoryButtons; ++j) {
        // page.end is itself the last entry shown. With start 5 and end 7, buttons 0 to 2 take
        // entries 5, 6 and 7, and buttons 3 and 4 stay blank.
        const int entry = page.start + j;
        const bool shown = entry <= page.end;
        // The caption is kept as it came, apart from the button's text with its doubled "&",
        // because 대분류_Click uses it as the category's key.
        m_categoryCaptions[j] = shown ? m_menu.MainMenuList[entry] : QString();
        m_categories[j]->setText(buttonText(m_categoryCaptions[j]));
        setCategoryPicture(j, shown && entry == page.current);
    }
}

// Fills the tiles from one page of the category; step is added to the choice of page as -1, 0 or 1
// relative to m_메뉴페이지. Callers that want the first page set m_메뉴페이지 to 0 beforehand.
void frmMenuSelectMain::Show_Menu(const QString& category, int step)
{
    m_page->clear();
    // The tags go first, so a tile not filled again below has no item number and picMenu_Click
    // ignores it.
    for (MenuTile* tile : m_tiles) {
        tile->setTags(QString(), QString());
        tile->clearItem();
    }
    const TilePage page = m_menuOffered ? tilePage(m_menu.SubMenuList, category, m_메뉴페이지, step) : TilePage {};
    if (page.count == 0) {
        for (MenuTile* tile : m_tiles)
            tile->hide();
        m_pageMarker->hide();
        return;
    }
    // The page tilePage settled on is stored, not the one asked for, so the next step counts from
    // what is on screen.
    m_메뉴페이지 = page.page;
    m_page->setText(page.label);
    if (page.markerTop >= 0) {
        m_pageMarker->move(754, page.markerTop);
        m_pageMarker->show();
    } else {
        m_pageMarker->hide();
    }
    // The page's photos are fitted together (all tile photos have one size), then shown.
    QStringList paths;
    // An item without a picture still adds an empty path. Skipping it would shift the later photos
    // onto the wrong tiles, since photos[j] is read for tile j.
    for (int j = 0; j < std::min(page.count, kTiles); ++j)
        paths.append(menuPicturePath(m_menu.SubMenuList[page.first + j].num).value_or(QString()));
    const QList<QImage> photos = fittedMenuPictures(paths, m_tiles[0]->photoSize());
    for (int j = 0; j < kTiles; ++j) {
        MenuTile* tile = m_tiles[j];
        if (j >= page.count) {
            tile->hide();
            continue;
        }
        const PadMenuItem& item = m_menu.SubMenuList[page.first + j];
        // picMenu_Click works from these tags alone: the number finds the menu row and the option
        // count picks the dialog.
        tile->setTags(item.num, item.optionCount);
        tile->showItem(item.name, priceCaption(item.price));
        showPhoto(tile, photos[j]);
        tile->show();
    }
}

// A null picture, from a missing or unreadable file, is replaced by the placeholder, and the
// second argument tells the tile which of the two it got.
void frmMenuSelectMain::showPhoto(MenuTile* tile, const QImage& picture)
{
    tile->setPhoto(picture.isNull() ? m_imgList[2] : QPixmap::fromImage(picture), picture.isNull());
}

// Paints the rows, line count and total from m_order, overwriting what the labels held. A call
// that arrives while another drawing is under way returns false and draws nothing.
bool frmMenuSelectMain::Draw_Order()
{
    if (m_drawing)
        return false;
    m_drawing = true;
    // Hiding the rows first removes those left from a longer order; only rows with a line are
    // shown again.
    for (OrderRow& row : m_rows)
        row.frame->hide();
    const PadOrderView view = padOrderView(m_order);
    for (int i = 0; i < view.rows.size(); ++i) {
        const PadOrderRow& line = view.rows[i];
        OrderRow& row = m_rows[i];
        row.serial->setText(line.serial);
        setFittedName(row.name, line.name);
        row.price->setText(line.price);
        row.count->setText(line.count);
        // Kept for ReGen_Order, which needs the bare unit price when the quantity changes.
        row.unitPrice = line.unitPrice;
        row.options->setText(line.options);
        const bool longName = QFontMetrics(row.name->font()).horizontalAdvance(line.name) >= row.name->width();
        const NamePlacement place = namePlacement(line.hasOptions, longName);
        row.name->move(row.name->x(), place.nameTop);
        row.price->move(row.price->x(), place.priceTop);
        // One pixel below the price: with a price top of 44 and a height of 20 the line falls at
        // 65, just above the options label at 66.
        row.divider->move(row.divider->x(), place.priceTop + row.price->height() + 1);
        row.frame->show();
    }
    m_picList->resize(m_picList->width(), view.listHeight());
    m_orderCount->setText(QString::number(view.lineCount));
    m_orderTotal->setText(formatCount(view.total));
    m_drawing = false;
    return true;
}

// Writes the quantity shown in the row's label back into the order text, so the label has to be
// changed before the call. When the line cannot be rewritten, m_order stays as it was and the
// Draw_Order that follows puts the old quantity back on screen.
bool frmMenuSelectMain::ReGen_Order(int index)
{
    const auto order = rewriteOrderLine(m_order, index, m_rows[index].count->text(), m_rows[index].unitPrice);
    if (!order)
        return false;
    m_order = *order;
    return true;
}

void frmMenuSelectMain::SetNum_Sub_Click(int index)
{
    if (index < 0 || index >= kOrderRows)
        return;
    const int n = CLngEx(m_rows[index].count->text());
    // 2 goes down to 1 and 1 stays: a line leaves the order through its delete button, not by
    // counting down to 0.
    if (n < 2)
        return;
    m_rows[index].count->setText(QString::number(n - 1));
    ReGen_Order(index);
    Draw_Order();
}

void frmMenuSelectMain::SetNum_Add_Click(int index)
{
    if (index < 0 || index >= kOrderRows)
        return;
    const int n = CLngEx(m_rows[index].count->text());
    // 98 still goes up to 99, and 99 stays, which keeps the quantity to two digits.
    if (n > 98)
        return;
    m_rows[index].count->setText(QString::number(n + 1));
    ReGen_Order(index);
    Draw_Order();
}

void frmMenuSelectMain::Set_Delete_Click(int index)
{
    if (index < 0 || index >= kOrderRows)
        return;
    // The lines after the removed one move up by one index, so the rows have to be drawn again
    // before another row button is handled.
    m_order = removeOrderLine(m_order, index);
    Draw_Order();
    // The remaining lines now fit the window, but a list scrolled up earlier would still hang
    // above its top edge, so it goes back to 0.
    if (m_picList->height() < m_picBack->height()) {
        m_picList->move(0, 0);
        Draw_Order();
    }
}

void frmMenuSelectMain::CmdLabel_Click(int index)
{
    // isEnabled is also false while the whole pad is disabled, which blocks calls made from code,
    // such as closeEvent's, during the load.
    if (index < 0 || index >= int(m_cmd.size()) || !m_cmd[index]->isEnabled())
        return;
    QPushButton* button = m_cmd[index];
    // Shut while its work runs, so that a second press cannot start the same command inside the
    // first.
    button->setEnabled(false);
    bool leave = false;
    try {
        switch (index) {
        case 0:
        case 1: {
            // The first caption shows whether the row really turned. If it did, the first category
            // of the new row becomes the chosen one; at either end it is unchanged, so the chosen
            // category stays and its tiles go back to their first page.
            const QString before = m_categoryCaptions[0];
            Show_MainMenu(m_현재대분류, index == 0 ? -1 : 1);
            if (m_categoryCaptions[0] != before)
                대분류_Click(0);
            m_메뉴페이지 = 0;
            Show_Menu(m_현재대분류, 0);
            break;
        }
        case 2:
        case 3:
            Show_Menu(m_현재대분류, index == 2 ? -1 : 1);
            break;
        case 4:
        case 5:
            m_picList->move(0, scrolledListTop(m_picList->y(), m_picList->height(), m_picBack->height(), index == 4));
            break;
        case 6:
            // Leaving is only noted here, so that the button is enabled again before the pad
            // hides; the same button serves the next opening. m_confirmed is still empty from
            // beginOpening, which the opener reads as a cancel.
            leave = true;
            break;
        case 7:
            // An order cannot be emptied through the pad: 선택완료 on none stays on the pad.
            if (std::optional<QString> confirmed = confirmOrder(m_order)) {
                m_confirmed = std::move(confirmed);
                leave = true;
            }
            break;
        }
    } catch (const std::exception&) {
    }
    button->setEnabled(true);
    restartCountdown();
    if (leave) {
        // Stopped before hiding, so no tick runs out on a hidden pad.
        m_timer3->stop();
        hide();
    }
}

void frmMenuSelectMain::대분류_Click(int index)
{
    if (index < 0 || index >= kCategoryButtons || m_categoryCaptions[index].isEmpty())
        return;
    restartCountdown();
    m_현재대분류 = m_categoryCaptions[index];
    Show_MainMenu(m_현재대분류, 0);
    m_메뉴페이지 = 0;
    Show_Menu(m_현재대분류, 0);
}

// Takes a tapped tile to its item dialog and draws the order that results. The tile is shut until
// the dialog is done, and the countdown rests meanwhile.
void frmMenuSelectMain::picMenu_Click(int index)
{
    if (index < 0 || index >= kTiles)
        return;
    MenuTile* tile = m_tiles[index];
    if (tile->num().isEmpty())
        return;
    // Rows are shown from the top, so a visible last row means all twenty are taken. isVisibleTo
    // asks about the row's own state inside the list, whether or not the pad itself is on screen.
    if (m_rows[kOrderRows - 1].frame->isVisibleTo(m_picList)) {
        MsgBox::show(kOrderFull, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    tile->setEnabled(false);
    // The row is looked up at the tap by the item's number; -1 stands for no session or for a
    // number the session's table does not hold.
    const int row = m_session ? menuRowOf(m_session->메뉴목록, tile->num()) : -1;
    if (row < 0) {
        MsgBox::show(kMenuError, MsgButtons::Ok, MsgIcon::Critical);
    } else {
        try {
            // The guest may take longer than the countdown in the dialog, and the pad must not
            // hide beneath it. On return the deadline is renewed before the timer starts again.
            m_timer3->stop();
            m_shadow->show();
            m_shadow->raise();
            CopyForegroundWindow(m_shadow, QColor(100, 100, 100), 0, 0);
            openItemDialog(row, CLngEx(tile->optionCount()) != 0);
            restartCountdown();
            m_timer3->start();
            m_shadow->hide();
            // The pad takes the activation back from the closed dialog, as every platform but
            // the offscreen one does by itself.
            activateWindow();
            Draw_Order();
            // A list taller than its window is scrolled to its end, where the new line is: for a
            // height of 560 the top becomes 415 - 560 = -145. It has to follow Draw_Order, which
            // sets the height.
            if (m_picList->height() > m_picBack->height())
                m_picList->move(0, m_picBack->height() - m_picList->height());
        } catch (const std::exception&) {
        }
    }
    tile->setEnabled(true);
}

// The pad is the dialog's parent for placing, but the unique_ptr destroys it on return; otherwise
// dialogs would pile up under a pad that lives for the whole run.
void frmMenuSelectMain::openItemDialog(int menuRow, bool withOptions)
{
    std::unique_ptr<ItemDialog> dialog;
    if (withOptions)
        dialog = std::make_unique<frmMenuSelectSubB>(this, m_session->메뉴목록[menuRow]);
    else
        dialog = std::make_unique<frmMenuSelectSubA>(this, m_session->메뉴목록[menuRow]);
    runWorkingWindow(*dialog);
    // A dialog closed without a chosen line leaves the order untouched.
    if (dialog->chosenLine())
        m_order = appendOrderLine(m_order, *dialog->chosenLine());
}

void frmMenuSelectMain::Timer3_Timer()
{
    const auto caption = countdownCaption(m_deadline, GetTickCountEx());
    // No caption means the time is up. The pad hides without touching m_confirmed, so the opener
    // gets nothing, as after a cancel.
    if (!caption) {
        m_timer3->stop();
        hide();
        return;
    }
    // Two ticks fall in each second, so the text is often the same and the label is left alone.
    if (m_countdown->text() != *caption)
        m_countdown->setText(*caption);
}

// The pad has no parent, so no opener's destruction takes it along.
frmMenuSelectMain* menuPad()
{
    if (!thePad())
        thePad() = new frmMenuSelectMain(nullptr);
    return thePad();
}

// Has to run before the pad is shown: showEvent and the activation read 첫활성화 to start the load.
// Only the session's address is kept, so the session must live until endOpening. Clearing
// m_confirmed keeps an earlier opening's order from being returned again.
void frmMenuSelectMain::beginOpening(ShopSession& session, const QString& order)
{
    m_session = &session;
    첫활성화 = true;
    m_order = order;
    m_confirmed.reset();
}

// Runs one opening from start to end: prepare, place, tie to the opener, run modally, untie. The
// result is returned by value, so the next opening's reset does not reach it.
std::optional<QString> openMenuPad(QWidget* opener, ShopSession& session, const QString& order)
{
    frmMenuSelectMain* pad = menuPad();
    pad->beginOpening(session, order);
    // Over the main window, which it covers exactly, and whole on the screen.
    MainWindowState* main = MainWindowState::current();
    placeOver(pad, main && main->window() ? main->window() : opener);
    leaveEndControlsClear(*pad);
    // The pad outlives its openers, so it is not their child; the window system still keeps it
    // above the one that opened it this time.
    pad->winId();
    QPointer<QWindow> own = pad->windowHandle();
    if (own)
        own->setTransientParent(opener ? opener->window()->windowHandle() : nullptr);
    runWorkingWindow(*pad);
    // Drops the session pointer as soon as the modal run ends, since the pad stays alive after the
    // session may be gone.
    pad->endOpening();
    // The tie is undone so that the hidden pad is not bound to a window that may close before the
    // next opening.
    if (own)
        own->setTransientParent(nullptr);
    return pad->confirmedOrder();
}

} // namespace tn::pad
