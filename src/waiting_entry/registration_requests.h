#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QString>

#include <optional>

namespace tn {

struct LoginValues;

// The requests of the registration and edit window, each logged and sent the usual way with the
// login values of the session.

// Member lookup by phone ("-" kept as typed).
struct MemberLookup
{
    bool member = false; // false: the phone is no member's, and name and memo are ""
    QString name;
    QString memo;
};
FormBody memberLookupBody(const LoginValues& login, const QString& phoneText);
// The lookup of an answer that loaded: a member when it holds "name[".
MemberLookup readMemberLookup(const QString& answer);
// Load_검색: the reason when the answer did not load (ServiceAnswer::loaded), which says nothing
// about the phone; no member when it came back without "name[".
Loaded<MemberLookup> lookupMember(const LoginValues& login, const QString& phoneText);

// Registration of a waiting party.
enum class RegistrationResult
{
    Registered,
    AlreadyWaiting,
    Failed,
    Unknown, // no answer says whether the party was registered: the board's reload shows it
};
struct PartyRequest
{
    QString personCount; // PersonCountXml
    QString menu;        // OrderXml of the pre-order, "" without one
    bool sitTogether = true;
};
FormBody registrationBody(const LoginValues& login, const PartyRequest& party, const QString& phoneText);
// Registered only on a 200 answer that holds "성공"; "이미" on a 200 answer: already waiting.
RegistrationResult readRegistrationAnswer(const ServiceAnswer& answer);
RegistrationResult postRegistration(const LoginValues& login, const PartyRequest& party, const QString& phoneText);

// The phone of a guest who is no member becomes an associate member of the shop, without a
// text message to the guest. The endpoint names no success word: refused when it was not
// answered (a 4xx, empty, or a refusal), which is logged; the memo typed for the guest is then lost.
FormBody associateMemberBody(const LoginValues& login, const QString& phoneText, const QString& memo);
WriteOutcome postAssociateMember(const LoginValues& login, const QString& phoneText, const QString& memo);

// A registration and, with associateMemo (a guest who is no member, the lookup's phone), the
// guest's associate membership with that memo: sent at once, for neither needs the other's
// answer (the membership goes out with the registration, whatever it gives).
struct RegistrationAndMember
{
    RegistrationResult registered = RegistrationResult::Failed;
    std::optional<WriteOutcome> member; // nothing when no membership was sent
};
RegistrationAndMember postRegistrationAndMember(const LoginValues& login, const PartyRequest& party,
                                                const QString& phoneText, const std::optional<QString>& associateMemo);

// What the edit window and the entry detail window say when the stored entry did not load.
QString entryNotLoadedMessage();

// The stored entry the edit window starts from. The reason when the entry did not come back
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
FormBody entryLoadBody(const LoginValues& login, int waitNumber);
// Nothing when the answer holds no party size.
std::optional<EntryPrefill> readEntryPrefill(const QString& answer);
Loaded<EntryPrefill> loadEntry(const LoginValues& login, int waitNumber);

// Save of an edited entry; done only when the service reports success.
FormBody entryEditBody(const LoginValues& login, int waitNumber, const PartyRequest& party);
WriteOutcome postEntryEdit(const LoginValues& login, int waitNumber, const PartyRequest& party);

// The order as sent: "" for no pre-order, otherwise the OrderXml of the escaped order text.
// Nothing when a pre-order exists but cannot be converted, so it is never sent as "no order".
std::optional<QString> orderForSending(const QString& orderText);

// The phone without its "-".
QString phoneDigits(const QString& phoneText);

} // namespace tn
