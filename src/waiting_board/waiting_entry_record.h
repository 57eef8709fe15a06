#pragma once

#include <QString>
#include <QStringView>

namespace tn {

// One waiting party of the list answer, its fields as received (Table and menu still escaped).
// A token missing from the record gives "": a field never carries the previous party's value.
struct WaitingEntry
{
    QString num;          // the service's key of the entry
    QString waitnums;     // the party's waiting number
    QString YN;           // the state word: 접수, 안내, 호출, 완료, 완료2, 취소, noshow
    QString phone;
    QString Table;        // "Y": the party must sit together (escaped)
    QString personcount;  // the party size as the person-count XML
    QString timeeffect;   // the waiting time as the service words it
    QString checkcount;   // the guest's visit count
    QString menu;         // the pre-order as order XML (escaped)
    QString regdate;      // "yyyy-MM-dd HH:mm:ss"
    QString SelectTables; // the seat given to the party
    QString waitname;     // the channel: 웹주문, 현장주문, 수기등록, ...

    static WaitingEntry fromRecord(QStringView record);
};

} // namespace tn
