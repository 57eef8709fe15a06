#pragma once

#include "coupons/coupon/coupon_page_gui.h"
#include "coupons/points_coupons_window.h"
#include "coupons/rewards/first_signup_page_gui.h"
#include "coupons/rewards/recommend_page_gui.h"
#include "coupons/sns/sns_application_page_gui.h"
#include "coupons/sns/sns_event_page_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/ui/window_helpers_gui.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QTest>

#include <memory>

namespace tn::coupons {

// Button CMD(index) of the window: a tab (0..4) or a button of the page that owns it.
inline PageButton* buttonOf(const frm포인트쿠폰& w, int index)
{
    return tn::test::namedChild<PageButton>(w, QStringLiteral("CMD%1").arg(index));
}

// List SPR(index): the SNS events (0), the SNS applications (1) or the coupons (2).
inline Grid* listOf(const frm포인트쿠폰& w, int index)
{
    return tn::test::namedChild<Grid>(w, QStringLiteral("SPR%1").arg(index));
}

// The points and coupons page opened as top button 3 opens it (its flag set, then shown),
// against the stand-in service with the seed of the test.
class PointsCouponsPageTest : public tn::test::ServiceTest
{
protected:
    void SetUp() override
    {
        tn::test::ServiceTest::SetUp();
        m_main = std::make_unique<tn::test::FakeMainWindow>();
        m_window = std::make_unique<frm포인트쿠폰>(session());
        m_window->armFirstActivation();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void TearDown() override
    {
        m_window.reset();
        m_main.reset();
        tn::test::ServiceTest::TearDown();
    }

    // The window closed and opened again as top button 3 opens it.
    void reopen()
    {
        m_window.reset();
        m_window = std::make_unique<frm포인트쿠폰>(session());
        m_window->armFirstActivation();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    frm포인트쿠폰& w() { return *m_window; }
    // A press of button CMD(index).
    void tab(int index) { tn::test::press(buttonOf(w(), index)); }

    std::unique_ptr<tn::test::FakeMainWindow> m_main;
    std::unique_ptr<frm포인트쿠폰> m_window;
};

} // namespace tn::coupons
