#pragma once

#include <QJsonObject>
#include <QString>

namespace tn::test {

// The workbook as python3-openpyxl reads it: {"sheets": [...], "rows": [[cell, ...], ...]}, a
// number cell as a JSON number and a text cell as a string. A file it cannot read fails the
// test and gives {}.
QJsonObject readWorkbook(const QString& path);

} // namespace tn::test
