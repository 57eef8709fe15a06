#pragma once

#include "foundation/service/service_answer.h"
#include "foundation/service/loaded.h"
#include "foundation/tables/shared_loaders.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace tn {
class PageButton;
class ShopSession;
struct LoginValues;
}

namespace tn::coupons {

// The module the window and its pages name in their error reports.
inline const QString kPageModule = QStringLiteral("frm포인트쿠폰");
// What a page says when a request failed.
inline const QString kPageFailed = QStringLiteral("실패! 잠시후 다시 시도해주세요.");
// What a coupon chooser shows when the coupon table did not come back.
inline const QString kCouponsFailed = QStringLiteral("쿠폰 목록을 불러오지 못했습니다.");

// A page of the points and coupons window, shown under its tab (picFrame(index)). The window
// tells it when its tab is pressed and what the coupon table holds; what it saves it sends
// itself.
class PointsCouponsPage : public QWidget
{
    Q_OBJECT

public:
    ~PointsCouponsPage() override;

    // The page's controls and buttons. The window has every page make them once all pages made
    // their lists: the focus runs through the three lists before the pages' controls, so a focus
    // leaving a hidden page goes where it always went.
    virtual void buildControls() = 0;
    // The page's part of the window's Form_Load and of its Func_ReadSkin (the list laid out).
    virtual void prepare() = 0;
    virtual void layOutList() {}
    // The load of a press on the page's tab; false when it did not come back.
    virtual bool load() = 0;
    // The multi-line boxes of the page in which Enter makes a new line.
    virtual QList<QWidget*> boxesKeepingEnter() const { return {}; }
    // The shop's coupons after each load of the coupon table; the reason when it did not come back.
    virtual void setCoupons(const Loaded<CouponTable>& coupons);

protected:
    PointsCouponsPage(int index, ShopSession& session, QWidget* parent);

    // The signed-in shop's login values, which every request of the page carries.
    const LoginValues& login() const;

private:
    ShopSession& m_session;
};

// The numbered buttons of a page, CMD(first) on, each found by its number in the window; a click
// on CMD(n) runs pressed(n).
class PageButtons
{
public:
    PageButtons(int first, std::function<void(int)> pressed) : m_first(first), m_pressed(std::move(pressed)) {}

    // The next button, CMD(first + count so far), on parent at place.
    PageButton* add(QWidget* parent, const QString& caption, const QRect& place);
    bool holds(int index) const { return index >= m_first && index < m_first + int(m_buttons.size()); }
    PageButton* operator[](int index) const { return m_buttons.at(index - m_first); }
    // A press on CMD(index) run by runButtonPress; nothing for a number the page does not hold.
    void press(int index, const std::function<void()>& action, const std::function<bool()>& enabledAfter = {}) const;

private:
    int m_first;
    std::function<void(int)> m_pressed;
    QList<PageButton*> m_buttons;
};

// The "적 용" of a page that saves coupon numbers by the rows of the coupon table, and the table it
// saves them by. The button is usable only once the page has loaded from a table that came back,
// so that nothing is saved over settings the page never showed or by rows the page does not hold.
class CouponApply
{
public:
    void setButton(PageButton* button) { m_button = button; }
    // The table, or the reason it did not come back (the button is then shut).
    void setCoupons(const Loaded<CouponTable>& coupons);
    const CouponTable& coupons() const { return m_coupons; }
    // The page's load came back (the button opens if the table did too) or did not (shut).
    void setPageLoaded(bool loaded);
    bool ready() const { return m_ready; }

private:
    void setReady(bool ready);

    PageButton* m_button = nullptr;
    CouponTable m_coupons;
    bool m_couponsLoaded = false;
    bool m_ready = false;
};

// A page's write, as runPageWrite runs it.
struct PageWrite
{
    QString procedure {};            // the procedure its errors are logged under
    std::function<bool()> check {};  // the checks before the question: false (having said why) ends it
    QString question {};             // asked yes or no before anything is sent
    std::function<WriteOutcome()> post {}; // sends it
    QString done {};                 // said once the service took it (nothing when empty)
    std::function<void()> after {};  // what the page does once the service took it, or may have
    std::function<void()> reload {}; // what the page reads again after an unknown outcome, before
                                     // after (nothing: after alone)
};

// Checks, asks, posts, tells: a write the service refused says kPageFailed, and the page keeps
// what was typed. A write whose outcome is unknown says so, and the page reads again what the
// service holds, which shows whether it was taken. An error is logged; once the staff said yes
// they also hear it failed. True for a write the service took or may have taken: the caller then
// shows what the service holds, as after a save.
bool runPageWrite(const PageWrite& write);

} // namespace tn::coupons
