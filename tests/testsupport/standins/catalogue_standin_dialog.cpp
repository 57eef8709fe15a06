/*
 * Supplies empty dialogs for the category editor, option editor and item order a catalogue page
 * opens. catalogueStandIns() fills the page's table of creators, and these share the helper
 * standIn(), which builds the dialog under the real one's name and arms its first activation.
 * Where the page hands over groups or a category, the creator stores them for the test to read.
 */
#include "testsupport/standins/catalogue_standin_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn::catalogue {

CatalogueDialogStandIn::CatalogueDialogStandIn(const QString& windowName, QWidget* parent) : QDialog(parent)
{
    setObjectName(windowName);
    setWindowTitle(windowName);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowName, this);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    auto* close = new QPushButton(QStringLiteral("닫 기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close);
    // Closing rejects, so a page that runs the dialog with exec() takes the path of a cancelled
    // edit.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 160);
}

CatalogueDialogStandIn::~CatalogueDialogStandIn() = default;

} // namespace tn::catalogue

namespace tn::test {

namespace {

catalogue::CatalogueDialogStandIn* standIn(const QString& windowName, QWidget* parent)
{
    auto* dialog = new catalogue::CatalogueDialogStandIn(windowName, parent);
    dialog->armFirstActivation();
    return dialog;
}

} // namespace

catalogue::CatalogueDialogs catalogueStandIns()
{
    catalogue::CatalogueDialogs dialogs;
    dialogs.createCategoryEditor = [](QWidget* parent, ShopSession&) -> QDialog* {
        return standIn(QStringLiteral("frm메뉴설정_대분류"), parent);
    };
    dialogs.createOptionEditor = [](QWidget* parent, catalogue::OptionEditorValues& values) -> QDialog* {
        auto* empty = standIn(QStringLiteral("frm메뉴설정_옵션메뉴"), parent);
        // The groups are copied as they are at opening. Nothing is written back to values, so the
        // page finds them unchanged afterwards.
        empty->setGroups(values.옵션그룹);
        return empty;
    };
    dialogs.createItemOrder = [](QWidget* parent, ShopSession&, const QString& 순서변경대분류) -> QDialog* {
        auto* empty = standIn(QStringLiteral("frm메뉴설정_순서변경"), parent);
        empty->setCategory(순서변경대분류);
        return empty;
    };
    return dialogs;
}

} // namespace tn::test
