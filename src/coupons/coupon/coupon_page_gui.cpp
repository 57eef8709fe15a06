/*
 * Builds the coupon editor beside the coupon list and carries one coupon between the service and
 * the controls. Opening a record resets the editor and fills it from the loaded coupon; button 13
 * sends the controls back through writeCoupon, and a write that went through resets the editor,
 * reloads the list and emits couponsChanged. The caption of button 13 is the editor's mode: "등 록"
 * registers a new coupon, another caption modifies the one in 쿠폰번호. buildControls has to run
 * before the other methods, which use the control pointers without testing them for null.
 */
#include "coupons/coupon/coupon_page_gui.h"

#include "coupons/coupon/coupon_requests.h"
#include "coupons/page_controls_gui.h"
#include "coupons/page_list_gui.h"

#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/message_box.h"
#include "foundation/text/typed_checks.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <exception>
#include <functional>
#include <tuple>

namespace tn::coupons {

namespace {

// Clear_쿠폰설정 cuts the validity list back to this count, so it has to equal the rows of the table
// in buildControls; a larger count would leave null entries there.
constexpr int kValidityItems = 5;  // "당일", "7일", "15일", "30일", "날짜선택"

// Column 1 "AN" (hidden) is the coupon's number, the last "수정" the "→" that opens it.
const GridColumn kColumns[] = {{"NO", 35},     {"AN", 35, 4},     {"쿠폰명", 140, 4},  {"진행", 50, 4},   {"할인", 60, 4},
                               {"적립", 60, 4}, {"상품", 120, 4},  {"사용기간", 80, 4}, {"수정", 35, 4}};

} // namespace

// A coupon's "진행중지" shows whole in its narrow column.
CouponPage::CouponPage(ShopSession& session, QWidget* parent)
    : ListPage(3, {.list = 2, .place = {10, 45, 600, 580}, .columns = kColumns, .fitCol = 3, .couponColours = true}, session, parent)
{
}

void CouponPage::buildControls()
{
    QWidget* page = this;
    const int x = 630;
    pageLabel(page, QStringLiteral("lblInfo3"), QStringLiteral("쿠폰 설정"), {x, 45, 200, 26});
    pageLabel(page, QStringLiteral("lblA쿠폰명"), QStringLiteral("쿠폰명"), {x, 80, 70, 30});
    txtA쿠폰명 = placed(new QLineEdit(page), QStringLiteral("txtA쿠폰명"), {x + 75, 80, 300, 30});

    pageLabel(page, QStringLiteral("lblA진행"), QStringLiteral("진행여부"), {x, 118, 70, 30});
    std::tie(optA진행중, optA진행중지) =
        runningChoice(page, QStringLiteral("optA진행중"), x + 75, QStringLiteral("optA진행중지"), x + 170, 118);

    // The discount (할인) and the points (적립) a coupon gives: switched on, by price or percent,
    // the amount and its unit.
    const auto amountRow = [&](const QString& what, const QString& title, int y, QCheckBox*& on, QComboBox*& kind,
                               QLineEdit*& amount, QLabel*& unit) {
        // For "할인" the object names become lblA할인제목, chkA할인적용, cobA할인, txtA할인 and lblA할인. The
        // reference parameters store each new control in the member that was passed in.
        pageLabel(page, QStringLiteral("lblA%1제목").arg(what), title, {x, y, 70, 30});
        on = placed(new QCheckBox(QStringLiteral("적용"), page), QStringLiteral("chkA%1적용").arg(what), {x + 75, y, 60, 30});
        // Item 0 is a price in 원 and item 1 a rate in %. The page tells the two apart by this
        // index, so the order of the items must stay.
        kind = placedComboBox(page, QStringLiteral("cobA") + what, {QStringLiteral("가격 ") + what, QStringLiteral("% ") + what},
                              -1, {x + 140, y, 110, 30});
        amount = placed(new QLineEdit(page), QStringLiteral("txtA") + what, {x + 255, y, 90, 30});
        unit = pageLabel(page, QStringLiteral("lblA") + what, QStringLiteral("원"), {x + 350, y, 25, 30});
    };
    amountRow(QStringLiteral("할인"), QStringLiteral("할 인"), 160, chkA할인적용, cobA할인, txtA할인, lblA할인);
    pageLabel(page, QStringLiteral("lblA안내문구"), QStringLiteral("안내문구"), {x + 75, 195, 60, 30});
    txtA할인메모 = placed(new QLineEdit(page), QStringLiteral("txtA할인메모"), {x + 140, 195, 235, 30});

    amountRow(QStringLiteral("적립"), QStringLiteral("적 립"), 240, chkA적립적용, cobA적립, txtA적립, lblA적립);

    pageLabel(page, QStringLiteral("lblA상품"), QStringLiteral("상 품\n지 급"), {x, 285, 70, 40});
    chkA상품증정 = placed(new QCheckBox(QStringLiteral("적용"), page), QStringLiteral("chkA상품증정"), {x + 75, 290, 60, 30});
    pageLabel(page, QStringLiteral("lblA상품명"), QStringLiteral("상품명"), {x + 140, 290, 50, 30});
    txtA상품메모 = placed(new QLineEdit(page), QStringLiteral("txtA상품메모"), {x + 195, 290, 180, 30});

    pageLabel(page, QStringLiteral("lblA사용기한"), QStringLiteral("사 용\n기 한"), {x, 335, 70, 40});
    cobA사용기한 = placedComboBox(page, QStringLiteral("cobA사용기한"), {}, -1, {x + 75, 340, 110, 30});
    const char* const validity[kValidityItems][2] = {{"당일", "0"}, {"7일", "7"}, {"15일", "15"}, {"30일", "30"}, {"날짜선택", "D"}};
    // The second text is the item's data, which is what is compared and sent as timeText; the
    // caption is only shown.
    for (const auto& item : validity)
        cobA사용기한->addItem(QString::fromUtf8(item[0]), QString::fromUtf8(item[1]));
    기간A1 = pageDateEdit(page, QStringLiteral("기간A1"), {x + 75, 378, 140, 30});
    pageLabel(page, QStringLiteral("lblA기간"), QStringLiteral("~"), {x + 222, 378, 14, 30});
    기간A2 = pageDateEdit(page, QStringLiteral("기간A2"), {x + 240, 378, 140, 30});

    // The three buttons are reached as CMD[12] to CMD[14] in the order they are added, so a new
    // button in between would shift the cases of CMD_Click.
    CMD.add(page, QStringLiteral("쿠폰 등록"), {x, 560, 120, 45});
    CMD.add(page, QStringLiteral("등 록"), {x + 128, 560, 120, 45});
    CMD.add(page, QStringLiteral("삭 제"), {x + 256, 560, 120, 45});

    // Qt emits activated for the user's choice only, not for setCurrentIndex. Code that changes an
    // index itself therefore calls the click method too, or sets the dependent controls by hand.
    connect(cobA할인, &QComboBox::activated, this, [this] { cobA할인_Click(); });
    connect(cobA적립, &QComboBox::activated, this, [this] { cobA적립_Click(); });
    connect(cobA사용기한, &QComboBox::activated, this, [this] { cobA사용기한_Click(); });
    // The returned callable reads the unit each time it is called, so a later switch between price
    // and rate counts without installing the filter again.
    const auto rateOf = [](QComboBox* unit) {
        return [unit] { return unit->currentIndex() == 1 ? AmountKeys::Rate : AmountKeys::Whole; };
    };
    filterTypedKeys(txtA할인, rateOf(cobA할인));
    filterTypedKeys(txtA적립, rateOf(cobA적립));
}

CouponPage::~CouponPage() = default;

void CouponPage::openRecord(const QString& number)
{
    Clear_쿠폰설정();
    Load_쿠폰설정_A(number);
}

void CouponPage::CMD_Click(int index)
{
    CMD.press(index, [this, index] {
        switch (index) {
        case 12:
            Clear_쿠폰설정();
            CMD[13]->setText(QStringLiteral("등 록"));
            CMD[14]->setEnabled(false);
            txtA쿠폰명->setFocus();
            break;
        // The caption chooses the write: "등 록" gives writeCoupon(false), the "수 정" set by
        // Load_쿠폰설정_A gives writeCoupon(true). The texts here, in Clear_쿠폰설정 and in the loader
        // have to change together.
        case 13:
            // A refused, declined or failed write keeps what was typed.
            if (writeCoupon(CMD[13]->text() != QStringLiteral("등 록"))) {
                // Resetting puts the button back to "등 록", so the next press starts a new coupon
                // instead of writing to the one just saved.
                Clear_쿠폰설정();
                Load_쿠폰설정();
                emit couponsChanged();
            }
            break;
        case 14: break;
        }
    });
}

// Puts the editor into the state of a new coupon: running, nothing granted, validity "당일", both
// dates today and locked. 쿠폰번호 and 수정체크 keep their old values; they are read only when modifying,
// and Load_쿠폰설정_A sets both before it ends in that mode.
void CouponPage::Clear_쿠폰설정()
{
    optA진행중->setChecked(true);
    txtA쿠폰명->clear();
    chkA할인적용->setChecked(false);
    cobA할인->setCurrentIndex(0);
    // This call writes "0" into the amount, so the clear() has to follow it for the box to end up
    // empty.
    cobA할인_Click();
    txtA할인->clear();
    lblA할인->setText(QStringLiteral("원"));
    txtA할인메모->clear();
    chkA적립적용->setChecked(false);
    cobA적립->setCurrentIndex(0);
    cobA적립_Click();
    txtA적립->clear();
    lblA적립->setText(QStringLiteral("원"));
    chkA상품증정->setChecked(false);
    txtA상품메모->clear();
    // The item an opened coupon of another validity brought goes with it.
    while (cobA사용기한->count() > kValidityItems)
        cobA사용기한->removeItem(cobA사용기한->count() - 1);
    cobA사용기한->setCurrentIndex(0);
    const QDate today = Clock::now().date();
    기간A1->setDate(today);
    기간A2->setDate(today);
    기간A1->setEnabled(false);
    기간A2->setEnabled(false);
    CMD[13]->setText(QStringLiteral("등 록"));
    CMD[14]->setEnabled(false);
}

// A change of unit drops the old number, since 5000 is a possible price but no rate. Code that has
// an amount to show must set it after this call.
void CouponPage::cobA할인_Click()
{
    lblA할인->setText(cobA할인->currentIndex() == 0 ? QStringLiteral("원") : QStringLiteral("%"));
    txtA할인->setText(QStringLiteral("0"));
}

void CouponPage::cobA적립_Click()
{
    lblA적립->setText(cobA적립->currentIndex() == 0 ? QStringLiteral("원") : QStringLiteral("%"));
    txtA적립->setText(QStringLiteral("0"));
}

// Only the "D" item opens the two dates. Under another item they stay locked with their values,
// and couponWriteBody sends empty texts in their place.
void CouponPage::cobA사용기한_Click()
{
    const bool dated = cobA사용기한->currentData().toString() == QLatin1String("D");
    기간A1->setEnabled(dated);
    기간A2->setEnabled(dated);
}

bool CouponPage::Load_쿠폰설정()
{
    return fillList(recordList(), QStringLiteral("Load_쿠폰설정"), [this] { return loadCouponRows(login()); });
}

// Fills the editor from one coupon. It resets the controls first, so a token the answer lacks
// shows the new-coupon value and not that of the coupon opened before. An exception is logged and
// gives false, like a coupon that could not be loaded.
bool CouponPage::Load_쿠폰설정_A(const QString& number)
{
    try {
        Clear_쿠폰설정();
        const Loaded<CouponRecord> loaded = loadCoupon(login(), number);
        // Without the coupon the editor stays new.
        if (!loaded) {
            MsgBox::show(kPageFailed);
            return false;
        }
        const CouponRecord& coupon = *loaded;
        // The editor switches to modifying only once the coupon is in hand. After a failed load
        // button 13 still registers, and 쿠폰번호 cannot be paired with values that are not its own.
        CMD[13]->setText(QStringLiteral("수 정"));
        쿠폰번호 = number;
        // loadCoupon reports an answer without a name as not loaded, so the optional has a value
        // here.
        txtA쿠폰명->setText(*coupon.couponname);
        // A missing check becomes an empty text, which keeps an "X" from the coupon opened before
        // from blocking this one.
        수정체크 = coupon.editcheck.value_or(QString());
        const auto yes = [](const std::optional<QString>& flag) { return flag && *flag == QLatin1String("Y"); };
        // The discount and the saving rows: a value with "%" is a rate, the number shown bare.
        const auto openAmount = [&yes](QCheckBox* on, const std::optional<QString>& flag, QComboBox* unit,
                                       const std::function<void()>& unitChosen, QLineEdit* box,
                                       const std::optional<QString>& amount) {
            if (flag)
                on->setChecked(yes(flag));
            // For "10%" the index becomes 1, unitChosen sets the label to "%" and the box to "0",
            // and then the box gets "10". Filling the box before unitChosen would lose the amount.
            if (amount) {
                unit->setCurrentIndex(amount->contains(QLatin1Char('%')) ? 1 : 0);
                unitChosen();
                box->setText(bareAmount(*amount));
            }
        };
        openAmount(chkA할인적용, coupon.discountYN, cobA할인, [this] { cobA할인_Click(); }, txtA할인, coupon.discount);
        if (coupon.discounText)
            txtA할인메모->setText(*coupon.discounText);
        openAmount(chkA적립적용, coupon.savingYN, cobA적립, [this] { cobA적립_Click(); }, txtA적립, coupon.saving);
        if (coupon.giftYN)
            chkA상품증정->setChecked(yes(coupon.giftYN));
        if (coupon.giftText)
            txtA상품메모->setText(*coupon.giftText);
        if (coupon.timeText) {
            const QString timeText = *coupon.timeText;
            // The search compares item data: "7" finds "7일". "45" is no standard item, so "45일"
            // with data "45" is appended and chosen. A text that is neither an item nor a positive
            // number, such as "-3", ends at item 0.
            int item = cobA사용기한->findData(timeText);
            bool isNumber = false;
            const int days = timeText.toInt(&isNumber);
            // Another number of days keeps its own item, so a save sends it back unchanged.
            if (item < 0 && isNumber && days > 0) {
                cobA사용기한->addItem(QString::number(days) + QStringLiteral("일"), QString::number(days));
                item = cobA사용기한->count() - 1;
            }
            cobA사용기한->setCurrentIndex(std::max(item, 0));
            cobA사용기한_Click();
            // A date that cannot be read leaves today in its box, as the reset put it there.
            if (timeText == QLatin1String("D")) {
                if (const QDate first = couponDate(coupon.time1.value_or(QString())); first.isValid())
                    기간A1->setDate(first);
                if (const QDate last = couponDate(coupon.time2.value_or(QString())); last.isValid())
                    기간A2->setDate(last);
            }
        }
        // Both buttons are set because Qt ignores setChecked(false) on the checked button of an
        // exclusive group; when the flag is not "Y", the second call makes the switch.
        if (coupon.use) {
            optA진행중->setChecked(yes(coupon.use));
            optA진행중지->setChecked(!yes(coupon.use));
        }
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Load_쿠폰설정_A"), 0, error);
        return false;
    }
}

bool CouponPage::Insert_쿠폰설정()
{
    return writeCoupon(false);
}

bool CouponPage::Update_쿠폰설정()
{
    return writeCoupon(true);
}

// The check validates the controls and copies them into coupon, and the post sends that same
// object, so the check has to come first. Both hold coupon by reference, which ties them to this
// call. The edit flag picks the number, the procedure name and the texts together.
bool CouponPage::writeCoupon(bool edit)
{
    CouponWrite coupon;
    const auto check = [&] {
        if (txtA쿠폰명->text().isEmpty()) {
            MsgBox::show(QStringLiteral("쿠폰명은 필수 입력 입니다!"));
            return false;
        }
        // The service keeps amounts as whole numbers of its range: a larger one would be stored
        // as something else while the page reports it saved.
        for (QLineEdit* amount : {txtA할인, txtA적립}) {
            if (!CLngExFits(amount->text())) {
                MsgBox::show(QStringLiteral("입력한 숫자가 너무 큽니다!"));
                amount->setFocus();
                amount->selectAll();
                return false;
            }
        }
        // A rate is a percentage: "% 할인" 150 would be registered as it stands.
        for (const auto& [unit, amount] : {std::pair {cobA할인, txtA할인}, std::pair {cobA적립, txtA적립}}) {
            // Only item 1 is tested: 5000 passes as a price and is refused as a rate.
            if (unit->currentIndex() == 1 && !rateAccepted(amount->text())) {
                MsgBox::show(rateRefusal());
                amount->setFocus();
                amount->selectAll();
                return false;
            }
        }
        // The order of the dates matters only with "D"; under another item they are not sent.
        if (cobA사용기한->currentData().toString() == QLatin1String("D") && !periodInOrder(기간A1->date(), 기간A2->date())) {
            기간A2->setFocus();
            return false;
        }
        // couponWriteBody appends the unit to this text, so an empty amount would go out as a bare
        // "원" or "%" instead of "0원" or "0%".
        if (txtA할인->text().isEmpty())
            txtA할인->setText(QStringLiteral("0"));
        if (txtA적립->text().isEmpty())
            txtA적립->setText(QStringLiteral("0"));
        coupon.name = txtA쿠폰명->text();
        coupon.discountOn = chkA할인적용->isChecked();
        coupon.discount = txtA할인->text();
        coupon.discountRate = cobA할인->currentIndex() != 0;
        coupon.discountText = txtA할인메모->text();
        coupon.savingOn = chkA적립적용->isChecked();
        coupon.saving = txtA적립->text();
        coupon.savingRate = cobA적립->currentIndex() != 0;
        coupon.giftOn = chkA상품증정->isChecked();
        coupon.giftText = txtA상품메모->text();
        coupon.timeText = cobA사용기한->currentData().toString();
        coupon.time1 = 기간A1->date().toString(QLatin1String(kCouponDateFormat));
        coupon.time2 = 기간A2->date().toString(QLatin1String(kCouponDateFormat));
        coupon.running = optA진행중->isChecked();
        // A coupon with the check "X" can still be modified, but not stopped. The test on edit
        // keeps a value left from an earlier coupon from refusing a new registration.
        if (edit && 수정체크 == QLatin1String("X") && optA진행중지->isChecked()) {
            MsgBox::show(QStringLiteral("해당 쿠폰을 지급하는 SNS 이벤트가 있습니다.\n수정하시려면 해당 이벤트에서 쿠폰을 제거하세요."));
            return false;
        }
        return true;
    };
    return runPageWrite({
        .procedure = edit ? QStringLiteral("Update_쿠폰설정") : QStringLiteral("Insert_쿠폰설정"),
        .check = check,
        .question = edit ? QStringLiteral("쿠폰을 수정하시겠습니까?") : QStringLiteral("쿠폰을 등록하시겠습니까?"),
        .post = [&] { return postCoupon(login(), coupon, edit ? std::optional<QString>(쿠폰번호) : std::nullopt); },
        .done = edit ? QStringLiteral("수정완료!") : QStringLiteral("등록완료!"),
    });
}

} // namespace tn::coupons
