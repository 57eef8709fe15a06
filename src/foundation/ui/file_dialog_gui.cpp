#include "foundation/ui/file_dialog_gui.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>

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

QString runChooser(QFileDialog::AcceptMode mode, QWidget* parent, const QString& caption, const QString& dir,
                   const QString& filter)
{
    QFileDialog chooser(parent, caption, dir, filter);
    chooser.setAcceptMode(mode);
    chooser.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own chooser leaves room for a short English date only: the Korean dates of the list
    // are widened to their whole length once a folder is read.
    auto* list = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = chooser.findChild<QFileSystemModel*>();
    if (list && files) {
        QObject::connect(files, &QFileSystemModel::directoryLoaded, list, [list] { list->resizeColumnToContents(3); });
    }
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.selectedFiles().value(0);
}
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (auto name = takeNext())
        return *name;
    return runChooser(QFileDialog::AcceptOpen, parent, caption, dir, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (auto name = takeNext())
        return *name;
    return runChooser(QFileDialog::AcceptSave, parent, caption, dir, filter);
}

void FileDialog::setNextFileNameForTest(const QString& name)
{
    nextName() = name;
}

} // namespace tn
