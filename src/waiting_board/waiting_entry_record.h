#pragma once

#include <QString>
#include <QStringView>

namespace tn {

template <typename View>
class BasicRecordTokens;
using RecordTokens = BasicRecordTokens<QStringView>;

// The fields of one waiting party as views into its record (Table and menu still escaped): a
// long list is read without a string per field. A token missing from the record gives "".
struct WaitingEntryView
{
    QStringView num;          // the service's key of the entry
    QStringView waitnums;     // the party's waiting number
    QStringView YN;           // the state word: 접수, 안내, 호출, 완료, 완료2, 취소, noshow
    QStringView phone;
    QStringView Table;        // "Y": the party must sit together (escaped)
    QStringView personcount;  // the party size as the person-count XML
    QStringView timeeffect;   // the waiting time as the service words it
    QStringView checkcount;   // the guest's visit count
    QStringView menu;         // the pre-order as order XML (escaped)
    QStringView regdate;      // "yyyy-MM-dd HH:mm:ss"
    QStringView SelectTables; // the seat given to the party
    QStringView waitname;     // the channel: 웹주문, 현장주문, 수기등록, ...

    // The views point into the record the tokens index.
    static WaitingEntryView fromTokens(const RecordTokens& tokens);
};

// The least room one record of the list takes as the service writes it: "<menuvlrs>" and
// "</menuvlrs>" around the tokens of the fields above, every value empty ("num[]num" ...).
qsizetype smallestWaitingRecordSize();

// The same fields as texts of their own; a field never carries the previous party's value.
struct WaitingEntry
{
    QString num;
    QString waitnums;
    QString YN;
    QString phone;
    QString Table;
    QString personcount;
    QString timeeffect;
    QString checkcount;
    QString menu;
    QString regdate;
    QString SelectTables;
    QString waitname;

    static WaitingEntry fromRecord(QStringView record);
};

} // namespace tn
