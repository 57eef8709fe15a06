#include "foundation/ui/file_dialog_gui.h"

#include <QFileDialog>
#include <QDateTime>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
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

// The chooser's list with its dates as the program writes them ("2026-12-16 16:56"): Qt writes
// them in the computer's language and longer than the column it leaves for them.
class ChooserDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == 3 && role == Qt::DisplayRole) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return files->lastModified(mapToSource(index)).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QString runChooser(QFileDialog::AcceptMode mode, QWidget* parent, const QString& caption, const QString& dir,
                   const QString& filter)
{
    QFileDialog chooser(parent, caption, dir, filter);
    chooser.setAcceptMode(mode);
    chooser.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    auto* list = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = chooser.findChild<QFileSystemModel*>();
    if (list && files) {
        chooser.setProxyModel(new ChooserDates(&chooser));
        // The dates' column takes their whole width once a folder is read.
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
