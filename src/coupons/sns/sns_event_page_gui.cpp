/*
 * Lists the shop's SNS events and edits one at a time in the panel beside the list, either as a
 * new event or as a change of a loaded one. Which of the two applies shows in the buttons:
 * clearing the panel offers registering, loading an event offers changing it and keeps its number.
 * Both saves run through writeSnsEvent(), which checks the panel, asks, posts, then clears the
 * panel and reads the list again. The gift chooser steers the page by its row, deciding between
 * the coupon chooser and the text box and whether the text must be a points amount.
 */
#include "coupons/sns/sns_event_page_gui.h"

#include "coupons/line_breaks.h"
#include "coupons/page_controls_gui.h"
#include "coupons/page_list_gui.h"
#include "coupons/sns/sns_event_requests.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/message_box.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <exception>
#include <tuple>
#include <utility>

namespace tn::coupons {

namespace {
// Column 0 "NO" is the row-number column, column 1 "AN" (hidden) the record's number, the last
// "수정" the "→" that opens the record.
// The words the points and coupons pages refuse a typed points amount in.
const QString kSnsPointsRefused = QStringLiteral("포인트를 숫자로 입력해주세요!");

const GridColumn kColumns[] = {{"NO", 35}, {"AN", 35, 4}, {"SNS 이름", 215, 4}, {"수정", 35, 4}};
} // namespace

SnsEventPage::SnsEventPage(ShopSession& session, QWidget* parent)
    : ListPage(0, {.list = 0, .place = {10, 80, 305, 545}, .columns = kColumns}, session, parent)
{
}

void SnsEventPage::buildControls()
{
    QWidget* page = this;
    const int x = 330;
    pageLabel(page, QStringLiteral("lblInfo0"), QStringLiteral("SNS 이벤트"), {x, 45, 200, 26});
    pageLabel(page, QStringLiteral("lblSNS명"), QStringLiteral("SNS명"), {x, 80, 75, 30});
    txtSNS명 = placed(new QLineEdit(page), QStringLiteral("txtSNS명"), {x + 80, 80, 250, 30});
    pageLabel(page, QStringLiteral("lbl이벤트명"), QStringLiteral("이벤트명"), {x + 340, 80, 75, 30});
    txt이벤트명 = placed(new QLineEdit(page), QStringLiteral("txt이벤트명"), {x + 420, 80, 255, 30});

    pageLabel(page, QStringLiteral("lbl혜택"), QStringLiteral("혜    택"), {x, 118, 75, 30});
    cob혜택 = placedComboBox(page, QStringLiteral("cob혜택"), {}, -1, {x + 80, 118, 150, 30});
    fr쿠폰 = pageFrame(page, QStringLiteral("fr쿠폰"), {x + 240, 114, 435, 38});
    pageLabel(fr쿠폰, QStringLiteral("lbl쿠폰"), QStringLiteral("쿠 폰"), {8, 4, 50, 30});
    cob쿠폰 = placedComboBox(fr쿠폰, QStringLiteral("cob쿠폰"), {}, -1, {60, 4, 365, 30});
    m_coupon.attach(cob쿠폰);
    fr지급 = pageFrame(page, QStringLiteral("fr지급"), {x + 240, 158, 435, 38});
    pageLabel(fr지급, QStringLiteral("lbl지급"), QStringLiteral("지 급"), {8, 4, 50, 30});
    txt지급 = placed(new QLineEdit(fr지급), QStringLiteral("txt지급"), {60, 4, 365, 30});

    // Each entry points at the member to be filled, so the loop can create the box and store it in
    // one go. With 78 between them the boxes start at 204, 282, 360 and 438; the last, 70 high,
    // ends at 508, just above the row at 520.
    const struct {
        QPlainTextEdit** box;
        const char* name;
        const char* caption;
    } boxes[] = {{&txt키워드, "txt키워드", "키워드"}, {&txt참여방법, "txt참여방법", "참여방법"},
                 {&txt기타사항, "txt기타사항", "기타사항"}, {&txt평가방법, "txt평가방법", "평가방법"}};
    int y = 204;
    for (const auto& b : boxes) {
        // The label's name is the box's with "txt" replaced: "txt키워드" gives "lbl키워드". The text is
        // decoded first so that mid(3) counts characters and not UTF-8 bytes.
        pageLabel(page, QStringLiteral("lbl") + QString::fromUtf8(b.name).mid(3), QString::fromUtf8(b.caption), {x, y, 75, 30});
        *b.box = pageTextBox(page, QString::fromUtf8(b.name), {x + 80, y, 595, 70});
        y += 78;
    }

    pageLabel(page, QStringLiteral("lbl진행여부0"), QStringLiteral("진행여부"), {x, 520, 75, 30});
    std::tie(opt진행중, opt진행중지) =
        runningChoice(page, QStringLiteral("opt진행중"), x + 80, QStringLiteral("opt진행중지"), x + 170, 520);
    pageLabel(page, QStringLiteral("lblURL사용"), QStringLiteral(" URL 사용"), {x + 340, 520, 75, 30});
    opt사용 = placed(new QRadioButton(QStringLiteral("사용"), page), QStringLiteral("opt사용"), {x + 420, 520, 70, 30});
    opt미사용 = placed(new QRadioButton(QStringLiteral("미사용"), page), QStringLiteral("opt미사용"), {x + 495, 520, 80, 30});
    // Qt makes radio buttons of one parent exclude each other by default. A group of their own
    // keeps the URL choice independent of the running choice on the same page.
    auto* url = new QButtonGroup(page);
    url->addButton(opt사용);
    url->addButton(opt미사용);
    opt미사용->setChecked(true);

    // The order of these calls decides the indices: CMD_Click() handles the three as 5, 6 and 7.
    CMD.add(page, QStringLiteral("SNS 추가"), {x, 565, 150, 45});
    CMD.add(page, QStringLiteral("등 록"), {x + 160, 565, 150, 45});
    CMD.add(page, QStringLiteral("수 정"), {x + 320, 565, 150, 45});

    // activated comes for a user's choice and not for setCurrentIndex(), so code that changes the
    // gift has to call cob혜택_Click() or switch the frames itself.
    connect(cob혜택, &QComboBox::activated, this, [this] { cob혜택_Click(); });
    // Points are an amount; the other gifts are free words ("5000원", a product's name).
    filterTypedKeys(txt지급, [this] { return pointsGift() ? AmountKeys::Whole : AmountKeys::Any; });
}

// Relies on the order prepare() gives the chooser, where row 0 is "포인트 적립".
bool SnsEventPage::pointsGift() const
{
    return cob혜택->currentIndex() == 0;
}

SnsEventPage::~SnsEventPage() = default;

// Unlike the application page, this clears before the answer is known: an event that does not come
// back leaves an empty panel with the register button.
void SnsEventPage::openRecord(const QString& number)
{
    Clear_SNS이벤트();
    Load_SNS이벤트_A(number);
}

QList<QWidget*> SnsEventPage::boxesKeepingEnter() const
{
    return {txt키워드, txt참여방법, txt기타사항, txt평가방법};
}

// Fills the chooser and also keeps the table, since m_coupon needs it again to find a loaded
// event's coupon and to give the number at a save.
void SnsEventPage::setCoupons(const Loaded<CouponTable>& coupons)
{
    // A table that did not come back shuts the chooser: no coupon is saved by rows the page no
    // longer knows to be the service's. An event's own coupon is still sent back as it stands.
    m_coupons = coupons.value_or(CouponTable{});
    showCoupons(cob쿠폰, coupons);
}

void SnsEventPage::CMD_Click(int index)
{
    CMD.press(index, [this, index] {
        switch (index) {
        // Starts a new event without asking the service; nothing is stored until the register
        // button is pressed.
        case 5:
            Clear_SNS이벤트();
            txtSNS명->setFocus();
            break;
        case 6: Insert_SNS이벤트(); break;
        case 7: Update_SNS이벤트(); break;
        }
    });
}

// Stacks controls that take turns. The gift text frame, built at y 158, moves up onto the coupon
// frame at 114, and the change button moves from x 650 to the register button's 490. Both pairs
// rely on the other methods showing one of the two at a time.
void SnsEventPage::prepare()
{
    fr지급->move(fr쿠폰->pos());
    cob혜택->clear();
    // Rows and texts both carry meaning. Row 0 is tested as points and row 1 as coupon, while the
    // text is sent as the gift and compared with the gift of a loaded event. A reordered or
    // reworded entry needs those places changed with it.
    cob혜택->addItems({QStringLiteral("포인트 적립"), QStringLiteral("쿠폰 지급"), QStringLiteral("현금 지급"),
                       QStringLiteral("상품 지급")});
    cob혜택->setCurrentIndex(0);
    cob혜택_Click();
    CMD[7]->move(CMD[6]->pos());
    Clear_SNS이벤트();
}

// Brings the panel to a new, running event with points as its gift. The event number is not
// emptied: it is used by a change alone, and the change button stays hidden until a load has set a
// number.
void SnsEventPage::Clear_SNS이벤트()
{
    opt진행중->setChecked(true);
    for (QLineEdit* box : {txtSNS명, txt이벤트명, txt지급})
        box->clear();
    for (QPlainTextEdit* box : {txt키워드, txt참여방법, txt기타사항, txt평가방법})
        box->clear();
    cob혜택->setCurrentIndex(0);
    // The chooser can still be empty, for example before the coupons came, and then has no first
    // row to select.
    if (cob쿠폰->count() > 0)
        cob쿠폰->setCurrentIndex(0);
    m_coupon.clear();
    // The frames are set directly to match row 0, as setting the chooser from code does not run
    // cob혜택_Click().
    fr쿠폰->hide();
    fr지급->show();
    CMD[6]->show();
    CMD[7]->hide();
}

// Switches the visible frame and nothing else. What was typed or chosen in the hidden one stays,
// but a save reads the one that belongs to the current row.
void SnsEventPage::cob혜택_Click()
{
    const bool coupon = cob혜택->currentIndex() == 1;
    fr쿠폰->setVisible(coupon);
    fr지급->setVisible(!coupon);
}

bool SnsEventPage::Load_SNS이벤트()
{
    return fillList(recordList(), QStringLiteral("Load_SNS이벤트"), [this] { return loadSnsEventRows(login()); });
}

// Fills the panel from one event and turns it to changing. False means the event did not come back
// or an error stopped the filling.
bool SnsEventPage::Load_SNS이벤트_A(const QString& number)
{
    try {
        Clear_SNS이벤트();
        const Loaded<SnsEventRecord> loaded = loadSnsEvent(login(), number);
        if (!loaded) {
            MsgBox::show(kPageFailed);
            return false;
        }
        const SnsEventRecord& event = *loaded;
        이벤트번호 = number;
        // The name is dereferenced without a fallback, so this line relies on a loaded record
        // carrying it. The other texts become empty when absent.
        txtSNS명->setText(*event.snsName);
        txt이벤트명->setText(event.eventName.value_or(QString()));
        const QString gift = event.gift.value_or(QString());
        const QString giftText = event.giftText.value_or(QString());
        if (gift == QStringLiteral("쿠폰 지급")) {
            cob혜택->setCurrentIndex(1);
            cob혜택_Click();
            // For a coupon the gift text identifies the coupon, so it is looked up in the kept
            // table and not put in the text box.
            if (!giftText.isEmpty())
                m_coupon.select(m_coupons, giftText, false);
        } else {
            // The gift is matched by its exact text: "현금 지급" with "5000원" selects row 2, shows the
            // text frame and fills in "5000원". A gift that matches no row leaves the points row
            // and the empty box from the clear, and a save then asks for the benefit.
            for (int row = 0; row < cob혜택->count(); ++row) {
                if (cob혜택->itemText(row) == gift) {
                    cob혜택->setCurrentIndex(row);
                    cob혜택_Click();
                    txt지급->setText(giftText);
                    break;
                }
            }
        }
        const std::pair<QPlainTextEdit*, const std::optional<QString>*> boxes[] = {
            {txt키워드, &event.keyWord}, {txt참여방법, &event.howT}, {txt기타사항, &event.etcT}, {txt평가방법, &event.howT2}};
        for (const auto& [box, value] : boxes)
            setMultiLineBoxText(box, loadedLines(value->value_or(QString())));
        // An absent optional compares unequal to "Y", so a missing token reads as URL not used,
        // and below as not running.
        const bool urlUsed = event.urlYN == QStringLiteral("Y");
        opt사용->setChecked(urlUsed);
        opt미사용->setChecked(!urlUsed);
        const bool running = event.use == QStringLiteral("Y");
        opt진행중->setChecked(running);
        opt진행중지->setChecked(!running);
        // The two buttons share one place, so hiding one and showing the other is what turns the
        // panel from registering to changing.
        CMD[6]->hide();
        CMD[7]->show();
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Load_SNS이벤트_A"), 0, error);
        return false;
    }
}

bool SnsEventPage::Insert_SNS이벤트()
{
    return writeSnsEvent(false);
}

bool SnsEventPage::Update_SNS이벤트()
{
    return writeSnsEvent(true);
}

// One path for both saves; edit changes the procedure name, the texts and whether a number is
// sent. check and post fill the same event by reference, and post relies on check having run,
// because the running state, the URL choice and the gift are set there.
bool SnsEventPage::writeSnsEvent(bool edit)
{
    SnsEventWrite event;
    const auto check = [&] {
        if (txtSNS명->text().isEmpty() || txt이벤트명->text().isEmpty()) {
            MsgBox::show(QStringLiteral("SNS명, 이벤트명은 빈 칸이 될 수 없습니다."));
            return false;
        }
        event.running = opt진행중->isChecked();
        event.urlUsed = opt사용->isChecked();
        event.gift = cob혜택->currentText();
        // A coupon is saved by its number, not by the caption shown. An empty number is stopped by
        // the same test as an empty text box.
        if (cob혜택->currentIndex() == 1)
            event.giftText = m_coupon.number(m_coupons);
        else
            event.giftText = txt지급->text();
        if (event.giftText.isEmpty()) {
            MsgBox::show(QStringLiteral("증정될 혜택은 빈 칸이 될 수 없습니다!"));
            return false;
        }
        // A pasted or loaded text is not filtered as it is typed: the points the service would
        // store as "2천" or "1,000p" could never be given.
        if (pointsGift() && !positiveWholeNumber(event.giftText)) {
            MsgBox::show(kSnsPointsRefused);
            txt지급->setFocus();
            txt지급->selectAll();
            return false;
        }
        event.giftText = event.giftText.trimmed();
        return true;
    };
    const auto post = [&] {
        event.snsName = txtSNS명->text();
        event.eventName = txt이벤트명->text();
        event.keyWord = multiLineBoxText(txt키워드);
        event.howT = multiLineBoxText(txt참여방법);
        event.etcT = multiLineBoxText(txt기타사항);
        event.howT2 = multiLineBoxText(txt평가방법);
        // A number makes the request change that event; without one a new event is registered.
        return postSnsEvent(login(), event, edit ? std::optional<QString>(이벤트번호) : std::nullopt);
    };
    return runPageWrite({
        .procedure = edit ? QStringLiteral("Update_SNS이벤트") : QStringLiteral("Insert_SNS이벤트"),
        .check = check,
        .question = edit ? QStringLiteral("SNS이벤트를 수정 하시겠습니까?") : QStringLiteral("SNS이벤트를 등록 하시겠습니까?"),
        .post = post,
        .done = edit ? QStringLiteral("수정 완료!") : QStringLiteral("등록 완료!"),
        .after =
            [this] {
                // Ends the editing, so the next save starts as a new event, and lets the list show
                // what the service now holds.
                Clear_SNS이벤트();
                Load_SNS이벤트();
            },
    });
}

} // namespace tn::coupons
