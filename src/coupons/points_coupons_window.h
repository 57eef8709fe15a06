#pragma once

#include "coupons/coupon_page_gui.h"
#include "coupons/first_signup_page_gui.h"
#include "coupons/recommend_page_gui.h"
#include "coupons/sns_application_page_gui.h"
#include "coupons/sns_event_page_gui.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QFrame;
class QPainter;

namespace tn {
class Grid;
class PageButton;
class WaitPicture;
} // namespace tn

namespace tn::coupons {

// The points and coupons page of the main window (top button 3): five tabs over a page each
// (SNS events, SNS applications, store recommendation, coupons, first sign-up), three lists
// and their editors. A tab press always reloads its page behind the wait picture. The window
// holds what the pages share (the tabs, the buttons CMD(0..15) as one array, the lists and the
// refill of the coupon choosers); each page's controls and procedures are those of its base.
class frm포인트쿠폰 : public QWidget,
                      public SnsEventPage,
                      public SnsApplicationPage,
                      public RecommendPage,
                      public CouponPage,
                      public FirstSignupPage
{
public:
    explicit frm포인트쿠폰(QWidget* parent = nullptr);
    ~frm포인트쿠폰() override;

    bool 첫활성화 = false;
    bool 로딩중 = false;
    QString 선택번호;

    std::array<PageButton*, 16> CMD {};
    std::array<QWidget*, 5> picFrame {};
    std::array<Grid*, 3> SPR {};
    std::array<QFrame*, 3> BD {};
    WaitPicture* picWait = nullptr;

    void Form_Load();
    void Form_Activate();
    void CMD_Click(int index);
    bool Func_ReadSkin();
    void SPR_DrawItem(int index, int col, int row, QPainter& painter, const QRect& rect);
    void SPR_Click(int index, int col, int row);
    // Reloads the shared coupon table and refills the coupon choosers of every page from it.
    // When the table did not come back, the choosers of the recommendation and first sign-up
    // pages say so and their "적 용" stays shut until an opening of the page loads it; the
    // SNS events' chooser keeps the coupons it showed. False when the table did not come back.
    bool 쿠폰_채우기();
    // The coupon table came back at the last 쿠폰_채우기.
    bool couponsLoaded() const { return m_couponsLoaded; }

    // A list fill: drawing off, then a row for each row load() gives in its order, drawing on
    // again however it ends. A list that did not come back keeps the rows it showed and the page
    // says so.
    bool fillList(int index, const QString& procedure,
                  const std::function<std::optional<QList<QStringList>>()>& load);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildShell();
    void layoutGrid(int index);
    void runTab(int index);
    // Whether a button may be used again when its action has ended: "적 용" of a page only once
    // that page has loaded.
    bool enabledAfterAction(int index) const;

    bool m_couponsLoaded = false;
};

} // namespace tn::coupons
