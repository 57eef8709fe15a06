// The first sign-up page of the points and coupons window: the reward of a guest's first
// sign-up as a member, points, a coupon or both.
#include "coupons/page_controls_gui.h"
#include "coupons/points_coupons_window.h"

#include "foundation/window_helpers_gui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tn::coupons {

// Builds the page top to bottom, one row per y value. Labels are left to the page as their parent,
// while the controls whose state matters later are kept in members, which stay null until this has
// run.
void frm포인트쿠폰::buildFirstSignupPage(QWidget* page)
{
    pageLabel(page, QStringLiteral("lblInfo4"), QStringLiteral("첫 가입 이벤트 설정"), {10, 45, 250, 26});
    pageLabel(page, QStringLiteral("lblE진행여부"), QStringLiteral("진 행  여 부"), {30, 100, 100, 30});
    optE진행 = pageOption(page, QStringLiteral("optE진행"), QStringLiteral("진행중"), {140, 100, 90, 30});
    optE중지 = pageOption(page, QStringLiteral("optE중지"), QStringLiteral("진행중지"), {240, 100, 90, 30});
    // Makes the pair exclusive, so choosing one clears the other. The page is the group's parent
    // and deletes it.
    auto* running = new QButtonGroup(page);
    running->addButton(optE진행);
    running->addButton(optE중지);
    // The two check boxes stay outside the group, so each can be ticked without changing the
    // other.
    chkE포인트지급 = pageCheckBox(page, QStringLiteral("chkE포인트지급"), QStringLiteral("포인트 지급"), {30, 150, 120, 30});
    txtE포인트 = pageLineEdit(page, QStringLiteral("txtE포인트"), {160, 150, 120, 30});
    // Placed by the box before it: 160 + 120 ends at 280, which leaves a gap of 5 pixels.
    pageLabel(page, QStringLiteral("lblE포인트단위"), QStringLiteral("P"), {285, 150, 20, 30});
    chkE쿠폰지급 = pageCheckBox(page, QStringLiteral("chkE쿠폰지급"), QStringLiteral("쿠폰 지급"), {30, 200, 120, 30});
    cobE쿠폰 = pageComboBox(page, QStringLiteral("cobE쿠폰"), {160, 200, 250, 30});
    CMD[15] = pageButton(page, QStringLiteral("적 용"), {30, 260, 150, 45});
}

bool frm포인트쿠폰::Load_첫가입이벤트설정()
{
    return true;
}

bool frm포인트쿠폰::Update_첫가입이벤트설정()
{
    return true;
}

} // namespace tn::coupons
