/*
 * Builds the one-format error text and hands it to the log. The calls form a chain: logException
 * passes the exception's text to logError, which has errorReport build the report and sends it to
 * the given channel.
 */
#include "foundation/error_report.h"

#include "foundation/log.h"

namespace tn {

QString errorReport(const QString& module, const QString& procedure, int line, int number,
                    const QString& description)
{
    return QStringLiteral("e)") + module + QStringLiteral("->") + procedure + QStringLiteral("[Erl:=")
        + QString::number(line) + QStringLiteral(", Eno:=") + QString::number(number) + QStringLiteral("]\r\n   ")
        + description;
}

void logError(const QString& module, const QString& procedure, int line, int number,
              const QString& description, const QString& channel)
{
    MsgLog(errorReport(module, procedure, line, number, description), channel);
}

void logException(const QString& module, const QString& procedure, int line, const std::exception& error,
                  const QString& channel)
{
    // A standard exception carries no error number, so the report shows Eno 0. Its text is read as
    // UTF-8.
    logError(module, procedure, line, 0, QString::fromUtf8(error.what()), channel);
}

} // namespace tn
