/*
 * Shows an empty dialog where the phrase selection would open, and remembers the category it was
 * opened for. openCommentStandIn() runs it modally for its owner and returns once it is closed.
 */
#include "testsupport/standins/comment_standin_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn::settings {

CommentStandInDialog::CommentStandInDialog(const QString& category, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , 상용구구분(category)
{
    setObjectName(QStringLiteral("frmCommentLoading"));
    setWindowTitle(caption);
    resize(670, 710);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("상용구 선택"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close, 0, Qt::AlignCenter);
    // The only button rejects: nothing is ever chosen here.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CommentStandInDialog::~CommentStandInDialog() = default;

} // namespace tn::settings

namespace tn::test {

void openCommentStandIn(QWidget* owner, ShopSession&, const QString& category, const QString& caption)
{
    // Lives on the stack and is gone when exec() returns, so a test has to read 상용구구분 and press
    // cmdClose while the dialog is open, from a timer for instance.
    settings::CommentStandInDialog standIn(category, caption, owner);
    standIn.exec();
}

} // namespace tn::test
