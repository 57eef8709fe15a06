#include "shell/auto_upgrade.h"

#include "foundation/cfg_store.h"
#include "foundation/log.h"

namespace tn {

bool VLM_자동_업그레이드()
{
    const QString server = gCfg.ReadValue(QStringLiteral("PatchDB"), QStringLiteral("Server"), QString()).trimmed();
    if (server.isEmpty()) {
        MsgLog(QStringLiteral("VLM_자동_업그레이드() ... 패치 DB(PatchDB/Server)가 설정되지 않아 건너뜀"));
        return true;
    }
    // The patch database check itself is added with the patch download window.
    MsgLog(QStringLiteral("VLM_자동_업그레이드() ... 패치 DB 확인은 아직 이 버전에 없음"));
    return true;
}

} // namespace tn
