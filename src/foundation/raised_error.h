#pragma once

#include <QString>

namespace tn {

// An error of one of the small classes that report by number, source and description (the
// picture writer, the shared memory map). Returned to the caller, which handles it its own way.
struct RaisedError
{
    quint32 number = 0;
    QString source;
    QString description;

    bool operator==(const RaisedError&) const = default;
};

// The standard description of error 5.
inline const QString kInvalidProcedureCall = QStringLiteral("Invalid procedure call or argument");

} // namespace tn
