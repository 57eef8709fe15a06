#include "menu_structure/menu_dialog.h"

#include "foundation/main_window_state.h"

#include <QEvent>
#include <QTimer>

namespace tn::structure {

MenuDialog::MenuDialog(const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setWindowTitle(title);
}

MenuDialog::~MenuDialog() = default;

void MenuDialog::centreOnMainWindow(int below)
{
    if (QWidget* main = mainWindowToDim()) {
        const QRect area = main->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 + below);
    }
}

void MenuDialog::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (첫활성화)
            Form_Activate();
    });
}

bool MenuDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_loaded)
        Form_Activate();
    return QDialog::event(event);
}

} // namespace tn::structure
