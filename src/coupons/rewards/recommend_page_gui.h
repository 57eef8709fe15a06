#pragma once

#include "coupons/page_base_gui.h"
#include "coupons/page_controls_gui.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace tn::coupons {

// The store recommendation page of the points and coupons window (tab 2): the reward of the
// guest who recommends the shop and of the guest recommended, saved by CMD(11).
class RecommendPage : public PointsCouponsPage
{
    Q_OBJECT

public:
    RecommendPage(ShopSession& session, QWidget* parent);
    ~RecommendPage() override;

    void buildControls() override;
    void prepare() override;
    bool load() override { return Load_매장추천설정(); }
    QList<QWidget*> boxesKeepingEnter() const override;
    // Without the table the choosers say so and nothing is saved until a load of the page.
    void setCoupons(const Loaded<CouponTable>& coupons) override;

    void CMD_Click(int index);
    bool Load_매장추천설정();
    bool Save_매장추천설정();
    void cob적립방법1_Click();
    void cob적립방법2_Click();
    void cob증정기간_Click();

private:
    PageButtons CMD {11, [this](int index) { CMD_Click(index); }};
    QRadioButton* opt진행 = nullptr;
    QRadioButton* opt중지 = nullptr;
    QLineEdit* txt추천이벤트명 = nullptr;
    QCheckBox* chk추천인_적립적용 = nullptr;
    QCheckBox* chk피추천인_적립적용 = nullptr;
    QComboBox* cob적립방법1 = nullptr;
    QComboBox* cob적립방법2 = nullptr;
    QLineEdit* txt추천인_현금 = nullptr;
    QLineEdit* txt추천인_카드 = nullptr;
    QLineEdit* txt피추천인_현금 = nullptr;
    QLineEdit* txt피추천인_카드 = nullptr;
    std::array<QLabel*, 4> lbl단위 {};  // lbl단위1 .. lbl단위4
    QComboBox* cob추천인_쿠폰 = nullptr;
    QComboBox* cob피추천인_쿠폰 = nullptr;
    QCheckBox* chk추천인_쿠폰증정 = nullptr;
    QCheckBox* chk피추천인_쿠폰증정 = nullptr;
    QComboBox* cob증정기간 = nullptr;
    QLineEdit* txt증정일 = nullptr;
    QLabel* lbl증정일 = nullptr;
    QPlainTextEdit* txt추천인_혜택 = nullptr;
    QPlainTextEdit* txt피추천인_혜택 = nullptr;

    CouponApply m_apply;  // CMD(11)
    CouponChoice m_coupon1; // cob추천인_쿠폰
    CouponChoice m_coupon2; // cob피추천인_쿠폰
};

} // namespace tn::coupons
