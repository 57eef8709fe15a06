/*
 * Logs a failed load and returns the bare reason, which converts to any Loaded<T>.
 */
#include "foundation/service/loaded.h"

#include "foundation/log.h"

namespace tn {

std::unexpected<QString> notLoaded(const QString& procedure, const QString& reason, const QString& what)
{
    // No space is added after what, so it must bring its own.
    MsgLog(procedure + QStringLiteral("() ... ") + what + QStringLiteral("불러오지 못했습니다. (") + reason
           + QStringLiteral(")"));
    return std::unexpected(reason);
}

} // namespace tn
