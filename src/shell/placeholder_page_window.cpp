/*
 * Builds a plain page and a plain dialog that show their caption as a label. The class name passed
 * in becomes the object name, so one class can stand for several windows.
 */
#include "shell/placeholder_page_window.h"

#include "foundation/ui/window_helpers_gui.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn {

PlaceholderPage::PlaceholderPage(const QString& className, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // The label is given an empty rectangle because the layout sets its geometry.
    layout->addWidget(placedLabel(this, QStringLiteral("lblCaption"), caption, {}));
}

PlaceholderPage::~PlaceholderPage() = default;

PlaceholderDialog::PlaceholderDialog(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    resize(600, 400);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placedLabel(this, QStringLiteral("lblCaption"), caption, {}));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close, 0, Qt::AlignCenter);
    // The button takes the same path as Escape, so exec() returns Rejected either way.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

PlaceholderDialog::~PlaceholderDialog() = default;

} // namespace tn
