#include "coupons/page_base_gui.h"

#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/ui/window_helpers_gui.h"

#include <exception>

namespace tn::coupons {

void ApplyGate::setReady(PageButton* button, bool ready)
{
    m_ready = ready;
    button->setEnabled(ready);
}

bool runPageWrite(const PageWrite& write)
{
    bool asked = false;
    try {
        if (write.check && !write.check())
            return false;
        if (!MsgBox::askYesNo(write.question))
            return false;
        asked = true;
        if (!write.post()) {
            MsgBox::show(kPageFailed);
            return false;
        }
        if (!write.done.isEmpty())
            MsgBox::show(write.done);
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
