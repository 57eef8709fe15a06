#pragma once

#include "coupons/page_list_gui.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tn::coupons {

// The coupon page of the points and coupons window (tab 3): the coupons in list SPR(2) and the
// editor that registers or modifies one (buttons CMD(12..14)).
class CouponPage : public ListPage
{
    Q_OBJECT

public:
    CouponPage(ShopSession& session, QWidget* parent);
    ~CouponPage() override;

    void buildControls() override;
    void prepare() override { Clear_쿠폰설정(); }
    bool load() override { return Load_쿠폰설정(); }

    void CMD_Click(int index);
    void Clear_쿠폰설정();
    void cobA할인_Click();
    void cobA적립_Click();
    void cobA사용기한_Click();
    bool Load_쿠폰설정();
    bool Load_쿠폰설정_A(const QString& number);
    // The writers return true only for a write the service took.
    bool Insert_쿠폰설정();
    bool Update_쿠폰설정();

signals:
    // A write changed the shop's coupons: every coupon chooser is to be filled again.
    void couponsChanged();

private:
    // The coupon the editor shows (its number, its edit check "X" when an SNS event pays it out).
    QString 쿠폰번호;
    QString 수정체크;
    PageButtons CMD {12, [this](int index) { CMD_Click(index); }};
    QLineEdit* txtA쿠폰명 = nullptr;
    QRadioButton* optA진행중 = nullptr;
    QRadioButton* optA진행중지 = nullptr;
    QCheckBox* chkA할인적용 = nullptr;
    QComboBox* cobA할인 = nullptr;
    QLineEdit* txtA할인 = nullptr;
    QLabel* lblA할인 = nullptr;
    QLineEdit* txtA할인메모 = nullptr;
    QCheckBox* chkA적립적용 = nullptr;
    QComboBox* cobA적립 = nullptr;
    QLineEdit* txtA적립 = nullptr;
    QLabel* lblA적립 = nullptr;
    QCheckBox* chkA상품증정 = nullptr;
    QLineEdit* txtA상품메모 = nullptr;
    QComboBox* cobA사용기한 = nullptr;
    QDateEdit* 기간A1 = nullptr;
    QDateEdit* 기간A2 = nullptr;

    void openRecord(const QString& number) override;
    bool writeCoupon(bool edit);
};

} // namespace tn::coupons
