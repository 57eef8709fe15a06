/*
 * Has a Python child process load the workbook and print its sheet names and the active sheet's
 * rows as JSON, which is then parsed from its standard output. Only the active sheet's cells are
 * read, whatever the number of sheets.
 */
#include "testsupport/data/workbook_reader.h"

#include "testsupport/process/child_program.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tn::test {

QJsonObject readWorkbook(const QString& path)
{
    // The Debian package python3-openpyxl serves the system's interpreter.
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    TiedProcess python;
    // The path follows the script as an argument of its own, so it arrives as sys.argv[1] and
    // needs no quoting.
    python.start(interpreter,
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys, openpyxl\n"
                                 "book = openpyxl.load_workbook(sys.argv[1])\n"
                                 "rows = [list(r) for r in book.active.iter_rows(values_only=True)]\n"
                                 "print(json.dumps({'sheets': book.sheetnames, 'rows': rows}))\n"),
                  path});
    // Also taken when Python cannot be started or runs over 30 seconds.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3-openpyxl could not read " << path.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace tn::test
