#pragma once

#include "coupons/page_base_gui.h"
#include "coupons/page_controls_gui.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tn::coupons {

// The first sign-up page of the points and coupons window (tab 4): the reward of a guest's
// first sign-up as a member, points, a coupon or both, saved by CMD(15).
class FirstSignupPage : public PointsCouponsPage
{
    Q_OBJECT

public:
    FirstSignupPage(ShopSession& session, QWidget* parent);
    ~FirstSignupPage() override;

    void buildControls() override;
    void prepare() override;
    bool load() override { return Load_첫가입이벤트설정(); }
    // Without the table the chooser says so and nothing is saved until a load of the page.
    void setCoupons(const Loaded<CouponTable>& coupons) override;

    void CMD_Click(int index);
    bool Load_첫가입이벤트설정();
    bool Update_첫가입이벤트설정();

private:
    PageButtons CMD {15, [this](int index) { CMD_Click(index); }};
    QRadioButton* optE진행 = nullptr;
    QRadioButton* optE중지 = nullptr;
    QCheckBox* chkE포인트지급 = nullptr;
    QLineEdit* txtE포인트 = nullptr;
    QCheckBox* chkE쿠폰지급 = nullptr;
    QComboBox* cobE쿠폰 = nullptr;

    CouponApply m_apply;  // CMD(15)
    CouponChoice m_coupon; // cobE쿠폰
};

} // namespace tn::coupons
