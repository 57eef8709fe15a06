#pragma once

#include "foundation/service/service_answer.h"
#include "coupons/sns/sns_records.h"
#include "foundation/service/loaded.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tn::coupons {

// The requests of the SNS event page, each logged and sent the usual way.

// The event list ("/vbPHP/SNSLoad.php"): the cells of each event's grid row.
Loaded<QList<QStringList>> loadSnsEventRows(const LoginValues& login);

// One event ("/program/SNSLoading.php"). The reason for an answer without the event's name (an
// empty answer, an error page): that is no event, and saving it would blank the stored one.
Loaded<SnsEventRecord> loadSnsEvent(const LoginValues& login, const QString& number);

// Registers a new event (no number) or modifies the event of that number; done only for a
// write the service confirmed.
WriteOutcome postSnsEvent(const LoginValues& login, const SnsEventWrite& event, const std::optional<QString>& number = {});

} // namespace tn::coupons
