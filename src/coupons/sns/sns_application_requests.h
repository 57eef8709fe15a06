#pragma once

#include "foundation/service/service_answer.h"
#include "coupons/sns/sns_records.h"
#include "foundation/service/loaded.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tn::coupons {

// The requests of the SNS application page, each logged and sent the usual way.

// The applications of a filter word of the kind chooser ("/Admin/snsorderLoad.php"): the cells
// of each one's grid row. The words are fixed texts whose raw form the service has always
// received, the "+" of "대기+처리중" included.
Loaded<QList<QStringList>> loadApplicationRows(const LoginValues& login, const QString& filter);

// One application ("/Admin/snsstateLoad.php"); the reason when the answer did not come back with
// the application's state.
Loaded<ApplicationRecord> loadApplication(const LoginValues& login, const QString& number);

// A state change of an application by its kind ("처리", "거절" or the two letters of a
// completion title); done only for a change the service confirmed.
WriteOutcome postApplicationState(const LoginValues& login, const QString& snsnum, const QString& mnum, const QString& comment, const QString& points,
                          const QString& kind);

} // namespace tn::coupons
