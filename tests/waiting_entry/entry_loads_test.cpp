/*
 * Runs the loads behind a waiting entry (phrase list, member lookup, entry answer and prefill)
 * against the fixture's test service. A load yields either its value or a short reason, and an
 * empty reason from test::reasonOf counts as loaded. The tests go from ordinary answers, through
 * an entry that is absent or lacks its party size, to every load paired with every row of
 * kFaultReasons. A failure is checked both in the reason the caller gets and in the log, so the
 * Korean wording here has to match both.
 */
#include "waiting_entry/detail/entry_detail.h"
#include "waiting_entry/phrases/phrases.h"
#include "waiting_entry/registration_requests.h"

#include "shop_service/waiting.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"

#include <QJsonDocument>

#include <functional>

using namespace tn;

namespace {

const char* kPhrases = "/program/commentloading.php";
const char* kLookup = "/program/SearchMember1DetailPhone.php";
const char* kEntry = "/Admin/WaittingLoad.php";

// addParty stores this text and the prefill is compared with it whole, so loadEntry has to hand
// the tags back unchanged, not just the number 4.
const QString kPersonCount = QStringLiteral("<persontype>0</persontype><totalcount>4</totalcount>");

// The reason a load gives for each way of kLoadFaults not to come back; a dropped connection
// gives the transport's own.
struct FaultReason
{
    const char* name;
    shop::Fault fault;
    // Compared whole with the reason of the load, and also looked for between the brackets of the
    // log line.
    const char* reason;
};
// Two rows expect HTTP 500: an error status fails the load even when the body holds the answer.
const FaultReason kFaultReasons[] = {{"errorPage", shop::Fault::Status500, "HTTP 500"},
                                     {"errorPageHoldingTheAnswer", shop::Fault::Status500WithAnswer, "HTTP 500"},
                                     {"emptyAnswer", shop::Fault::EmptyBody, "빈 응답"},
                                     {"refusal", shop::Fault::Refusal, "서비스가 거절함"},
                                     {"serverWarning", shop::Fault::Text, "서버 오류"},
                                     {"droppedConnection", shop::Fault::Drop, "Transferred a partial file"}};

class EntryLoadsTest : public test::ServiceTest
{
protected:
    const LoginValues& login() { return session().login(); }

    // What is left out matters too: 예약 has no phrases and 010-9999-0000 is no member, which gives
    // the tests their empty list and their guest.
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"members": [{"phone": "010-1234-5678", "name": "김민지", "memo": "창가 자리 선호"}],
                                           "phrases": {"웨이팅": ["손님 요청 취소", "연락 두절"]}})")
            .object();
    }

    // A waiting party of four that must sit together; its wait number.
    int addParty()
    {
        shop::WaitingParty party;
        party.phone = QStringLiteral("010-2222-3333");
        party.name = QStringLiteral("이서준");
        party.personCount = kPersonCount;
        party.table = QStringLiteral("Y");
        party.registered = QDateTime::currentDateTime();
        // The state is changed under the service's lock, and the number is read from the party
        // that add returns, so no test has to assume one.
        return int(m_service->withLock([&](shop::ShopService& s) { return s.state<shop::WaitingState>().add(party).num; }));
    }

    // How often the log says that procedure did not load, for reason.
    qsizetype notLoadedLines(const char* procedure, const QString& reason) const
    {
        // Counts over the whole log, so a test that loads repeatedly has to compare before and
        // after. The message must directly follow the dots: the line about a missing party size
        // has 인원을 in between and is not counted.
        return readLog().count(QString::fromUtf8(procedure) + QStringLiteral("() ... 불러오지 못했습니다. (") + reason
                               + QLatin1Char(')'));
    }
};

} // namespace

TEST_F(EntryLoadsTest, TheOrdinaryAnswersLoad)
{
    EXPECT_EQ(test::valueOf(loadPhrases(login(), QStringLiteral("웨이팅"))), (QStringList{"손님 요청 취소", "연락 두절"}));
    // A category without phrases is the empty list, which the service sends as nothing.
    EXPECT_EQ(test::valueOf(loadPhrases(login(), QStringLiteral("예약"))), QStringList());

    const Loaded<MemberLookup> member = lookupMember(login(), QStringLiteral("010-1234-5678"));
    // ASSERT rather than EXPECT, because the lines below dereference the result and need it to
    // have loaded.
    ASSERT_EQ(test::reasonOf(member), QString());
    EXPECT_TRUE(member->member);
    EXPECT_EQ(member->name, QStringLiteral("김민지"));
    EXPECT_EQ(member->memo, QStringLiteral("창가 자리 선호"));
    // A number that belongs to no member is still a successful load, with member false and empty
    // texts.
    const Loaded<MemberLookup> guest = lookupMember(login(), QStringLiteral("010-9999-0000"));
    ASSERT_EQ(test::reasonOf(guest), QString());
    EXPECT_FALSE(guest->member);
    EXPECT_EQ(guest->name, QString());
    EXPECT_EQ(guest->memo, QString());

    const int waitNumber = addParty();
    const Loaded<QString> answer = loadEntryDetailAnswer(login(), waitNumber);
    ASSERT_EQ(test::reasonOf(answer), QString());
    EXPECT_EQ(readEntryDetail(*answer).names, QStringLiteral("이서준"));
    const Loaded<EntryPrefill> prefill = loadEntry(login(), waitNumber);
    ASSERT_EQ(test::reasonOf(prefill), QString());
    EXPECT_EQ(prefill->phone, QStringLiteral("010-2222-3333"));
    EXPECT_EQ(prefill->personCounts, kPersonCount);
    EXPECT_TRUE(prefill->sitTogether);
    EXPECT_TRUE(prefill->orderRead);
    // Looks for the message without a procedure name, so neither the empty phrase list nor the
    // guest above may have logged a failure either.
    EXPECT_FALSE(readLog().contains(u"불러오지 못했습니다."));
}

// The service answers an unknown wait number with nothing, and an entry the edit window could
// save over only with its party size.
TEST_F(EntryLoadsTest, AnEntryThatIsNotThereOrHoldsNoPartySizeGivesItsReason)
{
    EXPECT_EQ(test::reasonOf(loadEntryDetailAnswer(login(), 987654)), QStringLiteral("빈 응답"));
    EXPECT_EQ(test::reasonOf(loadEntry(login(), 987654)), QStringLiteral("빈 응답"));
    // Both loads log under the same procedure name, so one failure each makes two lines.
    EXPECT_EQ(notLoadedLines("Load_웨이팅데이터", QStringLiteral("빈 응답")), 2);

    // This handler ignores the request, so the wait number 1 below needs no party. Its answer has
    // a name and a phone but no party size: the raw load accepts it, the prefill does not.
    m_service->on(kEntry, [](const shop::Request&) { return std::string("names[이서준]names phone[010-2222-3333]phone"); });
    EXPECT_EQ(test::reasonOf(loadEntryDetailAnswer(login(), 1)), QString());
    EXPECT_EQ(test::reasonOf(loadEntry(login(), 1)), QStringLiteral("자료 없음"));
    EXPECT_TRUE(readLog().contains(QStringLiteral("Load_웨이팅데이터() ... 인원을 불러오지 못했습니다. (자료 없음)")));
}

TEST_F(EntryLoadsTest, ALoadThatDidNotComeBackGivesItsReasonAndLogsItOnce)
{
    // With a real entry in place, a failure of the two entry loads below comes from the fault and
    // not from an unknown number.
    const int waitNumber = addParty();
    const struct
    {
        const char* procedure;
        const char* path;
        // Performs one load per call and returns its reason; the log check below relies on it
        // being called once per fault.
        std::function<QString()> reason;
    } loads[] = {
        {"Load_상용구", kPhrases, [this] { return test::reasonOf(loadPhrases(login(), QStringLiteral("웨이팅"))); }},
        {"Load_검색", kLookup, [this] { return test::reasonOf(lookupMember(login(), QStringLiteral("010-1234-5678"))); }},
        {"Load_웨이팅데이터", kEntry, [this, waitNumber] { return test::reasonOf(loadEntryDetailAnswer(login(), waitNumber)); }},
        {"Load_웨이팅데이터", kEntry, [this, waitNumber] { return test::reasonOf(loadEntry(login(), waitNumber)); }},
    };
    for (const auto& load : loads) {
        for (const FaultReason& fault : kFaultReasons) {
            SCOPED_TRACE(std::string(load.procedure) + " " + fault.name);
            // The empty answer of a phrase list is the list of a category without phrases.
            const bool emptyList = fault.fault == shop::Fault::EmptyBody && std::string(load.path) == kPhrases;
            const QString expected = emptyList ? QString() : QString::fromUtf8(fault.reason);
            m_service->setFault(load.path, fault.fault);
            // Earlier rounds leave their lines in the log. For the phrase list, errorPage has
            // already logged HTTP 500 once when errorPageHoldingTheAnswer starts, so the second
            // round must go from 1 to 2.
            const qsizetype before = notLoadedLines(load.procedure, expected);
            EXPECT_EQ(load.reason(), expected);
            EXPECT_EQ(notLoadedLines(load.procedure, expected), before + (emptyList ? 0 : 1));
            m_service->clearFaults();
        }
    }
}
