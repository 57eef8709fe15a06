#pragma once

#include "foundation/log.h"

#include <QString>

namespace tn {

// The log a window's activation writes to: MsgLog, or MsgDebug for the windows that log there.
using ActivationLog = void (*)(const QString& text, const QString& channel, bool withMem);

// The start of a window's Form_Activate. A window loads once, at the first activation after its
// opener set first: then "  [<window>→<procedure>] Enter" is logged, first is cleared and true is
// returned. Every other activation logs "  [<window>→<procedure>] Quit" and returns false.
bool takeFirstActivation(bool& first, const QString& window, const QString& procedure = QStringLiteral("Form_Activate"),
                         ActivationLog log = MsgLog);

} // namespace tn
