/*
 * Builds a small dialog that shows its own name and one button. The button rejects the dialog, so
 * whoever waits for it gets Rejected, the same result as for a real dialog closed without
 * applying.
 */
#include "menu_catalogue/catalogue_standin_dialog.h"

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
    // Shows the name literally, even if it contains markup.
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    auto* close = new QPushButton(QStringLiteral("닫 기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 160);
}

CatalogueDialogStandIn::~CatalogueDialogStandIn() = default;

} // namespace tn::catalogue
