#pragma once

#include "coupons/points_coupons_window.h"
#include "foundation/ui/window_helpers_gui.h"
#include "testsupport/fake_main_window.h"
#include "testsupport/service_test.h"
#include "testsupport/user_choice.h"
#include "testsupport/user_view.h"

#include <QTest>

#include <memory>

namespace tn::coupons {

// The points and coupons page opened as top button 3 opens it (its flag set, then shown),
// against the stand-in service with the seed of the test.
class PointsCouponsPageTest : public tn::test::ServiceTest
{
protected:
    void SetUp() override
    {
        tn::test::ServiceTest::SetUp();
        m_main = std::make_unique<tn::test::FakeMainWindow>();
        m_window = std::make_unique<frm포인트쿠폰>();
        m_window->첫활성화 = true;
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void TearDown() override
    {
        m_window.reset();
        m_main.reset();
        tn::test::ServiceTest::TearDown();
    }

    frm포인트쿠폰& w() { return *m_window; }
    // A press of button CMD(index).
    void tab(int index) { tn::test::press(w().CMD[size_t(index)]); }

    std::unique_ptr<tn::test::FakeMainWindow> m_main;
    std::unique_ptr<frm포인트쿠폰> m_window;
};

} // namespace tn::coupons
