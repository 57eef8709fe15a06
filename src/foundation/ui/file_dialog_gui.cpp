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
// them in the computer's language and longer than the column it leaves for them; a folder's
// type in Korean.
class ChooserDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && index.column() == 3 && role == Qt::DisplayRole)
            return files->lastModified(mapToSource(index)).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        // Qt's translation names a file's type in Korean ("PNG 그림") but leaves a folder's English.
        if (files && index.column() == 2 && role == Qt::DisplayRole && files->isDir(mapToSource(index)))
            return QStringLiteral("폴더");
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
