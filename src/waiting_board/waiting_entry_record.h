#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tn {

template <typename View>
class BasicRecordTokens;

// The fields of one waiting party as views into its record (Table and menu still escaped), in
// its text or in its UTF-8 as it came (Utf8WaitingEntryView): a long list is read without a
// string per field. A token missing from the record gives "".
template <typename View>
struct BasicWaitingEntryView
{
    View num;          // the service's key of the entry
    View waitnums;     // the party's waiting number
    View YN;           // the state word: 접수, 안내, 호출, 완료, 완료2, 취소, noshow
    View phone;
    View Table;        // "Y": the party must sit together (escaped)
    View personcount;  // the party size as the person-count XML
    View timeeffect;   // the waiting time as the service words it
    View checkcount;   // the guest's visit count
    View menu;         // the pre-order as order XML (escaped)
    View regdate;      // "yyyy-MM-dd HH:mm:ss"
    View SelectTables; // the seat given to the party
    View waitname;     // the channel: 웹주문, 현장주문, 수기등록, ...

    // The views point into the record the tokens index.
    static BasicWaitingEntryView fromTokens(const BasicRecordTokens<View>& tokens);
};
using WaitingEntryView = BasicWaitingEntryView<QStringView>;
using Utf8WaitingEntryView = BasicWaitingEntryView<QByteArrayView>;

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
