#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/loaded.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace tn::coupons {

// The cells of one record of a list answer (its UTF-8 as it came), as its grid row shows them
// from column 1 on.
using RowCells = std::function<QStringList(QByteArrayView record)>;

// The rows of a list answer's UTF-8: one for each record between openTag and closeTag, in their
// order.
QList<QStringList> readListRows(QByteArrayView answer, QStringView openTag, QStringView closeTag, const RowCells& cells);

// Posts a list request the usual way. The rows of its answer when it came back
// (ServiceAnswer::listLoaded(), its records marked by openTag); an answer without records is an
// empty list. The reason, logged under procedure, when it did not.
Loaded<QList<QStringList>> loadListRows(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                                        QStringView openTag, QStringView closeTag, const RowCells& cells);

} // namespace tn::coupons
