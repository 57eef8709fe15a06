#pragma once

#include <QString>

class QWidget;

namespace tn {

// The file chooser of every window; a test sets the next answer instead of a person.
class FileDialog
{
public:
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir = {},
                                   const QString& filter = {});
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir = {},
                                   const QString& filter = {});

    // The next call returns this name ("" as if cancelled) without showing anything.
    static void setNextFileNameForTest(const QString& name);
};

} // namespace tn
