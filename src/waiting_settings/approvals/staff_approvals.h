#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/loaded.h"
#include "foundation/service/service_answer.h"

#include <QString>
#include <QVector>

namespace tn::settings {

// One staff device's request for access, as "/qrform/TokenAdminLoadingWait.php" lists it.
struct StaffRequest
{
    QString num;   // the request's number, sent back as numt
    QString phone; // ph
    QString name;  // memo
    QString yn;    // "Y" approved, anything else refused

    bool operator==(const StaffRequest&) const = default;
};

// The requests of an answer, read record by record: each record runs from one "num[" to the
// next, so a field missing from one request gives "" instead of another request's value.
QVector<StaffRequest> readStaffRequests(const QString& answer);

// "승인" for exactly "Y", else "거부".
QString approvalStateText(const QString& yn);

FormBody staffRequestsBody(const LoginValues& login);

// The approval: the name with its line breaks as "!줄!", UTF-8 percent-encoded (sent as it is),
// "Y" or "N", and the request's number.
FormBody approvalBody(const LoginValues& login, const QString& name, bool approve, const QString& num);

enum class ApprovalOutcome
{
    Applied,   // "성공": "적용완료!"
    OverLimit, // "초과": "허용된 사용자수를 초과하였습니다!"
    Failed,    // refused otherwise, or never sent: "실패!"
    Unknown,   // no answer says what became of it: the list read again shows it
};
ApprovalOutcome approvalOutcome(const ServiceAnswer& answer);

// The two requests of the approval list and dialog, logged and sent the usual way.
// The requests listed now (none for an answer without "num[": no device asks); the reason when
// the list did not come back (ServiceAnswer::listLoaded).
Loaded<QVector<StaffRequest>> loadStaffRequests(const LoginValues& login);
ApprovalOutcome postApproval(const LoginValues& login, const QString& name, bool approve, const QString& num);

} // namespace tn::settings
