#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace tn {

// The short texts the waiting board shows for the fields of a waiting party. Each works on one
// field alone; the registration text also looks at today's date. They read views into the
// list answer, so that a long list makes no string for a field it only looks at.

// "완료" is shown as "입장완료", "완료2" as "계산완료", every other word as received.
QString entryStateText(QStringView stateWord);
// A 13-character phone ("010-5678-9999") shows its last 9 characters: the part of phone shown.
QStringView entryPhoneText(QStringView phone);
QStringView entryPhoneText(QString&& phone) = delete;
// "X" (not to be split) when the decoded seating value is "Y" (the party must sit together), "O" otherwise.
QString entrySeparateSeatMark(QStringView decodedTable);
// The decoded pre-order as "▣name xcount" lines, each option group as "◁title:option" lines.
QString entryMenuText(QStringView decodedMenu);
// The party size by its person-count mode; "" for a mode the board does not know.
QString entryPartySizeText(QStringView personCount);
// The time alone for today's parties, "yy-MM-dd" CR LF "HH:mm:ss" for other days.
QString entryRegistrationText(QStringView regdate, const QDate& today);
// The same appended to shown (a QString, or the PackedTexts a list writes its rows' texts
// into), with today already written "yyyy-MM-dd": a list formats it once for all its rows.
template <typename Text>
void appendRegistrationText(Text& shown, QStringView regdate, QStringView todayText);
// 웹주문 "웹", 현장주문 "현장", 수기등록 "수기", anything else its first two characters.
QString entryChannelText(QStringView waitname);

} // namespace tn
