#pragma once

#include <QJsonObject>
#include <QStringList>

namespace tn::test {

// A small shop for the history rebuild: a full member, a full member without a phone, an
// associate, and eight waiting entries of every kind (see historySeedRows for what they give).
QJsonObject historySeed();

// The rows "tnHallOrder.db" holds after a rebuild of historySeed(), in answer order, as
// NUM|방문일|cPhoneT|cNum|cNameT|cLevelT|cSexT|cAgeT|cBirthdayT|cMemoT|cKindT|최초방문일|총방문수
// with "-" for an empty (null) column.
QStringList historySeedRows();

// The rows of the table 웨이팅 of the history database in that form ({} when it cannot be read).
QStringList storedHistoryRows();

} // namespace tn::test
