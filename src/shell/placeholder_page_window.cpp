#include "shell/placeholder_page_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn {

namespace {
QLabel* captionLabel(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("lblCaption"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

PlaceholderPage::PlaceholderPage(const QString& className, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel(caption, this));
}

PlaceholderPage::~PlaceholderPage() = default;

PlaceholderDialog::PlaceholderDialog(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    resize(600, 400);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel(caption, this));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close, 0, Qt::AlignCenter);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

PlaceholderDialog::~PlaceholderDialog() = default;

} // namespace tn
