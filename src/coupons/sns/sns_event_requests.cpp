/*
 * Each call here builds a form from the login values, sends it and returns parsed rows, a parsed
 * record or a write outcome. The row parser, record parser and write body come from the SNS
 * records code, so these functions choose the address, the logged procedure name and what counts
 * as loaded.
 */
#include "coupons/sns/sns_event_requests.h"

#include "coupons/list_rows.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

namespace tn::coupons {

Loaded<QList<QStringList>> loadSnsEventRows(const LoginValues& login)
{
    return loadListRows(login, QStringLiteral("Load_SNS이벤트"), QStringLiteral("/vbPHP/SNSLoad.php"), FormBody::withLogin(login),
                        u"<menuvlrs>", u"</menuvlrs>", snsEventGridRow);
}

Loaded<SnsEventRecord> loadSnsEvent(const LoginValues& login, const QString& number)
{
    const QString procedure = QStringLiteral("Load_SNS이벤트_A");
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/program/SNSLoading.php"),
                                            FormBody::withLogin(login).add(QStringLiteral("numt"), number));
    SnsEventRecord event = readSnsEvent(answer.text);
    // SNSname decides success, so parsing has to come first. Other tokens may be missing: the
    // record is still returned, with those fields unset.
    if (const Loaded<void> came = answer.loaded({}, event.snsName.has_value()); !came)
        return notLoaded(procedure, came.error());
    return event;
}

WriteOutcome postSnsEvent(const LoginValues& login, const SnsEventWrite& event, const std::optional<QString>& number)
{
    // The same optional picks name, address and body fields, so the three cannot disagree.
    const bool edit = number.has_value();
    return postWrite(login, edit ? QStringLiteral("Update_SNS이벤트") : QStringLiteral("Insert_SNS이벤트"),
                     edit ? QStringLiteral("/program/SNSOrderEdit.php") : QStringLiteral("/program/SNSOrder.php"),
                     snsEventWriteBody(login, event, number));
}

} // namespace tn::coupons
