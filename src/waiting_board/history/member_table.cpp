/*
 * Turns the shop's two member lists, full members and associates, into one table searched by
 * phone. Load_회원_전체 posts the two requests in turn and passes each raw record to MemberReader,
 * whose pipe makes a row of it, adds it to the table and, at the end, builds the index and calls
 * whenRead. The table leaves the reader only through finish(), which moves it out, so a reader
 * serves one load. Hyphens are taken out of phones as they are read, so a search must come without
 * them.
 */
#include "waiting_board/history/member_table.h"

#include "foundation/service/form_body.h"
#include "waiting_board/history/history_fetch.h"

namespace tn {

// An index outside 0 to 8 gives an empty string, which is static because a reference to it is
// returned.
const QString& MemberRow::column(int index) const
{
    static const QString none;
    switch (index) {
    case 0: return num;
    case 1: return name;
    case 2: return level;
    case 3: return phone;
    case 4: return sex;
    case 5: return age;
    case 6: return birthday;
    case 7: return memo;
    case 8: return kind;
    default: return none;
    }
}

bool MemberRow::isFullMember() const
{
    // The kind is compared as text, so the functions that make rows must write exactly this word.
    return kind == QStringLiteral("정회원");
}

MemberRow memberFromRecord(QStringView record, MemberKind kind)
{
    const bool full = kind == MemberKind::Full;
    // The brackets are found once for the eight tokens read.
    const RecordTokens tokens(record);
    MemberRow row;
    row.num = tokens.text(u"num");
    row.name = tokens.text(u"name");
    row.level = tokens.text(u"level");
    row.phone = tokens.text(u"phone").remove(QLatin1Char('-'));
    row.sex = tokens.text(u"sex");
    row.age = tokens.text(u"age");
    // The two lists name this tag differently: "birthdays" for a full member, "birthday" for an
    // associate.
    row.birthday = tokens.text(full ? u"birthdays" : u"birthday");
    row.memo = tokens.text(u"memo");
    row.kind = full ? QStringLiteral("정회원") : QStringLiteral("준회원");
    return row;
}

void MemberTable::add(MemberRow row)
{
    // Every kind other than the full one, even an empty one, counts into tempCount.
    if (row.isFullMember())
        ++fullCount;
    else
        ++tempCount;
    rows.append(std::move(row));
}

void MemberTable::buildIndex()
{
    // Each entry pairs a phone with its row number, so rows added or moved afterwards need a new
    // build. The sort is what lets find() search by halves.
    index.clear();
    index.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        index.append({rows.at(r).phone, r});
    QuickSort2Col(index);
}

int MemberTable::find(const QString& phone) const
{
    // Rows without a phone are in the index too; an empty phone could otherwise match one of them.
    if (phone.isEmpty())
        return -1;
    return BinarySearch(index, phone);
}

Loaded<int> Load_회원_전체(const LoginValues& login, MemberReader& reader, const std::atomic<bool>* cancel)
{
    const QString procedure = QStringLiteral("Load_회원_전체");
    FormBody full = FormBody::withCredentials(login.LoginID, login.LoginPW);
    full.add(QStringLiteral("SettingText1"), QStringLiteral("0"))
        .add(QStringLiteral("SettingText2"), QStringLiteral("전체회원 분석"))
        .add(QStringLiteral("RegT1"), QString())
        .add(QStringLiteral("RegT2"), QString());
    const Loaded<int> fullMembers =
        fetchRecords(login, QStringLiteral("Load_회원_전체(1)"), QStringLiteral("/vbPHP/MemberAnalyzeLoading1.php"), full,
                     [&](QByteArrayView record) { reader.add(record, MemberKind::Full); }, {}, cancel);
    if (cancel && cancel->load())
        return notLoaded(procedure, QStringLiteral("취소됨"), QStringLiteral("정회원 목록을 "));

    // Asked whatever the first request gave, as the log of a failed run then shows both.
    FormBody associates = FormBody::withCredentials(login.LoginID, login.LoginPW);
    associates.add(QStringLiteral("textz"), QStringLiteral("임시"));
    const Loaded<int> associateMembers =
        fetchRecords(login, QStringLiteral("Load_회원_전체(2)"), QStringLiteral("/program/SearchMember1.php"), associates,
                     [&](QByteArrayView record) { reader.add(record, MemberKind::Associate); }, {}, cancel);
    // When both lists failed, the reason of the full members is the one returned.
    if (!fullMembers)
        return notLoaded(procedure, fullMembers.error(), QStringLiteral("정회원 목록을 "));
    if (!associateMembers)
        return notLoaded(procedure, associateMembers.error(), QStringLiteral("준회원 목록을 "));
    // Counts records, not distinct phones: 300 full members and 120 associates give 420, from
    // which prepareHistory makes room for 840 phones.
    return *fullMembers + *associateMembers;
}

QString MemberReader::SharedValues::valueOf(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString::fromUtf8(bytes);
    // This key borrows the bytes for the lookup alone; the insert below makes a copy, since a kept
    // key must outlive the record.
    const auto kept = values.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
    if (kept != values.constEnd())
        return *kept;
    QString text = QString::fromUtf8(bytes);
    // Once kMostValues texts are kept, a new value is still decoded and returned but no longer
    // remembered, which bounds the memory.
    if (values.size() < kMostValues)
        values.insert(bytes.toByteArray(), text);
    return text;
}

namespace {
// The names of a member record's tokens, in the order MemberReader gives them to its tokens.
enum MemberToken : size_t
{
    // The numbers are positions in the name list the constructor gives to m_tokens: kBirthday is
    // 7, the eighth name there. A name inserted in only one of the two would shift the columns
    // after it.
    kNum,
    kName,
    kLevel,
    kPhone,
    kSex,
    kAge,
    kBirthdays,
    kBirthday,
    kMemo,
};

// The member of a record whose tokens were read from its UTF-8 bytes, as memberFromRecord reads
// the decoded record: each value decoded alone is that value of the decoded record, as the tags
// are ASCII and no decoding joins a byte of them to what is around. The columns of few values
// are taken from shared, in the order level, sex, age, birthday, memo.
template <typename Shared>
MemberRow memberFromTokens(const Utf8RecordTokens& tokens, MemberKind kind, Shared& shared)
{
    const bool full = kind == MemberKind::Full;
    const auto text = [&tokens](MemberToken token) {
        const std::optional<QByteArrayView> value = tokens.find(token);
        return value ? QString::fromUtf8(*value) : QString();
    };
    // The column here is a slot of shared, not an index of MemberRow::column: level is slot 0 but
    // column 2.
    const auto sharedText = [&tokens, &shared](MemberToken token, size_t column) {
        const std::optional<QByteArrayView> value = tokens.find(token);
        return value ? shared[column].valueOf(*value) : QString();
    };
    MemberRow row;
    row.num = text(kNum);
    row.name = text(kName);
    row.level = sharedText(kLevel, 0);
    row.phone = text(kPhone).remove(QLatin1Char('-'));
    row.sex = sharedText(kSex, 1);
    row.age = sharedText(kAge, 2);
    row.birthday = sharedText(full ? kBirthdays : kBirthday, 3);
    row.memo = sharedText(kMemo, 4);
    row.kind = full ? QStringLiteral("정회원") : QStringLiteral("준회원");
    return row;
}
} // namespace

MemberReader::MemberReader(std::function<void(const MemberTable& table)> whenRead)
    : m_tokens({"num", "name", "level", "phone", "sex", "age", "birthdays", "birthday", "memo"})
    , m_whenRead(std::move(whenRead))
    , m_pipe([this](QByteArrayView record,
                    int kind) {
                 // The one m_tokens is set anew for each record, so the row is built, with texts
                 // of its own, before the next reset.
                 m_tokens.reset(record);
                 m_table.add(memberFromTokens(m_tokens, MemberKind(kind), m_shared));
             },
             BatchQueue<RecordBatch>::kUnlimited,
             [this] {
                 // The index comes first because whenRead may use it, as HistoryMembers does.
                 m_table.buildIndex();
                 if (m_whenRead)
                     m_whenRead(m_table);
             })
{
}

void MemberReader::add(QByteArrayView record, MemberKind kind)
{
    m_pipe.add(record, int(kind));
}

void MemberReader::close()
{
    m_pipe.close();
}

Loaded<MemberTable> MemberReader::finish(bool stopped)
{
    // The pipe fills m_table, so it has to end before the table is moved out.
    m_pipe.finish(stopped);
    if (stopped)
        return std::unexpected(QStringLiteral("취소됨"));
    return std::move(m_table);
}

} // namespace tn
