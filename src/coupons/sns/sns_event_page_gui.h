#pragma once

#include "coupons/page_controls_gui.h"
#include "coupons/page_list_gui.h"

#include <QString>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace tn::coupons {

// The SNS event page of the points and coupons window (tab 0): the shop's review events in list
// SPR(0) and the editor that registers or modifies one (buttons CMD(5..7)).
class SnsEventPage : public ListPage
{
    Q_OBJECT

public:
    SnsEventPage(ShopSession& session, QWidget* parent);
    ~SnsEventPage() override;

    void buildControls() override;
    void prepare() override;
    bool load() override { return Load_SNS이벤트(); }
    QList<QWidget*> boxesKeepingEnter() const override;
    // The coupon chooser keeps the coupons it showed when the table did not come back.
    void setCoupons(const Loaded<CouponTable>& coupons) override;

    void CMD_Click(int index);
    void Clear_SNS이벤트();
    void cob혜택_Click();
    bool Load_SNS이벤트();
    bool Load_SNS이벤트_A(const QString& number);
    bool Insert_SNS이벤트();
    bool Update_SNS이벤트();

private:
    QString 이벤트번호; // of the event the editor shows
    PageButtons CMD {5, [this](int index) { CMD_Click(index); }};
    QLineEdit* txtSNS명 = nullptr;
    QLineEdit* txt이벤트명 = nullptr;
    QComboBox* cob혜택 = nullptr;
    QFrame* fr쿠폰 = nullptr;
    QComboBox* cob쿠폰 = nullptr;
    QFrame* fr지급 = nullptr;
    QLineEdit* txt지급 = nullptr;
    QPlainTextEdit* txt키워드 = nullptr;
    QPlainTextEdit* txt참여방법 = nullptr;
    QPlainTextEdit* txt기타사항 = nullptr;
    QPlainTextEdit* txt평가방법 = nullptr;
    QRadioButton* opt진행중 = nullptr;
    QRadioButton* opt진행중지 = nullptr;
    QRadioButton* opt사용 = nullptr;
    QRadioButton* opt미사용 = nullptr;

    void openRecord(const QString& number) override;
    bool writeSnsEvent(bool edit);
    // The gift chosen is points (포인트 적립): its amount is a whole number.
    bool pointsGift() const;

    CouponTable m_coupons;  // empty while the table did not come back
    CouponChoice m_coupon;  // cob쿠폰
};

} // namespace tn::coupons
