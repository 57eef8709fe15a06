#include "waiting_settings/category_printers_gui.h"

#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "waiting_settings/category_printers.h"
#include "waiting_settings/settings_look_gui.h"

#include <QLabel>
#include <QWidget>

#include <optional>

namespace tn::settings {

bool 대분류프린터_설정(QWidget* page, const LoginValues& login, const QString& categoryNumber, const QString& categoryName,
                     const std::array<QString, 3>& printers)
{
    if (categoryNumber.isEmpty()) {
        MsgBox::show(QStringLiteral("'대분류'가 지정되지 않았습니다!"));
        return false;
    }
    const QStringList names{printers[0], printers[1], printers[2]};
    // One press rewrites the printers of every item of the category: it says what it will set.
    if (!MsgBox::askYesNo(categoryPrintersQuestion(categoryName, names)))
        return false;
    WriteOutcome taken = WriteOutcome::Refused;
    {
        std::optional<WaitShown> wait;
        if (auto* picWait = page ? page->findChild<QLabel*>(QStringLiteral("picWait")) : nullptr)
            wait.emplace(picWait);
        taken = postCategoryPrinters(login, categoryNumber, names);
    }
    // The item requests tell the staff of a refusal; so does this one.
    // The menu the page reads again shows whether the printers were set.
    if (!reloadsAfter(taken, QStringLiteral("설정에 실패했습니다!")))
        return false;
    if (taken == WriteOutcome::Done)
        MsgBox::show(QStringLiteral("설정되었습니다."));
    return true;
}

} // namespace tn::settings
