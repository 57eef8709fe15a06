#include "waiting_board/waiting_entry_record.h"

#include "foundation/service/server_answer.h"

namespace tn {

WaitingEntryView WaitingEntryView::fromTokens(const RecordTokens& tokens)
{
    WaitingEntryView entry;
    entry.num = tokens.value(u"num");
    entry.waitnums = tokens.value(u"waitnums");
    entry.YN = tokens.value(u"YN");
    entry.phone = tokens.value(u"phone");
    entry.Table = tokens.value(u"Table");
    entry.personcount = tokens.value(u"personcount");
    entry.timeeffect = tokens.value(u"timeeffect");
    entry.checkcount = tokens.value(u"checkcount");
    entry.menu = tokens.value(u"menu");
    entry.regdate = tokens.value(u"regdate");
    entry.SelectTables = tokens.value(u"SelectTables");
    entry.waitname = tokens.value(u"waitname");
    return entry;
}

qsizetype smallestWaitingRecordSize()
{
    static const qsizetype size = [] {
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
    return WaitingEntry {view.num.toString(),         view.waitnums.toString(),  view.YN.toString(),
                         view.phone.toString(),       view.Table.toString(),     view.personcount.toString(),
                         view.timeeffect.toString(),  view.checkcount.toString(), view.menu.toString(),
                         view.regdate.toString(),     view.SelectTables.toString(), view.waitname.toString()};
}

} // namespace tn
