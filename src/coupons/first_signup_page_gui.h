#pragma once

#include "coupons/page_base_gui.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tn::coupons {

// The first sign-up page of the points and coupons window (tab 4): the reward of a guest's
// first sign-up as a member, points, a coupon or both, saved by CMD(15).
// One of the bases of the window (see SnsEventPage).
class FirstSignupPage : public PointsCouponsPage
{
public:
    QRadioButton* optE진행 = nullptr;
    QRadioButton* optE중지 = nullptr;
    QCheckBox* chkE포인트지급 = nullptr;
    QLineEdit* txtE포인트 = nullptr;
    QCheckBox* chkE쿠폰지급 = nullptr;
    QComboBox* cobE쿠폰 = nullptr;

    bool Load_첫가입이벤트설정();
    bool Update_첫가입이벤트설정();

protected:
    using PointsCouponsPage::PointsCouponsPage;

    void buildFirstSignupPage(QWidget* page);
    ApplyGate signupApply;  // CMD(15)
};

} // namespace tn::coupons
