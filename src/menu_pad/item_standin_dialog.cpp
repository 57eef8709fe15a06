/*
 * Builds a small modal-style dialog that shows its window name and row value, with one button that
 * closes it as accepted.
 */
#include "menu_pad/item_standin_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn::pad {

ItemDialogStandIn::ItemDialogStandIn(const QString& windowName, const QString& menuRow, QWidget* parent)
    : QDialog(parent)
    , 메뉴행(menuRow)
{
    setObjectName(windowName);
    setWindowTitle(windowName);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowName + QStringLiteral(" (메뉴행 ") + menuRow + QLatin1Char(')'), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    // Plain text keeps markup characters in the name or row value from being drawn as formatting.
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    auto* close = new QPushButton(QStringLiteral("닫 기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(360, 160);
}

} // namespace tn::pad
