#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

namespace tn {

// Stand-ins for working windows that are not built yet: an empty page that carries the
// window's name and caption and its first-activation flag, shown as the real one will be.
class PlaceholderPage : public QWidget
{
public:
    PlaceholderPage(const QString& className, const QString& caption, QWidget* parent);
    ~PlaceholderPage() override;

    bool 첫활성화 = false;
    QString 통계구분;
};

class PlaceholderDialog : public QDialog
{
public:
    PlaceholderDialog(const QString& className, const QString& caption, QWidget* parent);
    ~PlaceholderDialog() override;

    bool 첫활성화 = false;
};

} // namespace tn
