/*
 * Holds what the pages share: their numbered buttons, the gate on an apply button and the course
 * of a write. A click carries its window number to the page's handler, and press() runs the action
 * for that number. The gate needs both a coupon table and a page load that came back.
 */
#include "coupons/page_base_gui.h"

#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/ui/window_helpers_gui.h"

#include <exception>

namespace tn::coupons {

PointsCouponsPage::PointsCouponsPage(int index, ShopSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("picFrame%1").arg(index));
}

PointsCouponsPage::~PointsCouponsPage() = default;

const LoginValues& PointsCouponsPage::login() const
{
    return m_session.login();
}

void PointsCouponsPage::setCoupons(const Loaded<CouponTable>&)
{
}

PageButton* PageButtons::add(QWidget* parent, const QString& caption, const QRect& place)
{
    auto* button = new PageButton(caption, parent);
    button->setGeometry(place);
    // Counted before the append: with a first number of 10 and two buttons held, the new one is
    // 12.
    const int index = m_first + int(m_buttons.size());
    button->setObjectName(QStringLiteral("CMD%1").arg(index));
    // The handler and number are copied into the connection, so a click does not depend on this
    // object still being there.
    QObject::connect(button, &QPushButton::clicked, button, [pressed = m_pressed, index] { pressed(index); });
    m_buttons.append(button);
    return button;
}

void PageButtons::press(int index, const std::function<void()>& action, const std::function<bool()>& enabledAfter) const
{
    if (holds(index))
        runButtonPress((*this)[index], index, action, {.module = kPageModule, .enabledAfter = enabledAfter});
}

// setButton must come first, as shutting the gate uses the button. A table that came back does not
// open it: that waits for the next setPageLoaded(true). After a failure the former table stays in
// m_coupons.
void CouponApply::setCoupons(const Loaded<CouponTable>& coupons)
{
    m_couponsLoaded = coupons.has_value();
    if (coupons)
        m_coupons = *coupons;
    else
        setReady(false);
}

void CouponApply::setPageLoaded(bool loaded)
{
    setReady(loaded && m_couponsLoaded);
}

void CouponApply::setReady(bool ready)
{
    m_ready = ready;
    m_button->setEnabled(ready);
}

bool runPageWrite(const PageWrite& write)
{
    // Tells the handler below whether the staff had agreed: an error in check or in the question
    // is only logged.
    bool asked = false;
    try {
        if (write.check && !write.check())
            return false;
        if (!MsgBox::askYesNo(write.question))
            return false;
        asked = true;
        const WriteOutcome written = write.post();
        if (written == WriteOutcome::Refused) {
            MsgBox::show(kPageFailed);
            return false;
        }
        if (written == WriteOutcome::Unknown) {
            MsgBox::show(writeUnknownMessage());
            if (write.reload)
                write.reload();
        } else if (!write.done.isEmpty()) {
            MsgBox::show(write.done);
        }
        if (write.after)
            write.after();
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, write.procedure, 0, error);
        if (asked)
            MsgBox::show(kPageFailed);
        return false;
    }
}

} // namespace tn::coupons
