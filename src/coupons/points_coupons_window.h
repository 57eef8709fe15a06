#pragma once

#include <QString>
#include <QWidget>

#include <array>

namespace tn {
class PageButton;
class ShopSession;
class WaitPicture;
} // namespace tn

namespace tn::coupons {

class CouponPage;
class FirstSignupPage;
class PointsCouponsPage;
class RecommendPage;
class SnsApplicationPage;
class SnsEventPage;

// The points and coupons page of the main window (top button 3): five tabs CMD(0..4) over a
// page each (SNS events, SNS applications, store recommendation, coupons, first sign-up). A tab
// press always reloads its page behind the wait picture. The window keeps the tabs and the coupon
// table the pages choose from; each page owns its controls, its list and its buttons.
class frm포인트쿠폰 : public QWidget
{
public:
    explicit frm포인트쿠폰(ShopSession& session, QWidget* parent = nullptr);
    ~frm포인트쿠폰() override;

    // The opener asks for the first activation's loads.
    void armFirstActivation() { 첫활성화 = true; }

    SnsEventPage& snsEvents() const { return *m_snsEvents; }
    SnsApplicationPage& snsApplications() const { return *m_snsApplications; }
    RecommendPage& recommendation() const { return *m_recommendation; }
    CouponPage& coupons() const { return *m_coupons; }
    FirstSignupPage& firstSignup() const { return *m_firstSignup; }

    void Form_Load();
    void Form_Activate();
    void CMD_Click(int index);
    bool Func_ReadSkin();
    // Reloads the shared coupon table and gives it to every page for its coupon choosers.
    // When the table did not come back, the choosers of the recommendation and first sign-up
    // pages say so and their "적 용" stays shut until an opening of the page loads it; the
    // SNS events' chooser keeps the coupons it showed. False when the table did not come back.
    bool 쿠폰_채우기();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildShell();
    void runTab(int index);

    ShopSession& m_session;
    bool 첫활성화 = false;
    bool 로딩중 = false;
    std::array<PageButton*, 5> CMD {};
    std::array<PointsCouponsPage*, 5> picFrame {};
    WaitPicture* picWait = nullptr;

    // The coupon table came back at the last 쿠폰_채우기.
    bool m_couponsLoaded = false;
    // The first activation has asked for the coupon table.
    bool m_couponsAsked = false;
    SnsEventPage* m_snsEvents = nullptr;
    SnsApplicationPage* m_snsApplications = nullptr;
    RecommendPage* m_recommendation = nullptr;
    CouponPage* m_coupons = nullptr;
    FirstSignupPage* m_firstSignup = nullptr;
};

} // namespace tn::coupons
