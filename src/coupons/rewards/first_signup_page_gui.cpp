/*
 * Shows, checks and saves the reward for a first sign-up. The controls are built first; the coupon
 * table and the service's record then arrive separately, and m_apply keeps track of both to decide
 * whether saving is open. A load fills the controls from the record, and a save reads them back
 * into a FirstSignup and loads the page again afterwards. The coupon travels as a number, found
 * through the table that m_apply holds.
 */
#include "coupons/rewards/first_signup_page_gui.h"

#include "coupons/page_controls_gui.h"
#include "coupons/rewards/first_signup_requests.h"
#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <exception>
#include <tuple>

namespace tn::coupons {

// The 4 is the page's tab index. No control exists after construction; buildControls must run
// before a method that touches one.
FirstSignupPage::FirstSignupPage(ShopSession& session, QWidget* parent) : PointsCouponsPage(4, session, parent)
{
}

void FirstSignupPage::buildControls()
{
    QWidget* page = this;
    pageLabel(page, QStringLiteral("lblInfo4"), QStringLiteral("첫 가입 이벤트 설정"), {10, 45, 250, 26});
    pageLabel(page, QStringLiteral("lblE진행여부"), QStringLiteral("진 행  여 부"), {30, 100, 100, 30});
    std::tie(optE진행, optE중지) = runningChoice(page, QStringLiteral("optE진행"), 140, QStringLiteral("optE중지"), 240, 100);
    chkE포인트지급 = placed(new QCheckBox(QStringLiteral("포인트 지급"), page), QStringLiteral("chkE포인트지급"), {30, 150, 120, 30});
    txtE포인트 = placed(new QLineEdit(page), QStringLiteral("txtE포인트"), {160, 150, 120, 30});
    pageLabel(page, QStringLiteral("lblE포인트단위"), QStringLiteral("P"), {285, 150, 20, 30});
    chkE쿠폰지급 = placed(new QCheckBox(QStringLiteral("쿠폰 지급"), page), QStringLiteral("chkE쿠폰지급"), {30, 200, 120, 30});
    cobE쿠폰 = placedComboBox(page, QStringLiteral("cobE쿠폰"), {}, -1, {160, 200, 250, 30});
    // m_apply gets the button and m_coupon the chooser only here, once both exist.
    m_apply.setButton(CMD.add(page, QStringLiteral("적 용"), {30, 260, 150, 45}));
    m_coupon.attach(cobE쿠폰);
}

FirstSignupPage::~FirstSignupPage() = default;

void FirstSignupPage::prepare()
{
    // Nothing is saved from a page that has not been loaded.
    m_apply.setPageLoaded(false);
}

// The table goes to m_apply first, as loading and saving later look the coupon up through
// m_apply.coupons(), and then into the visible chooser.
void FirstSignupPage::setCoupons(const Loaded<CouponTable>& coupons)
{
    m_apply.setCoupons(coupons);
    showCoupons(cobE쿠폰, coupons);
}

void FirstSignupPage::CMD_Click(int index)
{
    CMD.press(index, [this] { Update_첫가입이벤트설정(); }, [this] { return m_apply.ready(); });
}

// Returns true only when the controls were filled. A refused answer shows a message and an
// exception is logged; both leave the page marked as not loaded, so half-filled controls are not
// saved.
bool FirstSignupPage::Load_첫가입이벤트설정()
{
    try {
        const Loaded<FirstSignupRecord> r = loadFirstSignup(login());
        if (!r) {
            m_apply.setPageLoaded(false);
            MsgBox::show(kPageFailed);
            return false;
        }
        // A missing yes/no token reads as "N", a missing coupon as the first coupon.
        const auto yes = [](const std::optional<QString>& flag) { return flag.value_or(QStringLiteral("N")) == QLatin1String("Y"); };
        optE진행->setChecked(yes(r->yn));
        optE중지->setChecked(!yes(r->yn));
        chkE포인트지급->setChecked(yes(r->ynPoint));
        chkE쿠폰지급->setChecked(yes(r->ynCoupon));
        // A missing amount leaves the box as it was, unlike the flags, which fall back to "N".
        if (r->pointText)
            txtE포인트->setText(*r->pointText);
        m_coupon.select(m_apply.coupons(), r->couponText, false);
        // The coupon number is saved by its row of the coupon table: without it nothing is saved.
        // With an empty table (no coupons) the page saves, its own number sent back as it stands.
        m_apply.setPageLoaded(true);
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Load_첫가입이벤트설정"), 0, error);
        m_apply.setPageLoaded(false);
        return false;
    }
}

bool FirstSignupPage::Update_첫가입이벤트설정()
{
    const auto check = [this] {
        // The service stores the points as typed, letters too; points that are given need an amount.
        const QString points = txtE포인트->text();
        // With points ticked an empty box is refused; unticked, the same empty box passes, but
        // letters are still refused.
        if (chkE포인트지급->isChecked() ? !positiveWholeNumber(points) : !wholeNumberOrEmpty(points)) {
            MsgBox::show(QStringLiteral("포인트를 숫자로 입력해주세요!"));
            txtE포인트->setFocus();
            txtE포인트->selectAll();
            return false;
        }
        return true;
    };
    // The controls are read when the request is made, not when the check runs.
    const auto post = [this] {
        FirstSignup s;
        s.running = optE진행->isChecked();
        s.points = chkE포인트지급->isChecked();
        s.coupon = chkE쿠폰지급->isChecked();
        s.pointText = txtE포인트->text();
        s.couponNum = m_coupon.number(m_apply.coupons());
        return postFirstSignup(login(), s);
    };
    // The steps are handed over as callbacks; the last one loads the page again, so it shows what
    // the service holds.
    return runPageWrite({
        .procedure = QStringLiteral("Update_첫가입이벤트설정"),
        .check = check,
        .question = QStringLiteral("첫 가입 이벤트를 저장하시겠습니까?"),
        .post = post,
        .after = [this] { Load_첫가입이벤트설정(); },
    });
}

} // namespace tn::coupons
