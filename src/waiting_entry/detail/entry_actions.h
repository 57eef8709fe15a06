#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QString>

namespace tn {

struct LoginValues;

// The state changes of one waiting entry from its detail window, each one POST to
// "/Admin/waitstatechange.php": the login, "msgt", the action's extra field, "zzimnum".
enum class EntryAction
{
    계산완료, // "완료2" with "paytype"
    대기취소, // "취소" with "reason"
    노쇼,     // "noshow" with "reason"
    안내,     // "안내"
    호출,     // "호출"
    입장,     // "완료", with "table" in seat mode
};

struct EntryChange
{
    EntryAction action = EntryAction::안내;
    int waitNumber = 0;
    QString extra;     // paytype, reason or seat, as typed
    bool seatMode = false; // only entry completion sends a seat, and only in seat mode
};

FormBody entryChangeBody(const LoginValues& login, const EntryChange& change);
// The label that begins the action's two log lines ("cmd계산완료", ...).
QString entryChangeLabel(EntryAction action);
// Sends the change; done only for a 200 answer holding "성공".
WriteOutcome postEntryChange(const LoginValues& login, const EntryChange& change);

// The last cancel or no-show reason, offered again at the next opening.
QString readReasonMemory();
void writeReasonMemory(const QString& reason);

} // namespace tn
