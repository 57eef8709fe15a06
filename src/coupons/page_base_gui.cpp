#include "coupons/page_base_gui.h"

#include "foundation/ui/window_helpers_gui.h"

namespace tn::coupons {

void ApplyGate::setReady(PageButton* button, bool ready)
{
    m_ready = ready;
    button->setEnabled(ready);
}

} // namespace tn::coupons
