#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace tn {
class PageButton;
}

namespace tn::coupons {

class frm포인트쿠폰;

// The module the window and its pages name in their error reports.
inline const QString kPageModule = QStringLiteral("frm포인트쿠폰");
// What a page says when a request failed.
inline const QString kPageFailed = QStringLiteral("실패! 잠시후 다시 시도해주세요.");
// What a coupon chooser shows when the coupon table did not come back.
inline const QString kCouponsFailed = QStringLiteral("쿠폰 목록을 불러오지 못했습니다.");

// What each page of the points and coupons window shares: the window it is a base of, whose
// buttons, lists and busy flag the page uses.
class PointsCouponsPage
{
protected:
    explicit PointsCouponsPage(frm포인트쿠폰& window) : m_window(window) {}
    ~PointsCouponsPage() = default;
    Q_DISABLE_COPY_MOVE(PointsCouponsPage)

    frm포인트쿠폰& m_window;
};

// The "적 용" of a page that saves the shop's settings: usable only once the page has loaded,
// so that nothing is saved over settings the page never showed.
class ApplyGate
{
public:
    void setReady(PageButton* button, bool ready);
    bool ready() const { return m_ready; }

private:
    bool m_ready = false;
};

// A page's write, as runPageWrite runs it.
struct PageWrite
{
    QString procedure {};            // the procedure its errors are logged under
    std::function<bool()> check {};  // the checks before the question: false (having said why) ends it
    QString question {};             // asked yes or no before anything is sent
    std::function<bool()> post {};   // sends it: true when the service took it
    QString done {};                 // said once the service took it (nothing when empty)
    std::function<void()> after {};  // what the page does once the service took it
};

// Checks, asks, posts, tells: a write the service did not take says kPageFailed, and the page
// keeps what was typed. An error is logged; once the staff said yes they also hear it failed.
// True only for a write the service took.
bool runPageWrite(const PageWrite& write);

} // namespace tn::coupons
