// The shop's member lists for the visit statistics, and a generated past of the shop (seed
// section "history") so that the local history has months of visits to rebuild from:
//   "history": { "members": 60, "associateShare": 0.25, "entries": 1500, "days": 120, "randomSeed": 14 }
// The generated entries join the waiting list before the seeded ones, so every list answer, the
// whole history of "select=all" included, holds them beside the parties registered at the counter.
#include "shop_service/account.h"
#include "shop_service/members.h"
#include "shop_service/waiting.h"

#include <QDateTime>
#include <QJsonObject>

#include <random>

namespace shop {

namespace {

// The pools that the generated names, levels and channels are drawn from. Their sizes set the
// range of each draw, so adding an entry changes what a given randomSeed produces.
const char* const kSurnames[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
const char* const kGiven[] = {"민준", "서연", "도윤", "하은", "지호", "수아", "예준", "지유", "시우", "서윤",
                              "주원", "하린", "건우", "지안", "현우", "채원"};
const char* const kLevels[] = {"일반", "실버", "골드", "VIP"};
const char* const kChannels[] = {"현장주문", "웹주문", "수기등록", "앱접수"};

// The size N is deduced from the array, so a pool can grow without a change here. The distribution
// includes its upper end, hence N - 1.
template <size_t N>
QString pick(const char* const (&pool)[N], std::mt19937& rng)
{
    return QString::fromUtf8(pool[std::uniform_int_distribution<size_t>(0, N - 1)(rng)]);
}

QString randomName(std::mt19937& rng)
{
    return pick(kSurnames, rng) + pick(kGiven, rng);
}

// Distinct phone numbers for distinct i (7919 is prime to 10^8), "010-xxxx-xxxx".
QString generatedPhone(long long i, long long offset)
{
    // For i = 1 and offset 12345678, n is 12353597 and the phone "010-1235-3597". Both halves are
    // padded with zeros to four digits, so every number has the same length.
    const long long n = (i * 7919 + offset) % 100000000;
    return QStringLiteral("010-%1-%2").arg(n / 10000, 4, 10, QLatin1Char('0')).arg(n % 10000, 4, 10, QLatin1Char('0'));
}

// Appends the generated members behind those already present. All draws come from the one
// generator that addPastEntries goes on using, so an added, removed or moved draw changes
// everything generated after it. The number stays unset, and memberRecord then numbers by
// position.
void addMembers(MemberState& members, const QJsonObject& history, std::mt19937& rng)
{
    // A missing count gives 0, so no members are made; the past entries can still be generated
    // without them.
    const int count = history.value(QStringLiteral("members")).toInt(0);
    const double associateShare = history.value(QStringLiteral("associateShare")).toDouble(0.25);
    std::uniform_real_distribution<double> share(0, 1);
    for (int i = 0; i < count; ++i) {
        MemberRecord member;
        member.phone = generatedPhone(i, 12345678);
        // The draw lies between 0 and 1, so 0.25 makes about one member in four an associate.
        member.associate = share(rng) < associateShare;
        // Associates are registered at the counter by phone alone.
        member.name = member.associate ? QString() : randomName(rng);
        member.level = member.associate ? QString() : pick(kLevels, rng);
        member.sex = share(rng) < 0.5 ? QStringLiteral("남") : QStringLiteral("여");
        const int age = std::uniform_int_distribution<int>(20, 69)(rng);
        member.age = QString::number(age);
        // The year is counted back from the fixed 2026, so age 20 gives 2006 whatever today's date
        // is. Days stop at 28 because every month has that many.
        member.birthday = QDate(2026 - age, std::uniform_int_distribution<int>(1, 12)(rng), std::uniform_int_distribution<int>(1, 28)(rng))
                              .toString(QStringLiteral("yyyy-MM-dd"));
        member.memo = share(rng) < 0.1 ? QStringLiteral("단골") : QString();
        members.members.push_back(member);
    }
}

// Builds the visits of the days before today, oldest first, then puts them in front of the parties
// already in the list and moves the numbers of those up.
void addPastEntries(WaitingState& waiting, const MemberState& members, const QJsonObject& history, std::mt19937& rng)
{
    const long long entries = history.value(QStringLiteral("entries")).toInteger(0);
    // At least one day, because the split below divides by it.
    const int days = std::max(1, history.value(QStringLiteral("days")).toInt(90));
    if (entries <= 0)
        return;
    // The pool of phones for guests who aren't members. With 1500 entries it holds 375, so phones
    // come back and the history shows repeated visits; small histories still get 20.
    const long long guests = std::max<long long>(20, entries / 4);
    std::uniform_real_distribution<double> share(0, 1);
    const QDate today = QDate::currentDate();
    std::vector<WaitingParty> past;
    past.reserve(size_t(entries));
    long long dayStart = 0;
    for (int d = 0; d < days; ++d) {
        // Computed from the running total, so rounding never loses an entry: 1500 over 120 days
        // end at 12, 25, 37 and so on, which gives days of 12 and 13, and the last day ends
        // exactly at 1500.
        const long long dayEnd = entries * (d + 1) / days;
        const long long inDay = dayEnd - dayStart;
        // The first day lies the full number of days back and the last is yesterday, so today
        // holds no generated visit.
        const QDate day = today.addDays(d - days);
        for (long long k = 0; k < inDay; ++k) {
            WaitingParty party;
            // The number runs on through the whole past, while the waiting number starts again at
            // 1 each day.
            party.num = dayStart + k + 1;
            party.waitNumber = int(k + 1);
            const double kind = share(rng);
            const double state = share(rng);
            // The limits add up: 72 percent, then 10, 10 and the remaining 8. None of the results
            // is "접수", "안내" or "호출", so the generated past doesn't raise those counts on the
            // board.
            party.state = state < 0.72 ? QStringLiteral("완료")
                : state < 0.82         ? QStringLiteral("완료2")
                : state < 0.92         ? QStringLiteral("취소")
                                       : QStringLiteral("noshow");
            // About 55 percent of the visits belong to members and 40 percent to other guests; the
            // rest keep no phone and no name. Without members, the first share falls to the guests
            // as well.
            if (kind < 0.55 && !members.members.empty()) {
                const MemberRecord& member
                    = members.members[std::uniform_int_distribution<size_t>(0, members.members.size() - 1)(rng)];
                party.phone = member.phone;
                party.name = member.name;
            } else if (kind < 0.95) {
                party.phone = generatedPhone(std::uniform_int_distribution<long long>(0, guests - 1)(rng), 87654321);
                party.name = share(rng) < 0.5 ? randomName(rng) : QString();
            }
            // Starts with the tag that the entry handlers require of a person count.
            party.personCount = QStringLiteral("<persontype>0</persontype><totalcount>%1</totalcount>")
                                    .arg(std::uniform_int_distribution<int>(1, 6)(rng));
            // Spreads the day's visits evenly over 600 minutes from 11:00. With 12 visits the last
            // has k = 11, which gives 660 + 550 = 1210, or 20:10. As k stays below inDay, the time
            // stays before 21:00.
            const int minutes = 11 * 60 + int(k * 600 / std::max<long long>(1, inDay));
            party.registered = QDateTime(day, QTime(minutes / 60, minutes % 60, int(k % 60)));
            party.channel = pick(kChannels, rng);
            past.push_back(std::move(party));
        }
        dayStart = dayEnd;
    }
    // The past comes first and keeps the lower numbers, as on the service.
    const long long shift = qsizetype(past.size());
    // After 1500 past entries, seeded party 1 becomes 1501. The next free number moves by the same
    // amount, so later parties can't repeat a number. This has to happen before the parties are
    // moved out below.
    for (WaitingParty& party : waiting.parties)
        party.num += shift;
    waiting.nextNum += shift;
    past.insert(past.end(), std::make_move_iterator(waiting.parties.begin()), std::make_move_iterator(waiting.parties.end()));
    waiting.parties = std::move(past);
}

// One member record of the member lists; associates carry their birthday as "birthday".
std::string memberRecord(const MemberRecord& member, size_t position)
{
    std::string out = "<menuvlrs>";
    // The position is the one in the full member list, not in the answer, so a member without a
    // number shows the same one in both lists.
    out += token("num", member.num.isEmpty() ? QString::number(position + 1) : member.num);
    out += token("name", member.name);
    out += token("level", member.level);
    out += token("phone", member.phone);
    out += token("sex", member.sex);
    out += token("age", member.age);
    out += token(member.associate ? "birthday" : "birthdays", member.birthday);
    out += token("memo", member.memo);
    out += "</menuvlrs>";
    return out;
}

QString digits(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('-'));
    return out;
}

} // namespace

void registerHistoryEndpoints(ShopService& service)
{
    // Runs once, during registration. A seed without a "history" section leaves both states as
    // they are.
    service.withLock([](ShopService& s) {
        const QJsonObject history = s.seed().value(QStringLiteral("history")).toObject();
        if (history.isEmpty())
            return;
        std::mt19937 rng(uint32_t(history.value(QStringLiteral("randomSeed")).toInt(14)));
        MemberState& members = s.state<MemberState>();
        // Members come first, because the past entries pick their visitors from them.
        addMembers(members, history, rng);
        addPastEntries(s.state<WaitingState>(), members, history, rng);
    });

    // Every full member ("SettingText2" = "전체회원 분석" without a sign-up period).
    service.on("/vbPHP/MemberAnalyzeLoading1.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const std::vector<MemberRecord>& members = service.state<MemberState>().members;
        std::string out;
        for (size_t i = 0; i < members.size(); ++i) {
            if (!members[i].associate)
                out += memberRecord(members[i], i);
        }
        return out;
    });

    // "textz" = "임시": every associate member; any other text: the members whose phone or name
    // holds it.
    service.on("/program/SearchMember1.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const QString text = request.field(QStringLiteral("textz"));
        const bool associates = text == QStringLiteral("임시");
        const std::vector<MemberRecord>& members = service.state<MemberState>().members;
        std::string out;
        for (size_t i = 0; i < members.size(); ++i) {
            const MemberRecord& member = members[i];
            // "010-12" is searched as "01012", so hyphens don't matter for phones; the name is
            // compared with the text as typed.
            const QString wanted = digits(text);
            // An empty search finds nobody. A text of hyphens alone leaves no digits, and the test
            // for that is needed because every phone contains the empty string.
            const bool match = associates ? member.associate
                                          : !text.isEmpty()
                    && ((!wanted.isEmpty() && digits(member.phone).contains(wanted)) || member.name.contains(text));
            if (match)
                out += memberRecord(member, i);
        }
        return out;
    });
}

} // namespace shop
