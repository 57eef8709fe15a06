#pragma once

#include <QWidget>

class QCloseEvent;
class QLabel;

namespace tn {

// The small window a start shows while it waits for an install of the program's upgrade: from
// the old program's end until the new one's window, or when the user starts the program
// meanwhile. It says only that, and cannot be closed: the wait ends with the install.
class UpgradeWaitWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpgradeWaitWindow)

public:
    explicit UpgradeWaitWindow(QWidget* parent = nullptr);
    ~UpgradeWaitWindow() override;

    static QString text();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_text = nullptr;
};

} // namespace tn
