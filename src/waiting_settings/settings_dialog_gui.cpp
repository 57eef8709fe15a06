/*
 * Gives the modal windows one frame and one path into Form_Activate. An activation gets there
 * through event() once the window has been painted, or through the first-paint callback while 첫활성화
 * is still set. A derived Form_Activate asks takeFirstActivation whether to load; the flag is
 * cleared there, so one arming gives one load. An opener that wants fresh values calls
 * armFirstActivation before showing the window.
 */
#include "waiting_settings/settings_dialog_gui.h"

#include "foundation/guarded_wait.h"
#include "foundation/log.h"
#include "foundation/program_name.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/first_paint_gui.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_settings/settings_look_gui.h"

#include <QEvent>
#include <QLabel>

namespace tn::settings {

RoundedDialog::RoundedDialog(const QString& name, const QSize& size, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setWindowTitle(programName());
    setFixedSize(size);
    // The first activation loads: it waits until the window is on screen to show its wait picture.
    m_firstPaint = new FirstPaintGate(this, [this] {
        if (첫활성화)
            Form_Activate();
    });
}

RoundedDialog::~RoundedDialog() = default;

bool RoundedDialog::takeFirstActivation()
{
    update();
    return tn::takeFirstActivation(첫활성화, objectName());
}

void RoundedDialog::makeTitle(const QString& text, const QRect& geometry, int pointSize)
{
    lblTitle = plainLabel(this, text, geometry, kLabelLeft);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(QFont(QStringLiteral("나눔고딕 ExtraBold"), pointSize));
}

void RoundedDialog::makeCloseLabel()
{
    // The place is reckoned from width(), so the fixed size must already be set: a window 400
    // pixels wide puts the label at 345, ending 5 pixels before the right edge.
    lblTerminate = plainLabel(this, QStringLiteral("✕"), {width() - 55, 5, 50, 50}, Qt::AlignCenter);
    lblTerminate->setObjectName(QStringLiteral("lblTerminate"));
    // As large as the other windows' close marks.
    lblTerminate->setFont(QFont(QStringLiteral("나눔고딕"), 18));
    lblTerminate->setCursor(Qt::PointingHandCursor);
    lblTerminate->installEventFilter(this);
}

void RoundedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QWidget* main = mainWindowToDim();
    placeOver(this, main ? main : parentWidget());
    FormRound(this, 7);
}

bool RoundedDialog::event(QEvent* event)
{
    // An activation before the first paint is not acted on here; the paint callback of the
    // constructor makes up for it while the flag is set.
    if (event->type() == QEvent::WindowActivate && m_firstPaint->painted())
        Form_Activate();
    return QDialog::event(event);
}

bool RoundedDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A QLabel has no clicked signal, so the release is caught here. The button is not looked at,
    // so a right click closes the window as well.
    if (watched == lblTerminate && event->type() == QEvent::MouseButtonRelease) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tn::settings
