/*
 * Logs a window's activation and lets it load only while the caller's flag is set, clearing the
 * flag as it does so.
 */
#include "foundation/ui/first_activation.h"

namespace tn {

bool takeFirstActivation(bool& first, const QString& window, const QString& procedure, ActivationLog log)
{
    const QString tag = QStringLiteral("  [") + window + QStringLiteral("→") + procedure;
    if (!first) {
        log(tag + QStringLiteral("] Quit"), {}, false);
        return false;
    }
    log(tag + QStringLiteral("] Enter"), {}, false);
    first = false;
    return true;
}

} // namespace tn
