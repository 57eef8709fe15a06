/*
 * Builds, sends and reads the requests that look up a member, register a waiting party, and load
 * and edit a stored entry. Bodies are built apart from the calls that post them, and the readers
 * work on an answer already received, so both can run without a connection. For a registration or
 * an edit, the order text first passes orderForSending, whose result travels as the menu of a
 * PartyRequest. No state is kept between calls: login, phone and wait number come in each time.
 */
#include "waiting_entry/registration_requests.h"

#include "foundation/log.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/service/together.h"
#include "foundation/service/writes.h"
#include "foundation/tables/order_text.h"
#include "foundation/text/conversions.h"
#include "waiting_entry/detail/entry_detail.h"

namespace tn {

namespace {
const QString kLookupPath = QStringLiteral("/program/SearchMember1DetailPhone.php");
const QString kRegisterPath = QStringLiteral("/vbPHP/Waittingorder.php");
const QString kAssociatePath = QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php");
const QString kEditPath = QStringLiteral("/vbPHP/Waittingorderedit.php");
// A lookup's answer holds a member record when it holds the member's name.
const QString kMemberRecord = QStringLiteral("name[");

// The text between the first open mark and the next close mark after it ("" when either is
// missing), as the lookup answer is read.
QString between(const QString& text, const QString& open, const QString& close)
{
    // toString copies the piece found, so the result does not depend on the answer's text staying
    // alive.
    return textBetween(text, open, close, MissingClose::NoValue).value_or(QStringView()).toString();
}
} // namespace

QString phoneDigits(const QString& phoneText)
{
    // Only "-" goes: "010-12" becomes "01012", while a blank stays and makes the result count as
    // not empty.
    QString digits = phoneText;
    digits.remove(QLatin1Char('-'));
    return digits;
}

FormBody memberLookupBody(const LoginValues& login, const QString& phoneText)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("phonet"), phoneText);
    return body;
}

MemberLookup readMemberLookup(const QString& answer)
{
    MemberLookup lookup;
    if (!answer.contains(kMemberRecord))
        return lookup;
    // From here on the phone is a member's even if a closing mark is missing: "name[Kim]name
    // memo[x" gives the name "Kim" and an empty memo.
    lookup.member = true;
    lookup.name = between(answer, QStringLiteral("name["), QStringLiteral("]name"));
    lookup.memo = between(answer, QStringLiteral("memo["), QStringLiteral("]memo"));
    return lookup;
}

Loaded<MemberLookup> lookupMember(const LoginValues& login, const QString& phoneText)
{
    const QString procedure = QStringLiteral("Load_검색");
    const ServiceAnswer answer = postAndLog(login, procedure, kLookupPath, memberLookupBody(login, phoneText));
    // An error page, a refusal or a server's warning knows nothing about the phone: it is no
    // "not a member", which is an answer that came back without a member record.
    if (const Loaded<void> came = answer.loaded({kMemberRecord}); !came)
        return notLoaded(procedure, came.error());
    return readMemberLookup(answer.text);
}

FormBody registrationBody(const LoginValues& login, const PartyRequest& party, const QString& phoneText)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("personcount"), party.personCount);
    // Sent without "-", unlike the lookup, which sends the phone as typed.
    body.add(QStringLiteral("phone"), phoneDigits(phoneText));
    body.add(QStringLiteral("menu"), party.menu);
    body.add(QStringLiteral("table"), yesNo(party.sitTogether));
    return body;
}

RegistrationResult readRegistrationAnswer(const ServiceAnswer& answer)
{
    // Done and Unknown are settled before the text is looked at, so "이미" counts only in an answer
    // already judged refused.
    switch (answer.writeOutcome()) {
    case WriteOutcome::Done:
        return RegistrationResult::Registered;
    case WriteOutcome::Unknown:
        return RegistrationResult::Unknown;
    case WriteOutcome::Refused:
        break;
    }
    if (answer.says(u"이미"))
        return RegistrationResult::AlreadyWaiting;
    return RegistrationResult::Failed;
}

RegistrationResult postRegistration(const LoginValues& login, const PartyRequest& party, const QString& phoneText)
{
    // sendWrite hands back the whole answer, which is needed here: a bare WriteOutcome could not
    // tell AlreadyWaiting from Failed.
    return readRegistrationAnswer(
        sendWrite(login, QStringLiteral("수기등록"), kRegisterPath, registrationBody(login, party, phoneText)));
}

FormBody associateMemberBody(const LoginValues& login, const QString& phoneText, const QString& memo)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("phonet"), phoneDigits(phoneText));
    body.addRaw(QStringLiteral("SavingText"), QStringLiteral("0"));
    body.add(QStringLiteral("memotext"), memo);
    return body;
}

WriteOutcome postAssociateMember(const LoginValues& login, const QString& phoneText, const QString& memo)
{
    // The request and the failure line below carry the same channel, so they can be matched in the
    // log.
    const QString channel = QStringLiteral("_WinHttp_4");
    const ServiceAnswer answer = sendWrite(login, QStringLiteral("준회원_등록"), kAssociatePath,
                                           associateMemberBody(login, phoneText, memo),
                                           WriteProof::AnyAnswer, channel);
    // Judged by the same AnyAnswer rule the request was sent with; with another rule the returned
    // outcome could contradict the one sendWrite worked by.
    const WriteOutcome written = answer.writeOutcome(WriteProof::AnyAnswer);
    // Only a refusal is logged here; Unknown is left to the caller. A refused answer with status
    // 200 that says "실패" ends in "(HTTP 200, 실패)".
    if (written == WriteOutcome::Refused)
        MsgLog(QStringLiteral("준회원_등록() ... 고객 메모를 저장하지 못했습니다. (HTTP %1%2)")
                   .arg(answer.status)
                   .arg(answer.says(u"실패") ? QStringLiteral(", 실패") : QString()),
               channel);
    return written;
}

RegistrationAndMember postRegistrationAndMember(const LoginValues& login, const PartyRequest& party,
                                                const QString& phoneText, const std::optional<QString>& associateMemo)
{
    // Each request writes its own member of outcome, so the two need no lock. They hold references
    // to this function's locals and parameters, so runTogether must not return before both have
    // finished.
    RegistrationAndMember outcome;
    std::vector<TogetherRequest> requests;
    requests.push_back([&](const std::atomic<bool>*) { outcome.registered = postRegistration(login, party, phoneText); });
    // Presence counts, not content: an empty memo still sends the membership, while no memo at all
    // leaves outcome.member without a value.
    if (associateMemo) {
        requests.push_back([&](const std::atomic<bool>*) {
            outcome.member = postAssociateMember(login, phoneText, *associateMemo);
        });
    }
    runTogether(requests);
    return outcome;
}

QString entryNotLoadedMessage()
{
    return QStringLiteral("웨이팅 정보를 불러오지 못했습니다.\n\n창을 닫고 다시 시도해주세요.");
}

FormBody entryLoadBody(const LoginValues& login, int waitNumber)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("WaitNum"), waitNumber);
    return body;
}

std::optional<EntryPrefill> readEntryPrefill(const QString& answer)
{
    // Tests only that the name occurs; an entry whose count is empty still passes and is left to
    // the reader of personCounts.
    if (!answer.contains(QStringLiteral("personcounts")))
        return std::nullopt;
    EntryPrefill prefill;
    // A missing token leaves phone without a value, which the caller can tell from a phone stored
    // as empty text.
    if (auto phone = findServerToken(answer, u"phone"))
        prefill.phone = phone->toString();
    prefill.personCounts = ServerToken(answer, u"personcounts");
    // Anything but exactly "Y", a missing token included, means the party may sit apart.
    prefill.sitTogether = ServerToken(answer, u"CheckTable") == QLatin1String("Y");
    prefill.orderText = TOKEN_Order(answer);
    // Three cases: some order text gives true; no text and no "<menuliner>" gives true, as there
    // is no pre-order; no text although "<menuliner>" is there gives false.
    prefill.orderRead = !prefill.orderText.isEmpty() || !answer.contains(QStringLiteral("<menuliner>"));
    return prefill;
}

Loaded<EntryPrefill> loadEntry(const LoginValues& login, int waitNumber)
{
    const Loaded<QString> answer = loadEntryDetailAnswer(login, waitNumber);
    if (!answer)
        return std::unexpected(answer.error()); // logged by loadEntryDetailAnswer
    if (std::optional<EntryPrefill> prefill = readEntryPrefill(*answer))
        return *std::move(prefill);
    // The answer came back but holds no party size. It becomes an error like a failed load, so the
    // caller has a single failure to handle.
    return notLoaded(QStringLiteral("Load_웨이팅데이터"), QStringLiteral("자료 없음"), QStringLiteral("인원을 "));
}

FormBody entryEditBody(const LoginValues& login, int waitNumber, const PartyRequest& party)
{
    FormBody body = FormBody::withLogin(login);
    // Lower case, unlike "WaitNum" in entryLoadBody: PHP tells field names apart by case, so the
    // spellings are not interchangeable.
    body.add(QStringLiteral("waitnum"), waitNumber);
    body.add(QStringLiteral("personcount"), party.personCount);
    body.add(QStringLiteral("menu"), party.menu);
    body.add(QStringLiteral("table"), yesNo(party.sitTogether));
    return body;
}

WriteOutcome postEntryEdit(const LoginValues& login, int waitNumber, const PartyRequest& party)
{
    // Sent without AnyAnswer, unlike the membership, so an answer that merely came back does not
    // count as a save.
    return postWrite(login, QStringLiteral("수기수정"), kEditPath, entryEditBody(login, waitNumber, party));
}

std::optional<QString> orderForSending(const QString& orderText)
{
    if (orderText.isEmpty())
        return QString();
    // The text is escaped before XML_Order builds the markup; the other way round, the markup
    // itself would be escaped. An empty result can only mean a failed conversion, since an empty
    // order has already returned.
    const QString xml = XML_Order(VlmEncodeAA(orderText));
    if (xml.isEmpty())
        return std::nullopt;
    return xml;
}

} // namespace tn
