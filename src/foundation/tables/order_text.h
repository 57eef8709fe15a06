#pragma once

#include <QString>

namespace tn {

// A guest's pre-order in its two forms.
//
// OrderText (in memory, built on the menu pad and kept by the entry window that opened it): order lines joined by "◈◈◈", the parts of a
// line by "◈◈", the fields of a part by "◈". The main part is name, "1", count, unit price,
// line total; each further part is an option group: title, then name and price of each option.
//
// OrderXml (on the wire, the value of "&menu=" and inside a waiting entry's answer): one
// "<menuliner>" block per line, every tag line ended by CR LF.

// The OrderXml of an (already escaped) OrderText; "" for an empty text or a malformed one
// (a main part with fewer than five fields, an option without a price), which is logged.
QString XML_Order(const QString& orderText);

// The OrderText of every "<menuliner>" block of an answer, each block unescaped; the unit
// price is recomputed from line total and count. "" when there is no block or one is
// malformed (a missing name, count or total, a count of 0 or not a number, a group without
// a title, fewer prices than options), which is logged.
QString TOKEN_Order(const QString& answer);

// A price as "#,##0" (2500 gives "2,500"); a text that is no number stays as it is.
QString formatPriceText(const QString& price);

} // namespace tn
