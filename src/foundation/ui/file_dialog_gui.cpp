#include "foundation/ui/file_dialog_gui.h"

#include <QFileDialog>

#include <optional>

namespace tn {

namespace {
std::optional<QString>& nextName()
{
    static std::optional<QString> name;
    return name;
}

std::optional<QString> takeNext()
{
    std::optional<QString> name = nextName();
    nextName().reset();
    return name;
}
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (auto name = takeNext())
        return *name;
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (auto name = takeNext())
        return *name;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

void FileDialog::setNextFileNameForTest(const QString& name)
{
    nextName() = name;
}

} // namespace tn
