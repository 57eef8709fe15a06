/*
 * Builds a plain dialog with a title label, left empty here, and a button that closes it as
 * accepted.
 */
#include "waiting_board/board_standin_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn::board {

BoardDialogStandIn::BoardDialogStandIn(const QString& windowName, QWidget* parent) : QDialog(parent)
{
    setObjectName(windowName);
    setWindowTitle(windowName);
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Plain text keeps a title that holds < or & from being read as markup.
    lblTitle->setTextFormat(Qt::PlainText);
    layout->addWidget(lblTitle);
    auto* close = new QPushButton(QStringLiteral("닫 기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(360, 160);
}

} // namespace tn::board
