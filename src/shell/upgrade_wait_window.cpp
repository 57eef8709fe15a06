/*
 * Builds a small fixed-size notice, centred on the primary screen, that stays above other windows
 * and ignores close requests, so its owner ends it by hiding or deleting it.
 */
#include "shell/upgrade_wait_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tn {

UpgradeWaitWindow::UpgradeWaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("UpgradeWaitWindow"));
    setWindowTitle(QStringLiteral("TnHall"));
    m_text = new QLabel(text(), this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addWidget(m_text);
    adjustSize();
    // The size is fixed only after adjustSize() has fitted the window to its text and margins; the
    // centring below relies on it.
    setFixedSize(size());
    // Without a primary screen the window is not moved, and its place is left to the window
    // system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

UpgradeWaitWindow::~UpgradeWaitWindow() = default;

void UpgradeWaitWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close button: the install goes on, and so does its window.
    event->ignore();
}

QString UpgradeWaitWindow::text()
{
    return QStringLiteral("업데이트를 설치하고 있습니다. 잠시만 기다려 주세요.");
}

} // namespace tn
