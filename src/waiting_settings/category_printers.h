#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QString>
#include <QStringList>

namespace tn::settings {

// The kitchen printers of a whole category, set from the catalogue page ("설 정" beside
// "대분류 전체프린터"): the three names trimmed and joined by ";" (always two, also for empty
// names).
QString categoryPrintValue(const QStringList& printers);

// The question asked before the printers are set: "[국수] 전체 메뉴의 프린터를 '주방', '없음',
// '없음'(으)로 설정하시겠습니까?", each name trimmed as it is sent, an empty one as "없음".
QString categoryPrintersQuestion(const QString& categoryName, const QStringList& printers);

FormBody categoryPrintBody(const LoginValues& login, const QString& categoryNum, const QString& print);

// Posts "/Admin/categoryeditprint.php", logged on "_WinHttp_3" as 대분류프린터_설정; done when
// the service answered with success.
WriteOutcome postCategoryPrinters(const LoginValues& login, const QString& categoryNum, const QStringList& printers);

} // namespace tn::settings
