#include "waiting_board/waiting_entry_record.h"

#include "foundation/service/server_answer.h"

namespace tn {

WaitingEntry WaitingEntry::fromRecord(QStringView record)
{
    WaitingEntry entry;
    entry.num = ServerToken(record, u"num");
    entry.waitnums = ServerToken(record, u"waitnums");
    entry.YN = ServerToken(record, u"YN");
    entry.phone = ServerToken(record, u"phone");
    entry.Table = ServerToken(record, u"Table");
    entry.personcount = ServerToken(record, u"personcount");
    entry.timeeffect = ServerToken(record, u"timeeffect");
    entry.checkcount = ServerToken(record, u"checkcount");
    entry.menu = ServerToken(record, u"menu");
    entry.regdate = ServerToken(record, u"regdate");
    entry.SelectTables = ServerToken(record, u"SelectTables");
    entry.waitname = ServerToken(record, u"waitname");
    return entry;
}

} // namespace tn
