#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QString>

#include <optional>

namespace tn {

// The requests of the registration and edit window, each logged and sent the usual way.

// Member lookup by phone ("-" kept as typed).
enum class MemberLookupResult
{
    Member,
    NotMember,
    Failed, // the answer did not load (ServiceAnswer::loaded): nothing is known about the phone
};
struct MemberLookup
{
    MemberLookupResult result = MemberLookupResult::Failed;
    QString name;
    QString memo;
};
FormBody memberLookupBody(const QString& phoneText);
MemberLookup readMemberLookup(const QString& answer);
// Failed for an answer that did not load; NotMember for one that came back without "name[".
MemberLookup lookupMember(const QString& phoneText);

// Registration of a waiting party.
enum class RegistrationResult
{
    Registered,
    AlreadyWaiting,
    Failed,
};
struct PartyRequest
{
    QString personCount; // PersonCountXml
    QString menu;        // OrderXml of the pre-order, "" without one
    bool sitTogether = true;
};
FormBody registrationBody(const PartyRequest& party, const QString& phoneText);
// Registered only on a 200 answer that holds "성공"; "이미" on a 200 answer: already waiting.
RegistrationResult readRegistrationAnswer(const ServiceAnswer& answer);
RegistrationResult postRegistration(const PartyRequest& party, const QString& phoneText);

// The phone of a guest who is no member becomes an associate member of the shop, without a
// text message to the guest. The endpoint names no success word: false when it was not answered
// (no 200, empty, or a refusal), which is logged; the memo typed for the guest is then lost.
FormBody associateMemberBody(const QString& phoneText, const QString& memo);
bool postAssociateMember(const QString& phoneText, const QString& memo);

// What the edit window and the entry detail window say when the stored entry did not load.
QString entryNotLoadedMessage();

// The stored entry the edit window starts from. Nothing when the entry did not come back
// (loadEntryDetailAnswer) or holds no party size: the edit window then has nothing it may save
// over.
struct EntryPrefill
{
    std::optional<QString> phone;
    QString personCounts; // PersonCountXml
    bool sitTogether = false;
    QString orderText;
    // False when the answer holds a pre-order that TOKEN_Order refused: saving "no order" then
    // would wipe the stored one.
    bool orderRead = true;
};
FormBody entryLoadBody(int waitNumber);
std::optional<EntryPrefill> readEntryPrefill(const QString& answer);
std::optional<EntryPrefill> loadEntry(int waitNumber);

// Save of an edited entry; true only when the service reports success.
FormBody entryEditBody(int waitNumber, const PartyRequest& party);
bool postEntryEdit(int waitNumber, const PartyRequest& party);

// The order as sent: "" for no pre-order, otherwise the OrderXml of the escaped order text.
// Nothing when a pre-order exists but cannot be converted, so it is never sent as "no order".
std::optional<QString> orderForSending(const QString& orderText);

// The phone without its "-".
QString phoneDigits(const QString& phoneText);

} // namespace tn
