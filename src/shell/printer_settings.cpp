/*
 * Loads five printer names from the settings into the shared Env, reporting an exception instead
 * of passing it on.
 */
#include "shell/printer_settings.h"

#include "foundation/error_report.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"

#include <exception>

namespace tn {

bool Load_프린터설정()
{
    // Filled with five empty entries first, so indexes 0 to 4 exist even after a failed read.
    Env.PrinterName = QStringList(5);
    // Declared outside the try so the handler can report which entry failed.
    int n = 0;
    try {
        for (n = 0; n < 5; ++n)
            Env.PrinterName[n] = gCfg.ReadRawValue(QStringLiteral("프린터"), QStringLiteral("이름") + QString::number(n),
                                                   QString());
        return true;
    } catch (const std::exception& e) {
        // The entries not yet read stay "". This report goes to the settings component.
        gUtil.ReportError(errorReport(QStringLiteral("lib_misc"), QStringLiteral("Load_프린터설정"), n, 0,
                                      QString::fromUtf8(e.what())),
                          3, 2);
        return false;
    }
}

} // namespace tn
