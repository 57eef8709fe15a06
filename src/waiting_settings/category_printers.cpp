/*
 * Sets the kitchen printers of a whole category from a list of names. The question and the posted
 * value both take the first three names and trim them the same way, so what the user confirms is
 * what goes out. Asking is the caller's part: postCategoryPrinters sends at once.
 */
#include "waiting_settings/category_printers.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

namespace tn::settings {

QString categoryPrintValue(const QStringList& printers)
{
    QStringList names;
    // value(i) gives an empty string past the end of the list, so a short list still fills three
    // places: {"주방 "} becomes "주방;;". Names after the third are ignored.
    for (int i = 0; i < 3; ++i)
        names << printers.value(i).trimmed();
    return names.join(QLatin1Char(';'));
}

QString categoryPrintersQuestion(const QString& categoryName, const QStringList& printers)
{
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        const QString name = printers.value(i).trimmed();
        shown << QLatin1Char('\'') + (name.isEmpty() ? QStringLiteral("없음") : name) + QLatin1Char('\'');
    }
    // Joined with + and not through arg(), so a "%1" inside a category or printer name stays as it
    // is.
    return QLatin1Char('[') + categoryName + QStringLiteral("] 전체 메뉴의 프린터를 ") + shown.join(QStringLiteral(", "))
        + QStringLiteral("(으)로 설정하시겠습니까?");
}

FormBody categoryPrintBody(const LoginValues& login, const QString& categoryNum, const QString& print)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("categorynum"), categoryNum).add(QStringLiteral("print"), print);
    return body;
}

WriteOutcome postCategoryPrinters(const LoginValues& login, const QString& categoryNum, const QStringList& printers)
{
    return postWrite(login, QStringLiteral("대분류프린터_설정"), QStringLiteral("/Admin/categoryeditprint.php"),
                     categoryPrintBody(login, categoryNum, categoryPrintValue(printers)), WriteProof::SuccessWord,
                     QStringLiteral("_WinHttp_3"));
}

} // namespace tn::settings
