#pragma once

#include "foundation/service/loaded.h"
#include "foundation/service/service_answer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tn {

struct LoginValues;

// The shop's canned phrases (상용구) of one category, on the wire as PhraseListText:
// "<text>" phrase "</text>" per phrase, nothing between them; an empty list is "".

// The phrases of an answer's UTF-8 in one forward pass: phrase i is the text after the i-th "<text>"
// up to the next "</text>", or up to the next "<text>" (or the end) when that comes first.
// Text outside the frames is ignored; phrases keep their blanks and tokens as received.
QStringList readPhraseList(QByteArrayView answer);
QString phraseListText(const QStringList& phrases);

// Load_상용구: the category's list, when it came back: an answer that loaded (ServiceAnswer)
// holding "<text>", or the empty 200 answer that is the list of a category without phrases.
// The reason otherwise: an error page, a refusal, a server error text or no answer says nothing
// about the category.
Loaded<QStringList> loadPhrases(const LoginValues& login, const QString& category);

// Save_상용구: the whole list as the category's. Saved on a 200 answer that is not empty; the
// service names no word for a success, so an empty answer or a refusal is a failure, and a 5xx or
// no answer after sending leaves it unknown.
WriteOutcome savePhrases(const LoginValues& login, const QString& category, const QStringList& phrases);

// A phrase holding "<text>" or "</text>" would fall apart when the list is read again.
bool phraseHoldsListTags(const QString& phrase);

} // namespace tn
