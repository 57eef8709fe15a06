/*
 * Shows, checks and saves the rewards of the two parties to a recommendation. Both parties have
 * the same set of controls, so building and loading each walk a two-row table instead of repeating
 * the code. An amount is split on the page into a bare number in its box and a unit in a label,
 * chosen by the saving method; loading takes the text apart and saving joins it again. Saving
 * depends on m_apply, which follows both the page's load and the coupon table, and a save hands
 * over a reload of the page.
 */
#include "coupons/rewards/recommend_page_gui.h"

#include "coupons/coupon/coupon_records.h"
#include "coupons/line_breaks.h"
#include "coupons/page_controls_gui.h"
#include "coupons/rewards/recommend_requests.h"
#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <exception>
#include <functional>
#include <tuple>
#include <utility>

namespace tn::coupons {

namespace {
// The amount boxes of a party follow its saving method; before any method is chosen they take
// every key.
std::function<AmountKeys()> keysOf(const QComboBox* method)
{
    // The method is read each time the function is called, so a later change of method takes
    // effect without installing the filter again. The captured pointer must already be a real box,
    // and an index of -1, nothing chosen, falls to the default.
    return [method] {
        switch (method->currentIndex()) {
        case 0: return AmountKeys::Whole;
        case 1: return AmountKeys::Rate;
        default: return AmountKeys::Any;
        }
    };
}
} // namespace

// The 2 is the page's tab index. The control pointers stay null until buildControls has run.
RecommendPage::RecommendPage(ShopSession& session, QWidget* parent) : PointsCouponsPage(2, session, parent)
{
}

// Creates the controls in three bands, the general settings, one column per party and the period,
// and then wires them. The wiring must stay last, since the coupon choices, connections and key
// filters take the control pointers by value.
void RecommendPage::buildControls()
{
    QWidget* page = this;
    pageLabel(page, QStringLiteral("lblInfo2"), QStringLiteral("매장추천 설정"), {10, 45, 200, 26});
    pageLabel(page, QStringLiteral("lbl추천안내1"),
              QStringLiteral("※. 매장추천은 고객이 지인에게 우리 매장을 추천하게 할 수 있으며, 추천받은 고객이 매장 방문 후 매출을 발생하는 조건으로"),
              {10, 75, 1000, 22});
    pageLabel(page, QStringLiteral("lbl추천안내2"), QStringLiteral("추천인과 추천 받은 고객에 대해 동시 또는 일부만 혜택을 설정할 수 있는 기능입니다."),
              {10, 97, 1000, 22});
    pageLabel(page, QStringLiteral("lbl진행여부2"), QStringLiteral("진행여부"), {10, 130, 75, 30});
    std::tie(opt진행, opt중지) = runningChoice(page, QStringLiteral("opt진행"), 90, QStringLiteral("opt중지"), 180, 130);
    pageLabel(page, QStringLiteral("lbl추천이벤트명"), QStringLiteral("이벤트명"), {300, 130, 75, 30});
    txt추천이벤트명 = placed(new QLineEdit(page), QStringLiteral("txt추천이벤트명"), {380, 130, 400, 30});

    const QStringList methods {QStringLiteral("가격 적립"), QStringLiteral("% 적립")};
    // Holds what differs between the two columns. The double pointers are the addresses of the
    // page's members, which are still null here; the loop creates a control and stores it through
    // them.
    struct Party
    {
        int x;
        const char* caption;
        const char* prefix;
        const char* benefitCaption;
        QCheckBox** saving;
        QComboBox** method;
        QLineEdit** cash;
        QLineEdit** card;
        int unit;
        QComboBox** coupon;
        QCheckBox** couponOn;
        QPlainTextEdit** benefit;
    };
    // Filled by position, so a new field must be added at the same place in both rows. The units 0
    // and 2 give the parties the label pairs 0 and 1, and 2 and 3, which the two method handlers
    // rely on.
    const Party parties[] = {
        {10, "추천인\n지   급", "추천인", "추천 한 분", &chk추천인_적립적용, &cob적립방법1, &txt추천인_현금, &txt추천인_카드, 0,
         &cob추천인_쿠폰, &chk추천인_쿠폰증정, &txt추천인_혜택},
        {515, "피추천인\n지      급", "피추천인", "추천 받은 분", &chk피추천인_적립적용, &cob적립방법2, &txt피추천인_현금,
         &txt피추천인_카드, 2, &cob피추천인_쿠폰, &chk피추천인_쿠폰증정, &txt피추천인_혜택},
    };
    // The index also numbers the method boxes: 0 gives cob적립방법1 and 1 gives cob적립방법2.
    for (int i = 0; i < 2; ++i) {
        const Party& p = parties[i];
        const QString prefix = QString::fromUtf8(p.prefix);
        const int x = p.x;
        pageLabel(page, QStringLiteral("lbl%1지급").arg(prefix), QString::fromUtf8(p.caption), {x, 175, 75, 50});
        *p.saving = placed(new QCheckBox(QStringLiteral("적립 적용"), page), QStringLiteral("chk%1_적립적용").arg(prefix),
                           {x + 80, 175, 100, 30});
        *p.method = placedComboBox(page, QStringLiteral("cob적립방법%1").arg(i + 1), methods, -1, {x + 185, 175, 120, 30});
        pageLabel(page, QStringLiteral("lbl%1현금").arg(prefix), QStringLiteral("현 금"), {x + 80, 212, 45, 30});
        *p.cash = placed(new QLineEdit(page), QStringLiteral("txt%1_현금").arg(prefix), {x + 125, 212, 90, 30});
        // For the second party unit is 2: the cash label goes to lbl단위[2] under the name lbl단위3,
        // the card label to lbl단위[3] as lbl단위4.
        lbl단위[size_t(p.unit)] = pageLabel(page, QStringLiteral("lbl단위%1").arg(p.unit + 1), QStringLiteral("원"), {x + 218, 212, 22, 30});
        pageLabel(page, QStringLiteral("lbl%1카드").arg(prefix), QStringLiteral("카드(현금영수증)"), {x + 245, 212, 115, 30});
        *p.card = placed(new QLineEdit(page), QStringLiteral("txt%1_카드").arg(prefix), {x + 360, 212, 90, 30});
        lbl단위[size_t(p.unit + 1)] = pageLabel(page, QStringLiteral("lbl단위%1").arg(p.unit + 2), QStringLiteral("원"), {x + 453, 212, 22, 30});
        *p.couponOn = placed(new QCheckBox(QStringLiteral("쿠폰 증정"), page), QStringLiteral("chk%1_쿠폰증정").arg(prefix),
                             {x + 80, 250, 100, 30});
        *p.coupon = placedComboBox(page, QStringLiteral("cob%1_쿠폰").arg(prefix), {}, -1, {x + 185, 250, 265, 30});
        pageLabel(page, QStringLiteral("lbl%1쿠폰안내").arg(prefix), QStringLiteral("※. 증정할 쿠폰은 쿠폰설정에서 하세요"), {x + 80, 283, 400, 22});
        pageLabel(page, QStringLiteral("lbl%1안내문구").arg(prefix),
                  QStringLiteral("안내문구 - ") + QString::fromUtf8(p.benefitCaption), {x + 80, 310, 300, 24});
        *p.benefit = pageTextBox(page, QStringLiteral("txt%1_혜택").arg(prefix), {x + 80, 336, 400, 150});
    }

    pageLabel(page, QStringLiteral("lbl증정기간"), QStringLiteral("증정기간"), {10, 500, 75, 30});
    cob증정기간 = placedComboBox(page, QStringLiteral("cob증정기간"), {QStringLiteral("한번만"), QStringLiteral("일자")}, -1,
                                {90, 500, 120, 30});
    txt증정일 = placed(new QLineEdit(page), QStringLiteral("txt증정일"), {220, 500, 60, 30});
    lbl증정일 = pageLabel(page, QStringLiteral("lbl증정일"), QStringLiteral("일간 증정"), {285, 500, 80, 30});

    m_apply.setButton(CMD.add(page, QStringLiteral("적 용"), {855, 565, 150, 45}));
    m_coupon1.attach(cob추천인_쿠폰);
    m_coupon2.attach(cob피추천인_쿠폰);

    // These signals report the user's choice only; setCurrentIndex does not send them, which is
    // why loading calls the handlers itself.
    connect(cob적립방법1, &QComboBox::activated, this, [this] { cob적립방법1_Click(); });
    connect(cob적립방법2, &QComboBox::activated, this, [this] { cob적립방법2_Click(); });
    connect(cob증정기간, &QComboBox::activated, this, [this] { cob증정기간_Click(); });
    // Cash and card of a party share one method box, so both boxes switch together between whole
    // amounts and rates. The number of days takes whole numbers whatever is chosen.
    filterTypedKeys(txt추천인_현금, keysOf(cob적립방법1));
    filterTypedKeys(txt추천인_카드, keysOf(cob적립방법1));
    filterTypedKeys(txt피추천인_현금, keysOf(cob적립방법2));
    filterTypedKeys(txt피추천인_카드, keysOf(cob적립방법2));
    filterTypedKeys(txt증정일, [] { return AmountKeys::Whole; });
}

RecommendPage::~RecommendPage() = default;

void RecommendPage::prepare()
{
    // Nothing is saved from a page that has not been loaded.
    m_apply.setPageLoaded(false);
}

// These are the two multi-line boxes, where Enter starts a new line. The pointers are null before
// buildControls.
QList<QWidget*> RecommendPage::boxesKeepingEnter() const
{
    return {txt추천인_혜택, txt피추천인_혜택};
}

// One table serves both choosers. m_apply receives it too, because loading and saving look the
// coupons up there and not in the boxes.
void RecommendPage::setCoupons(const Loaded<CouponTable>& coupons)
{
    m_apply.setCoupons(coupons);
    showCoupons(cob추천인_쿠폰, coupons);
    showCoupons(cob피추천인_쿠폰, coupons);
}

void RecommendPage::CMD_Click(int index)
{
    CMD.press(index, [this] { Save_매장추천설정(); }, [this] { return m_apply.ready(); });
}

// Fills the page from the service and returns true only when that went through to the end. A
// refused answer is told to the user, an exception is logged, and in both cases the page counts as
// not loaded.
bool RecommendPage::Load_매장추천설정()
{
    try {
        const Loaded<RecommendRecord> loaded = loadRecommendation(login());
        if (!loaded) {
            m_apply.setPageLoaded(false);
            MsgBox::show(kPageFailed);
            return false;
        }
        const RecommendRecord& r = *loaded;
        // A missing yes/no token reads as "N", a missing amount as an amount of money.
        const auto yes = [](const std::optional<QString>& flag) { return flag.value_or(QStringLiteral("N")) == QLatin1String("Y"); };
        opt진행->setChecked(yes(r.yns));
        opt중지->setChecked(!yes(r.yns));
        if (r.eventName)
            txt추천이벤트명->setText(*r.eventName);
        // Pairs a party's fields of the record with its controls. The references point into the
        // loaded record, which must outlive the table. The controls exist by now, so plain
        // pointers are enough.
        struct Party
        {
            const std::optional<QString>& saveYN;
            const std::optional<QString>& cash;
            const std::optional<QString>& card;
            const std::optional<QString>& couponYN;
            const std::optional<QString>& couponNum;
            QCheckBox* saving;
            QComboBox* method;
            QLineEdit* cashBox;
            QLineEdit* cardBox;
            QCheckBox* couponOn;
            CouponChoice* coupon;
            void (RecommendPage::*methodChosen)();
        };
        const Party parties[] = {
            {r.saveYN1, r.saveText1, r.saveText1s, r.couponYN1, r.couponNum1, chk추천인_적립적용, cob적립방법1, txt추천인_현금,
             txt추천인_카드, chk추천인_쿠폰증정, &m_coupon1, &RecommendPage::cob적립방법1_Click},
            {r.saveYN2, r.saveText2, r.saveText2s, r.couponYN2, r.couponNum2, chk피추천인_적립적용, cob적립방법2, txt피추천인_현금,
             txt피추천인_카드, chk피추천인_쿠폰증정, &m_coupon2, &RecommendPage::cob적립방법2_Click},
        };
        for (const Party& p : parties) {
            p.saving->setChecked(yes(p.saveYN));
            // The cash text alone decides the method for both amounts: "5%" selects index 1, while
            // "1000원" or a missing text selects index 0. The handler called next sets the unit
            // labels and resets both amounts to "0", so it must run before the loaded amounts are
            // written; a missing amount then stays "0".
            p.method->setCurrentIndex(p.cash.value_or(QString()).contains(QLatin1Char('%')) ? 1 : 0);
            (this->*p.methodChosen)();
            if (p.cash)
                p.cashBox->setText(bareAmount(*p.cash));
            if (p.card)
                p.cardBox->setText(bareAmount(*p.card));
            p.couponOn->setChecked(yes(p.couponYN));
            // The number is looked up in the table last given to setCoupons, so a load shows the
            // right coupon only if that table has arrived before it.
            p.coupon->select(m_apply.coupons(), p.couponNum, true);
        }
        const QString time1 = r.time1.value_or(QString());
        // Missing, empty and "0" all mean index 0; a text such as "30" selects index 1, the number
        // of days. The handler is called by hand to show or hide the days box to match.
        cob증정기간->setCurrentIndex(time1.isEmpty() || time1 == QLatin1String("0") ? 0 : 1);
        cob증정기간_Click();
        if (r.time1)
            txt증정일->setText(*r.time1);
        if (r.benefitText)
            setMultiLineBoxText(txt추천인_혜택, loadedLines(*r.benefitText));
        if (r.benefitText2)
            setMultiLineBoxText(txt피추천인_혜택, loadedLines(*r.benefitText2));
        // The coupon numbers are saved by the rows of the coupon table: without it nothing is saved.
        // With an empty table (no coupons) the page saves, its own numbers sent back as they stand.
        m_apply.setPageLoaded(true);
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Load_매장추천설정"), 0, error);
        // The exception may have come when part of the controls was already filled, so the mixture
        // must not be open for saving.
        m_apply.setPageLoaded(false);
        return false;
    }
}

bool RecommendPage::Save_매장추천설정()
{
    // Shared by both steps below: check fills most of it and post adds the rest. They capture it
    // by reference, so check must run before post, and both before this method returns.
    RecommendWrite s;
    const auto check = [&] {
        // The corrected number of days is written back first, so the user sees it even when a
        // later test refuses the save.
        txt증정일->setText(correctedDays(txt증정일->text()));
        if (txt추천이벤트명->text().isEmpty()) {
            MsgBox::show(QStringLiteral("이벤트명은 빈 칸이 될 수 없습니다."));
            return false;
        }
        // A percentage above 100 would be stored as it stands, as on the coupon page.
        const std::pair<const QComboBox*, QLineEdit*> amounts[] = {{cob적립방법1, txt추천인_현금}, {cob적립방법1, txt추천인_카드},
                                                                   {cob적립방법2, txt피추천인_현금}, {cob적립방법2, txt피추천인_카드}};
        // Percentages are tested for both parties, whether or not their saving is ticked. The
        // first one refused gets the focus with its text selected, and the save stops there.
        for (const auto& [method, amount] : amounts) {
            if (method->currentIndex() == 1 && !rateAccepted(amount->text())) {
                MsgBox::show(rateRefusal());
                amount->setFocus();
                amount->selectAll();
                return false;
            }
        }
        // The unit is joined to the bare number again: "5" under index 1 becomes "5%", and the "%"
        // is what the next load recognises the method by.
        const auto unit = [](const QComboBox* method) {
            return method->currentIndex() == 0 ? QStringLiteral("원") : QStringLiteral("%");
        };
        s.running = opt진행->isChecked();
        s.eventName = txt추천이벤트명->text();
        s.save1 = chk추천인_적립적용->isChecked();
        s.coupon1 = chk추천인_쿠폰증정->isChecked();
        s.save2 = chk피추천인_적립적용->isChecked();
        s.coupon2 = chk피추천인_쿠폰증정->isChecked();
        s.saveText1 = txt추천인_현금->text() + unit(cob적립방법1);
        s.saveText1s = txt추천인_카드->text() + unit(cob적립방법1);
        s.saveText2 = txt피추천인_현금->text() + unit(cob적립방법2);
        s.saveText2s = txt피추천인_카드->text() + unit(cob적립방법2);
        // Index 0 is stored as "0" whatever the hidden days box contains, and loading turns "0"
        // back into index 0.
        s.time1 = cob증정기간->currentIndex() == 0 ? QStringLiteral("0") : txt증정일->text();
        return true;
    };
    // Coupon numbers and the two long texts are read only now; the other values are those check
    // has collected.
    const auto post = [&] {
        s.couponNum1 = m_coupon1.number(m_apply.coupons());
        s.couponNum2 = m_coupon2.number(m_apply.coupons());
        s.benefitText = multiLineBoxText(txt추천인_혜택);
        s.benefitText2 = multiLineBoxText(txt피추천인_혜택);
        return postRecommendation(login(), s);
    };
    return runPageWrite({
        .procedure = QStringLiteral("Save_매장추천설정"),
        .check = check,
        .question = QStringLiteral("추천이벤트를 저장하시겠습니까?"),
        .post = post,
        .done = QStringLiteral("저장완료!"),
        .reload = [this] { Load_매장추천설정(); },
    });
}

// Runs for a choice by the user and during a load. The amounts go back to "0" because a number
// keeps its digits but changes its meaning with the unit: 5000 in money would become 5000 percent.
// Choosing the same method again also resets them, since activated is sent even when the choice
// does not change.
void RecommendPage::cob적립방법1_Click()
{
    const QString unit = cob적립방법1->currentIndex() == 0 ? QStringLiteral("원") : QStringLiteral("%");
    lbl단위[0]->setText(unit);
    lbl단위[1]->setText(unit);
    txt추천인_현금->setText(QStringLiteral("0"));
    txt추천인_카드->setText(QStringLiteral("0"));
}

// Does the same for the guest recommended, with the second label pair, 2 and 3, and that party's
// own amounts.
void RecommendPage::cob적립방법2_Click()
{
    const QString unit = cob적립방법2->currentIndex() == 0 ? QStringLiteral("원") : QStringLiteral("%");
    lbl단위[2]->setText(unit);
    lbl단위[3]->setText(unit);
    txt피추천인_현금->setText(QStringLiteral("0"));
    txt피추천인_카드->setText(QStringLiteral("0"));
}

// Index 0 hides the days box and its caption; another index shows them, including -1 while nothing
// is chosen. Hiding keeps the text, so the number returns when days are chosen again.
void RecommendPage::cob증정기간_Click()
{
    const bool days = cob증정기간->currentIndex() != 0;
    txt증정일->setVisible(days);
    lbl증정일->setVisible(days);
}

} // namespace tn::coupons
