/*
 * Sends the three requests of the SNS application page: the list for a filter word, one
 * application by its number, and a change of its state. Each names its procedure for the log and
 * hands the answer to a reader or the shared write path, so the page gets rows, a record, a reason
 * or a write outcome.
 */
#include "coupons/sns/sns_application_requests.h"

#include "coupons/list_rows.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

namespace tn::coupons {

// The answer is cut into pieces between the menuvlr marks, and applicationGridRow makes the cells
// of one grid row from each. The cell order must fit the page's columns.
Loaded<QList<QStringList>> loadApplicationRows(const LoginValues& login, const QString& filter)
{
    return loadListRows(login, QStringLiteral("Load_SNS신청관리"), QStringLiteral("/Admin/snsorderLoad.php"),
                        FormBody::withLogin(login).addRaw(QStringLiteral("checktext"), filter), u"<menuvlr>", u"</menuvlr>",
                        applicationGridRow);
}

Loaded<ApplicationRecord> loadApplication(const LoginValues& login, const QString& number)
{
    const QString procedure = QStringLiteral("Load_SNS신청관리_A");
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/Admin/snsstateLoad.php"),
                                            FormBody::withLogin(login).add(QStringLiteral("snsnum"), number));
    // An application always carries its state.
    if (const Loaded<void> came = answer.loaded({}, answer.text.contains(u"YN[")); !came)
        return notLoaded(procedure, came.error());
    return readApplication(answer.text);
}

// The points go along whatever the kind is, so the caller decides what stands there for a change
// that gives none.
WriteOutcome postApplicationState(const LoginValues& login, const QString& snsnum, const QString& mnum, const QString& comment, const QString& points,
                          const QString& kind)
{
    return postWrite(login, QStringLiteral("Update_SNS신청관리"), QStringLiteral("/Admin/SNSstatechangeYN.php"),
                     applicationStateBody(login, snsnum, mnum, comment, points, kind));
}

} // namespace tn::coupons
