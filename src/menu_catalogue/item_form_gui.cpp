// The item form of frm메뉴설정: its controls, the reset to a new item and the load of one row
// of the session's 메뉴목록.
#include "menu_catalogue/catalogue_window.h"

#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/file_helpers.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/paths.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/menu_table.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/pictures_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "menu_catalogue/option_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace tn::catalogue {

namespace {

// The form's fixed captions, left in Qt's own text format.
const LabelLook kCaption{.alignment = Qt::AlignVCenter | Qt::AlignLeft, .format = Qt::AutoText};

// The name under which reportFormError reports the failures of this form.
const QString kModule = QStringLiteral("frm메뉴설정");

// Only the exact text "Y" ticks a box. A small "y", "1", a "Y" with a blank beside it and an empty
// column all leave it unticked.
bool ticks(const QString& value) { return value == QLatin1String("Y"); }

// A stored sold-out date: "yyyy-MM-dd", also with the time the service adds.
QDate storedDate(const QString& text)
{
    // Trimmed first, because both formats below must match the whole text and a stray blank would
    // make either of them fail.
    const QString trimmed = text.trimmed();
    // The long form is tried first: "2024-05-01 13:30:00" does not match the date-only format.
    // Only its date is kept, since the hour and minute of a sold-out time stand in columns of
    // their own.
    const QDateTime withTime = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (withTime.isValid())
        return withTime.date();
    // A text in neither format, an empty one included, gives an invalid QDate, which LoadTEXT
    // tests for before it touches the date control.
    return QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Creates the controls as children of the page, at fixed pixel positions. It must run before
// connectItemForm, ClearTEXT, LoadTEXT or formValues, which use the pointers without testing them.
// Only the hour and minute lists are filled here; the category, badge and printer lists start
// empty.
void frm메뉴설정::buildItemForm()
{
    // Left edge of the form, from which the other positions are counted. The picture label and its
    // text field further down stand at a fixed x of 925 and do not move with it.
    constexpr int left = 560;
    placedLabel(this, {}, QStringLiteral("번    호"), {left, 8, 60, 24}, kCaption);
    AN = placed(new QLabel(this), QStringLiteral("AN"), {left + 62, 8, 80, 24});
    // The number is shown character for character; by default a QLabel would guess whether its
    // text is markup.
    AN->setTextFormat(Qt::PlainText);
    AN->setFrameShape(QFrame::StyledPanel);

    placedLabel(this, {}, QStringLiteral("상 품 명"), {left, 36, 60, 26}, kCaption);
    상품명 = placed(new QLineEdit(this), QStringLiteral("상품명"), {left + 62, 36, 210, 26});
    placedLabel(this, {}, QStringLiteral("가    격"), {left + 282, 36, 50, 26}, kCaption);
    가격 = placed(new QLineEdit(this), QStringLiteral("가격"), {left + 334, 36, 120, 26});

    placedLabel(this, {}, QStringLiteral("대 분 류"), {left, 66, 60, 26}, kCaption);
    대분류 = placed(new QComboBox(this), QStringLiteral("대분류"), {left + 62, 66, 150, 26});
    const QString portions[] = {QStringLiteral("인 분"), QStringLiteral("단 품")};
    for (int i = 0; i < 2; ++i) {
        // Each box sits in a frame of its own so that Toggle인분단품 can colour both: the frames start
        // at x 778 and 840.
        fr인분단품[size_t(i)] = placed(new QFrame(this), QStringLiteral("fr인분단품%1").arg(i), {left + 218 + 62 * i, 66, 60, 26});
        fr인분단품[size_t(i)]->setAutoFillBackground(true);
        인분단품[size_t(i)] = placed(new QCheckBox(portions[i], fr인분단품[size_t(i)]), QStringLiteral("인분단품%1").arg(i), {4, 2, 54, 22});
        인분단품[size_t(i)]->setAutoFillBackground(true);
    }
    frLabel4 = placed(new QFrame(this), QStringLiteral("frLabel4"), {left + 344, 66, 56, 26});
    frLabel4->setAutoFillBackground(true);
    placedLabel(frLabel4, {}, QStringLiteral("최소갯수"), {2, 0, 54, 26}, kCaption);
    최소갯수 = placed(new QLineEdit(this), QStringLiteral("최소갯수"), {left + 402, 66, 52, 26});

    placedLabel(this, {}, QStringLiteral("배지설정"), {left, 96, 60, 26}, kCaption);
    배지설정 = placed(new QComboBox(this), QStringLiteral("배지설정"), {left + 62, 96, 120, 26});
    할인적용 = placed(new QCheckBox(QStringLiteral("할인적용"), this), QStringLiteral("할인적용"), {left + 190, 96, 66, 26});
    적립적용 = placed(new QCheckBox(QStringLiteral("적립적용"), this), QStringLiteral("적립적용"), {left + 256, 96, 66, 26});
    고객요청 = placed(new QCheckBox(QStringLiteral("고객요청"), this), QStringLiteral("고객요청"), {left + 322, 96, 66, 26});
    면세 = placed(new QCheckBox(QStringLiteral("면세"), this), QStringLiteral("면세"), {left + 390, 96, 60, 26});
    // Each box as wide as its caption, the room left between them, so that a box stands beside
    // its own caption and clearly apart from the caption before it.
    {
        const std::array<QCheckBox*, 4> row {할인적용, 적립적용, 고객요청, 면세};
        // The span shared by the four boxes, 748 to 1015. The positions given when they were
        // created above are replaced here.
        const int from = left + 188, to = left + 455;
        int used = 0;
        for (QCheckBox* box : row)
            used += box->sizeHint().width();
        // Four boxes have three gaps. With boxes 60 wide, used is 240 and the gap (267 - 240) / 3
        // = 9, which puts them at 748, 817, 886 and 955. Captions wider than the span give a gap
        // of 0 rather than overlapping boxes.
        const int gap = std::max(0, (to - from - used) / int(row.size() - 1));
        int x = from;
        for (QCheckBox* box : row) {
            box->setGeometry(x, 96, box->sizeHint().width(), 26);
            x += box->sizeHint().width() + gap;
        }
    }

    placedLabel(this, {}, QStringLiteral("주문가능 화면"), {left, 126, 80, 26}, kCaption);
    포장주문 = placed(new QCheckBox(QStringLiteral("포장"), this), QStringLiteral("포장주문"), {left + 84, 126, 60, 26});
    예약주문 = placed(new QCheckBox(QStringLiteral("예약"), this), QStringLiteral("예약주문"), {left + 144, 126, 60, 26});
    웨이팅주문 = placed(new QCheckBox(QStringLiteral("웨이팅"), this), QStringLiteral("웨이팅주문"), {left + 204, 126, 70, 26});
    배달주문 = placed(new QCheckBox(QStringLiteral("배달"), this), QStringLiteral("배달주문"), {left + 274, 126, 60, 26});
    QR주문 = placed(new QCheckBox(QStringLiteral("QR주문"), this), QStringLiteral("QR주문"), {left + 334, 126, 70, 26});

    최대수량사용 = placed(new QCheckBox(QStringLiteral("최대수량사용"), this), QStringLiteral("최대수량사용"), {left, 156, 100, 26});
    placedLabel(this, {}, QStringLiteral("최대수량"), {left + 110, 156, 56, 26}, kCaption);
    최대수량 = placed(new QLineEdit(this), QStringLiteral("최대수량"), {left + 168, 156, 80, 26});

    매진사용 = placed(new QCheckBox(QStringLiteral("매진사용"), this), QStringLiteral("매진사용"), {left, 186, 80, 26});
    포장매진 = placed(new QCheckBox(QStringLiteral("포장"), this), QStringLiteral("포장매진"), {left + 84, 186, 60, 26});
    예약매진 = placed(new QCheckBox(QStringLiteral("예약"), this), QStringLiteral("예약매진"), {left + 144, 186, 60, 26});
    웨이팅매진 = placed(new QCheckBox(QStringLiteral("웨이팅"), this), QStringLiteral("웨이팅매진"), {left + 204, 186, 70, 26});
    배달매진 = placed(new QCheckBox(QStringLiteral("배달"), this), QStringLiteral("배달매진"), {left + 274, 186, 60, 26});
    QR매진 = placed(new QCheckBox(QStringLiteral("QR"), this), QStringLiteral("QR매진"), {left + 334, 186, 60, 26});

    // The position in this list is the hour itself, 0 to 23, and LoadTEXT and formValues rely on
    // that. Entry 0 reads "오전 0시", entry 12 "오후 0시" and entry 13 "오후 1시", so entries must not be
    // reordered or left out.
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << (h < 12 ? QStringLiteral("오전 %1시").arg(h) : QStringLiteral("오후 %1시").arg(h - 12));
    // Here the position is the ten-minute step, not the minute: "30분" is entry 3, and 3 is what is
    // loaded and handed on.
    const QStringList minutes{QStringLiteral("00분"), QStringLiteral("10분"), QStringLiteral("20분"),
                              QStringLiteral("30분"), QStringLiteral("40분"), QStringLiteral("50분")};
    // Index 0 is the start of the sold-out period and index 1 its end, in the order of dateCols in
    // LoadTEXT.
    for (int i = 0; i < 2; ++i) {
        const int x = left + 230 * i;
        매진일[size_t(i)] = placed(new QDateEdit(this), QStringLiteral("매진일%1").arg(i), {x, 216, 100, 26});
        매진일[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        setCalendarPopup(매진일[size_t(i)]);
        매진시[size_t(i)] = placed(new QComboBox(this), QStringLiteral("매진시%1").arg(i), {x + 102, 216, 70, 26});
        매진시[size_t(i)]->addItems(hours);
        매진분[size_t(i)] = placed(new QComboBox(this), QStringLiteral("매진분%1").arg(i), {x + 174, 216, 52, 26});
        매진분[size_t(i)]->addItems(minutes);
    }

    placedLabel(this, {}, QStringLiteral("메뉴구성"), {left, 246, 60, 26}, kCaption);
    메뉴구성 = placed(new QLineEdit(this), QStringLiteral("메뉴구성"), {left + 62, 246, 392, 26});
    placedLabel(this, {}, QStringLiteral("메뉴설명"), {left, 276, 60, 26}, kCaption);
    메뉴설명 = placed(new QPlainTextEdit(this), QStringLiteral("메뉴설명"), {left + 62, 276, 392, 60});

    placedLabel(this, {}, QStringLiteral("프린터"), {left, 340, 60, 26}, kCaption);
    for (int i = 0; i < 3; ++i) {
        프린터[size_t(i)] = placed(new QComboBox(this), QStringLiteral("프린터%1").arg(i), {left + 62 + 132 * i, 340, 128, 26});
        // Editable so that a printer name missing from the list can still be shown and typed;
        // setEditText has no effect on a combo box without an edit line.
        프린터[size_t(i)]->setEditable(true);
    }

    SPR = new Grid(this);
    SPR->setObjectName(QStringLiteral("SPR"));
    SPR->setGeometry(left, 372, 360, 212);

    img이미지 = placed(new QLabel(this), QStringLiteral("img이미지"), {925, 372, 90, 60});
    img이미지->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid rgb(200,200,200); }"));
    txt이미지 = placed(new QLineEdit(this), QStringLiteral("txt이미지"), {925, 434, 90, 20});
    // The user cannot type here; LoadTEXT writes the item's number into it and ClearTEXT empties
    // it.
    txt이미지->setReadOnly(true);
}

// Connects clicked rather than toggled: clicked comes from the user, not from setChecked.
// ClearTEXT and LoadTEXT can therefore set the boxes without starting these handlers, but must set
// the dependent controls themselves.
void frm메뉴설정::connectItemForm()
{
    for (int i = 0; i < 2; ++i)
        connect(인분단품[size_t(i)], &QCheckBox::clicked, this, [this, i] { 인분단품_Click(i); });
    connect(최대수량사용, &QCheckBox::clicked, this, [this] { 최대수량사용_Click(); });
    connect(매진사용, &QCheckBox::clicked, this, [this] { 매진사용_Click(); });
}

// Replaces the first two characters of the text that errorReport builds with "E)" before reporting
// it. The step tells where in the procedure the failure arose; the catch blocks pass 0.
void frm메뉴설정::reportFormError(const QString& procedure, int step, const QString& description)
{
    gCfg.ReportError(QStringLiteral("E)") + errorReport(kModule, procedure, step, 380, description).mid(2), 3, 2);
}

// Makes the two boxes behave as one choice: index 0 picks 인분, 1 picks 단품, and the other box is
// unticked. The colours and the minimum count field follow the choice. It always returns true.
bool frm메뉴설정::Toggle인분단품(int index)
{
    // Restores the flag it found, so a toggle during the window's load leaves the load's flag set.
    const bool wasLoading = 로딩중;
    로딩중 = true;
    for (int i = 0; i < 2; ++i) {
        const bool selected = i == index;
        인분단품[size_t(i)]->setChecked(selected);
        // The one not chosen is drawn greyed even while it can be chosen; the chosen one greys
        // while it is shut.
        인분단품[size_t(i)]->setStyleSheet(selected ? QStringLiteral("QCheckBox { color: black; background: white; }"
                                                                   "QCheckBox:disabled { color: %1; background: %2; }")
                                                          .arg(styleSheetRgb(kDisabledCaption), styleSheetRgb(kDisabledFill))
                                                    : QStringLiteral("QCheckBox { color: rgb(160,160,160); background: rgb(225,225,225); }"));
        fr인분단품[size_t(i)]->setStyleSheet(selected ? QStringLiteral("QFrame { background: white; }")
                                                      : QStringLiteral("QFrame { background: rgb(225,225,225); }"));
    }
    const bool portions = index == 0;
    // A minimum count can be entered only for 인분. Shutting the field keeps its text, and
    // formValues still reads it.
    최소갯수->setEnabled(portions);
    // The caption inside this frame takes the same background, because a QLabel is itself a QFrame
    // and style sheets reach child widgets.
    frLabel4->setStyleSheet(portions ? QStringLiteral("QFrame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                                      "stop:0 white, stop:1 rgb(240,240,240)); }")
                                     : QStringLiteral("QFrame { background: rgb(225,225,225); }"));
    로딩중 = wasLoading;
    return true;
}

// A click on the box already chosen has just unticked it; running the toggle again ticks it back,
// so a click cannot leave both empty.
void frm메뉴설정::인분단품_Click(int index)
{
    if (!로딩중)
        Toggle인분단품(index);
}

// Unticking discards the limit, so ticking again does not bring the old number back. On ticking, a
// text that reads as 0 becomes "1", while another number already there is kept.
void frm메뉴설정::최대수량사용_Click()
{
    if (로딩중)
        return;
    if (!최대수량사용->isChecked()) {
        최대수량->setText(QString());
        최대수량->setEnabled(false);
        return;
    }
    if (CLngEx(최대수량->text()) == 0)
        최대수량->setText(QStringLiteral("1"));
    최대수량->setEnabled(true);
}

void frm메뉴설정::매진사용_Click()
{
    if (!로딩중)
        enableSoldOutControls();
}

// Opens or shuts the sold-out controls by the state of 매진사용, without changing their values. The
// click handler calls it, and so must any code that sets 매진사용 with setChecked.
void frm메뉴설정::enableSoldOutControls()
{
    const bool on = 매진사용->isChecked();
    // The element type is spelled out because the list mixes check boxes, date fields and combo
    // boxes, from which no common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{포장매진, 예약매진, 웨이팅매진, 배달매진, QR매진, 매진일[0], 매진일[1],
                                                            매진시[0], 매진시[1], 매진분[0], 매진분[1]})
        control->setEnabled(on);
}

void frm메뉴설정::selectCategoryItem(const QString& name)
{
    const int index = 대분류->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name that is not in the list leaves the current entry standing; passing -1 on would blank
    // the combo box.
    if (index >= 0)
        대분류->setCurrentIndex(index);
}

void frm메뉴설정::showNoImage()
{
    // Cleared first, so that the previous item's picture does not stay when NoImage.gif is absent.
    img이미지->clear();
    const QString noImage = resolveInFolder(menuPictureFolder(), QStringLiteral("NoImage.gif"));
    if (IsFileExist(noImage))
        LoadPngPicture(noImage, img이미지);
}

// Brings the form to the state of a new item. An exception is reported and skips the remaining
// steps; the result is true in either case.
bool frm메뉴설정::ClearTEXT()
{
    try {
        // An empty number is what marks the form as holding no stored item.
        AN->setText(QString());
        m_partlyLoaded = false;
        Toggle인분단품(1);
        // A new item starts in the category chosen on the page, provided the combo box lists it.
        selectCategoryItem(m_selected.caption);
        상품명->clear();
        가격->clear();
        메뉴구성->clear();
        메뉴설명->clear();
        // Set although Toggle인분단품(1) has just shut the field, because formValues reads it all the
        // same.
        최소갯수->setText(QStringLiteral("1"));
        배지설정->setCurrentIndex(0);
        for (QCheckBox* box : {할인적용, 적립적용, 고객요청})
            box->setChecked(false);
        // Emptied together with the grid below: formValues takes the option groups from this
        // array, not from the grid, so leftovers would go out with the new item.
        옵션그룹 = {};
        SPR->setMaxRows(0);
        최대수량사용->setChecked(false);
        최대수량->setText(QString());
        최대수량->setEnabled(false);
        면세->setChecked(false);
        for (QCheckBox* box : {포장주문, 예약주문, 웨이팅주문, 배달주문, QR주문})
            box->setChecked(true);
        for (QCheckBox* box : {매진사용, 포장매진, 예약매진, 웨이팅매진, 배달매진, QR매진})
            box->setChecked(false);
        // Has to follow the unticking of 매진사용, whose state it reads.
        enableSoldOutControls();
        // Read once for both ends of the period, so that they cannot fall on different days around
        // midnight.
        const QDate today = Clock::now().date();
        for (size_t i = 0; i < 2; ++i) {
            매진일[i]->setDate(today);
            매진시[i]->setCurrentIndex(0);
            매진분[i]->setCurrentIndex(0);
        }
        for (QComboBox* printer : 프린터)
            printer->setEditText(QString());
        txt이미지->clear();
        showNoImage();
        // With no item in the form these three buttons are shut; LoadTEXT opens them again
        // according to whether the item has a picture.
        CMD[9]->setEnabled(false);
        CMD[10]->setEnabled(false);
        CMD[12]->setEnabled(false);
    } catch (const std::exception& error) {
        reportFormError(QStringLiteral("ClearTEXT"), 0, QString::fromLocal8Bit(error.what()));
    }
    return true;
}

// Looks the number up in the session's 메뉴목록 and copies that row into the controls. Most refused
// values simply leave the control alone, so they show reset values only if ClearTEXT ran before.
// Returns true only when nothing was refused and nothing threw.
bool frm메뉴설정::LoadTEXT(const QString& num)
{
    // Every field is loaded; a value outside its list leaves that control at its reset value,
    // is reported, and marks the item as partly loaded so that a modify asks first.
    bool whole = true;
    // Reports one value and lets the load go on, so an item with a bad badge and a bad date gives
    // two reports and still shows its other fields.
    auto refuse = [&](int step, const QString& what) {
        reportFormError(QStringLiteral("LoadTEXT"), step, QStringLiteral("Invalid property value: ") + what);
        whole = false;
    };
    // Painting of the grid is held back while its rows are replaced. It is switched on again after
    // the catch block, so an exception does not leave it off.
    SPR->setRedraw(false);
    SPR->setMaxRows(0);
    try {
        const int found = menuRowOf(m_session.메뉴목록, num);
        if (found < 0) {
            refuse(2, QStringLiteral("no menu item ") + num);
        } else {
            const MenuRecord& row = m_session.메뉴목록[found];
            AN->setText(row[MenuCol::Num]);
            상품명->setText(row[MenuCol::Title]);
            가격->setText(row[MenuCol::Price]);
            최소갯수->setText(row[MenuCol::MenuMin]);
            // Any type other than exactly "인분" is shown as 단품.
            Toggle인분단품(row[MenuCol::Type] == QStringLiteral("인분") ? 0 : 1);
            // Relies on the five option columns following one another from MenuCol::Add1. The
            // array must be filled before fillOptionGrid below, which is given no argument.
            for (int g = 0; g < 5; ++g)
                옵션그룹[size_t(g)] = row[MenuCol::Add1 + g];
            selectCategoryItem(row[MenuCol::Category]);
            할인적용->setChecked(ticks(row[MenuCol::Discount]));
            적립적용->setChecked(ticks(row[MenuCol::Saving]));
            고객요청->setChecked(ticks(row[MenuCol::HallCheck]));
            // The column holds a position in the badge list. With four badges, 0 to 3 are
            // accepted, and 4 or -1 is refused.
            const int badge = CLngEx(row[MenuCol::Round]);
            if (badge >= 0 && badge < 배지설정->count())
                배지설정->setCurrentIndex(badge);
            else
                refuse(8, QStringLiteral("round ") + row[MenuCol::Round]);
            fillOptionGrid();
            // setChecked does not run 최대수량사용_Click, so the field is set here. A count stored while
            // the limit is off is not shown, and formValues then yields an empty one.
            최대수량사용->setChecked(ticks(row[MenuCol::MaxYN]));
            최대수량->setText(최대수량사용->isChecked() ? row[MenuCol::MaxCount] : QString());
            최대수량->setEnabled(최대수량사용->isChecked());
            메뉴구성->setText(row[MenuCol::InfoText1]);
            // Works on a copy, as replace changes the string it is called on. The editor gives
            // back "\n" from toPlainText, so formValues returns these breaks in that form.
            메뉴설명->setPlainText(QString(row[MenuCol::InfoText2]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            면세->setChecked(ticks(row[MenuCol::TaxCheck]));
            포장주문->setChecked(ticks(row[MenuCol::TakeoutMenuYN]));
            예약주문->setChecked(ticks(row[MenuCol::ReservationMenuYN]));
            웨이팅주문->setChecked(ticks(row[MenuCol::WaitMenuYN]));
            배달주문->setChecked(ticks(row[MenuCol::DeliveryMenuYN]));
            QR주문->setChecked(ticks(row[MenuCol::QRMenuYN]));
            매진사용->setChecked(ticks(row[MenuCol::SoldOutYN]));
            포장매진->setChecked(ticks(row[MenuCol::SoldOutTakeout]));
            예약매진->setChecked(ticks(row[MenuCol::SoldOutReservation]));
            웨이팅매진->setChecked(ticks(row[MenuCol::SoldOutWaiting]));
            배달매진->setChecked(ticks(row[MenuCol::SoldOutDelivery]));
            QR매진->setChecked(ticks(row[MenuCol::SoldOutQR]));

            const QDate today = Clock::now().date();
            // Each date column is followed by its hour and then its minute; the loop reads them as
            // col + 1 and col + 2.
            const int dateCols[] = {MenuCol::SoldOutStart, MenuCol::SoldOutEnd};
            for (size_t i = 0; i < 2; ++i) {
                // Today at entry 0 is the fallback, set first so that an empty or refused value
                // does not leave the previous item's time showing.
                매진일[i]->setDate(today);
                매진시[i]->setCurrentIndex(0);
                매진분[i]->setCurrentIndex(0);
                // While the item is not marked sold out its stored period is neither shown nor
                // checked, so a bad old date does not make the item partly loaded.
                if (!매진사용->isChecked())
                    continue;
                const int col = dateCols[i];
                // An empty date is no error: today stays, and the hour and minute are still read.
                if (!row[col].isEmpty()) {
                    const QDate date = storedDate(row[col]);
                    if (date.isValid())
                        매진일[i]->setDate(date);
                    else
                        refuse(12, QStringLiteral("date ") + row[col]);
                }
                // The stored hour is used directly as the list position: 13 selects "오후 1시", 24 is
                // refused.
                const int hour = CLngEx(row[col + 1]);
                if (hour >= 0 && hour < 24)
                    매진시[i]->setCurrentIndex(hour);
                else
                    refuse(12, QStringLiteral("hour ") + row[col + 1]);
                // The stored value is the ten-minute step: 3 selects "30분", while 30 would be
                // refused.
                const int minute = CLngEx(row[col + 2]);
                if (minute >= 0 && minute < 6)
                    매진분[i]->setCurrentIndex(minute);
                else
                    refuse(12, QStringLiteral("minute ") + row[col + 2]);
            }
            // Needed because setChecked above did not run 매진사용_Click.
            enableSoldOutControls();
        }

        txt이미지->setText(AN->text());
        img이미지->clear();
        // Without a number in the form no path is looked up, and the substitute picture is shown.
        const std::optional<QString> picture = AN->text().isEmpty() ? std::nullopt : menuPicturePath(AN->text());
        const bool hasPicture = picture && IsFileExist(*picture);
        if (hasPicture)
            LoadPngPicture(*picture, img이미지);
        else
            showNoImage();
        // Buttons 9 and 10 are open only while no picture file is found, button 12 only while
        // there is one.
        CMD[9]->setEnabled(!hasPicture);
        CMD[10]->setEnabled(!hasPicture);
        CMD[12]->setEnabled(hasPicture);

        if (found >= 0) {
            // Empty parts count: "A;B;" gives three names, the last one empty. Text with any other
            // number of parts, such as an empty column, leaves the printer boxes as they are.
            const QStringList printers = m_session.메뉴목록[found][MenuCol::PrintText].split(QLatin1Char(';'));
            if (printers.size() == 3) {
                for (int i = 0; i < 3; ++i)
                    프린터[size_t(i)]->setEditText(printers[i]);
            }
        }
    } catch (const std::exception& error) {
        reportFormError(QStringLiteral("LoadTEXT"), 0, QString::fromLocal8Bit(error.what()));
        whole = false;
    }
    SPR->setRedraw(true);
    m_partlyLoaded = !whole;
    return whole;
}

// Reads the controls as they stand, without checking or converting the typed texts. Shut controls
// are read too, so whoever uses the result has to look at 매진사용 before relying on the sold-out
// fields.
ItemFormValues frm메뉴설정::formValues() const
{
    ItemFormValues v;
    v.AN = AN->text();
    // One box is enough, since Toggle인분단품 keeps the two opposite.
    v.인분 = 인분단품[0]->isChecked();
    v.상품명 = 상품명->text();
    v.가격 = 가격->text();
    v.대분류 = 대분류->currentText();
    v.옵션그룹 = 옵션그룹;
    v.할인적용 = 할인적용->isChecked();
    v.적립적용 = 적립적용->isChecked();
    v.고객요청 = 고객요청->isChecked();
    // The position in the badge list, the same number LoadTEXT takes from the row; -1 when nothing
    // is selected.
    v.배지 = 배지설정->currentIndex();
    v.최소갯수 = 최소갯수->text();
    v.최대수량사용 = 최대수량사용->isChecked();
    v.최대수량 = 최대수량->text();
    v.메뉴구성 = 메뉴구성->text();
    v.메뉴설명 = 메뉴설명->toPlainText();
    v.면세 = 면세->isChecked();
    v.포장주문 = 포장주문->isChecked();
    v.예약주문 = 예약주문->isChecked();
    v.웨이팅주문 = 웨이팅주문->isChecked();
    v.배달주문 = 배달주문->isChecked();
    v.QR주문 = QR주문->isChecked();
    v.매진사용 = 매진사용->isChecked();
    v.포장매진 = 포장매진->isChecked();
    v.예약매진 = 예약매진->isChecked();
    v.웨이팅매진 = 웨이팅매진->isChecked();
    v.배달매진 = 배달매진->isChecked();
    v.QR매진 = QR매진->isChecked();
    for (size_t i = 0; i < 2; ++i) {
        v.매진일[i] = 매진일[i]->date();
        // Positions again: the hour as 0 to 23, and the minute as its ten-minute step, so "50분" is
        // handed on as 5.
        v.매진시[i] = 매진시[i]->currentIndex();
        v.매진분[i] = 매진분[i]->currentIndex();
    }
    // On an editable combo box currentText is the text in the edit line, so a typed name outside
    // the list is kept.
    for (size_t i = 0; i < 3; ++i)
        v.프린터[i] = 프린터[i]->currentText();
    return v;
}

} // namespace tn::catalogue
