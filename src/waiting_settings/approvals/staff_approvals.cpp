/*
 * Lists the staff devices asking for access and posts the decision on one of them. The load path
 * builds a body, sends it, checks the answer and cuts its text into records; the save path encodes
 * the name, sends it and reduces the answer to one of four outcomes. Nothing is kept between
 * calls, so the number read with a record has to be handed back to postApproval to say which
 * request is meant.
 */
#include "waiting_settings/approvals/staff_approvals.h"

#include "foundation/service/field_encoding.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/service/server_answer.h"
#include "foundation/text/conversions.h"

namespace tn::settings {

QVector<StaffRequest> readStaffRequests(const QString& answer)
{
    QVector<StaffRequest> requests;
    const QStringView text(answer);
    const QLatin1String open("num[");
    qsizetype start = text.indexOf(open);
    while (start >= 0) {
        // The search starts behind the current marker; from start itself it would find the same
        // one and the loop would never advance. In "num[1]...num[2]..." the first record ends just
        // before the second "num[".
        const qsizetype next = text.indexOf(open, start + open.size());
        const QStringView record = next < 0 ? text.mid(start) : text.mid(start, next - start);
        requests.append({ServerToken(record, u"num"), ServerToken(record, u"ph"), ServerToken(record, u"memo"),
                         ServerToken(record, u"YN")});
        // After the last record next is -1, which ends the loop.
        start = next;
    }
    return requests;
}

QString approvalStateText(const QString& yn)
{
    return yn == QLatin1String("Y") ? QStringLiteral("승인") : QStringLiteral("거부");
}

FormBody staffRequestsBody(const LoginValues& login)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("types"), QString());
    return body;
}

FormBody approvalBody(const LoginValues& login, const QString& name, bool approve, const QString& num)
{
    QString lines = name;
    // CR LF is folded to LF first so that either form gives one token: "A\r\nB" and "A\nB" both
    // become "A!줄!B".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n"), QStringLiteral("!줄!"));
    FormBody body = FormBody::withLogin(login);
    // The text is already percent-encoded here; encoding it again would turn each "%" into "%25".
    body.addRaw(QStringLiteral("memot"), URLEncodeUTF8(lines))
        .add(QStringLiteral("YNt"), yesNo(approve))
        .add(QStringLiteral("numt"), num);
    return body;
}

ApprovalOutcome approvalOutcome(const ServiceAnswer& answer)
{
    switch (answer.writeOutcome()) {
    case WriteOutcome::Done:
        return ApprovalOutcome::Applied;
    case WriteOutcome::Unknown:
        return ApprovalOutcome::Unknown;
    case WriteOutcome::Refused:
        break;
    }
    // Only a refused write gets this far, so the text decides between the two kinds of refusal and
    // cannot override a done or unknown outcome.
    if (answer.says(u"초과"))
        return ApprovalOutcome::OverLimit;
    return ApprovalOutcome::Failed;
}

Loaded<QVector<StaffRequest>> loadStaffRequests(const LoginValues& login)
{
    const QString procedure = QStringLiteral("Load_관리자용앱_현황");
    const ServiceAnswer answer =
        postAndLog(login, procedure, QStringLiteral("/qrform/TokenAdminLoadingWait.php"), staffRequestsBody(login));
    // A list: the answer of a shop no device asks holds no "num[" (the empty text, even): no rows.
    if (const Loaded<void> came = answer.listLoaded({u"num["}); !came)
        return notLoaded(procedure, came.error());
    return readStaffRequests(answer.text);
}

ApprovalOutcome postApproval(const LoginValues& login, const QString& name, bool approve, const QString& num)
{
    return approvalOutcome(sendWrite(login, QStringLiteral("Save_승인"), QStringLiteral("/qrform/TokenAdminStateEditWait.php"),
                                     approvalBody(login, name, approve, num)));
}

} // namespace tn::settings
