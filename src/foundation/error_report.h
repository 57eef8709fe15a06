#pragma once

#include <QString>

#include <exception>

namespace tn {

// The standard error report of every procedure:
// "e)" + module + "->" + procedure + "[Erl:=" + line + ", Eno:=" + number + "]" + CR LF + "   " + description
QString errorReport(const QString& module, const QString& procedure, int line, int number,
                    const QString& description);

// Builds the report and writes it to the log channel (the main log by default).
void logError(const QString& module, const QString& procedure, int line, int number,
              const QString& description, const QString& channel = {});

// The report of a caught exception: its what() as description.
void logException(const QString& module, const QString& procedure, int line, const std::exception& error,
                  const QString& channel = {});

} // namespace tn
