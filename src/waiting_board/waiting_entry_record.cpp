/*
 * Reads one waiting record into named fields, either as views of its UTF-16 or UTF-8 text or as
 * strings of their own. One template serves both encodings, with FieldName supplying each token
 * name in the matching form. WaitingEntry::fromRecord goes through the same views and then copies
 * them, so token names are looked up in one place.
 */
#include "waiting_board/waiting_entry_record.h"

#include "foundation/service/server_answer.h"

#include <type_traits>

namespace tn {

namespace {
// A field's name as the tokens of View are searched for.
struct FieldName
{
    // Both spellings must name the same token, or the two encodings would read different fields.
    const char16_t* text;
    const char* utf8;

    template <typename View>
    View as() const
    {
        if constexpr (std::is_same_v<View, QStringView>)
            return QStringView(text);
        else
            return QByteArrayView(utf8);
    }
};
} // namespace

template <typename View>
BasicWaitingEntryView<View> BasicWaitingEntryView<View>::fromTokens(const BasicRecordTokens<View>& tokens)
{
    const auto value = [&tokens](FieldName name) { return tokens.value(name.as<View>()); };
    BasicWaitingEntryView entry;
    entry.num = value({u"num", "num"});
    entry.waitnums = value({u"waitnums", "waitnums"});
    entry.YN = value({u"YN", "YN"});
    entry.phone = value({u"phone", "phone"});
    entry.Table = value({u"Table", "Table"});
    entry.personcount = value({u"personcount", "personcount"});
    entry.timeeffect = value({u"timeeffect", "timeeffect"});
    entry.checkcount = value({u"checkcount", "checkcount"});
    entry.menu = value({u"menu", "menu"});
    entry.regdate = value({u"regdate", "regdate"});
    entry.SelectTables = value({u"SelectTables", "SelectTables"});
    entry.waitname = value({u"waitname", "waitname"});
    return entry;
}

// The template's body is in this source file, so another view type needs its own line here to
// link.
template struct BasicWaitingEntryView<QStringView>;
template struct BasicWaitingEntryView<QByteArrayView>;

qsizetype smallestWaitingRecordSize()
{
    static const qsizetype size = [] {
        // The wrapper counts 21 without the terminating null; "num[]num" adds 2 * 3 + 2 = 8, and
        // all twelve names bring the total to 215.
        qsizetype total = qsizetype(std::size(u"<menuvlrs></menuvlrs>")) - 1;
        for (const char16_t* name : {u"num", u"waitnums", u"YN", u"phone", u"Table", u"personcount", u"timeeffect",
                                     u"checkcount", u"menu", u"regdate", u"SelectTables", u"waitname"})
            total += 2 * QStringView(name).size() + 2; // name "[" "]" name
        return total;
    }();
    return size;
}

WaitingEntry WaitingEntry::fromRecord(QStringView record)
{
    const RecordTokens tokens(record);
    const WaitingEntryView view = WaitingEntryView::fromTokens(tokens);
    // Values are matched to members by position and all are QString, so a changed order would
    // still compile but mix up fields.
    return WaitingEntry {view.num.toString(),         view.waitnums.toString(),  view.YN.toString(),
                         view.phone.toString(),       view.Table.toString(),     view.personcount.toString(),
                         view.timeeffect.toString(),  view.checkcount.toString(), view.menu.toString(),
                         view.regdate.toString(),     view.SelectTables.toString(), view.waitname.toString()};
}

} // namespace tn
