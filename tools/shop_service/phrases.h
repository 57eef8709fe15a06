#pragma once

#include "shop_service/shop_service.h"

#include <QStringList>

#include <map>

namespace shop {

// The shop's canned phrases, one list per category text ("웨이팅" for the waiting).
struct PhraseState
{
    std::map<QString, QStringList> lists;

    static PhraseState fromSeed(const QJsonObject& seed);
};

// The list as the service sends and receives it: "<text>" phrase "</text>" per phrase.
std::string phraseListText(const QStringList& phrases);
// Phrase i is the text after the i-th "<text>" up to the next "</text>", or up to the next
// "<text>" (or the end) when no "</text>" comes first.
QStringList readPhraseListText(const QString& text);

} // namespace shop
