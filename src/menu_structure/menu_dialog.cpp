/*
 * Gives the dialogs derived from it their loading order, their buttons and their close mark. The
 * first show event runs Form_Load; activations reach Form_Activate only after the window has been
 * painted, and the first-paint callback covers an armed activation that came too early. A derived
 * constructor has to set the window size, make the close mark and make the wait picture before the
 * first showing, because readBackground and waitPicture work with what those calls left behind.
 */
#include "menu_structure/menu_dialog.h"

#include "foundation/guarded_wait.h"
#include "foundation/paths.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/first_paint_gui.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tn::structure {

namespace {

QPixmap builtInPicture(const QSize& size, int band, const QRect& closeMark)
{
    QPixmap picture = titleBandPicture(size, band, kPageBlue);
    QPainter painter(&picture);
    painter.fillRect(0, band, size.width(), 2, QColor(0, 70, 140));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // QRectF keeps the half pixel that QRect::center would round away: a mark at 945, 5 sized 50
    // by 45 has its centre at 970, 27.5, so the cross runs from 960, 17.5 to 980, 37.5.
    const QPointF centre = QRectF(closeMark).center();
    const qreal half = 10;
    painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(190, 200, 212), 2));
    painter.setBrush(Qt::NoBrush);
    // A pen two pixels wide straddles its path, so the inset of one pixel keeps the whole border
    // inside the picture.
    painter.drawRect(QRect(QPoint(1, 1), size - QSize(2, 2)));
    return picture;
}

} // namespace

MenuDialog::MenuDialog(const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setWindowTitle(title);
    // The first activation loads: it waits until the window is on screen to show its wait picture.
    m_firstPaint = new FirstPaintGate(this, [this] {
        // event() passes over an activation that arrives before the first paint, and this call
        // makes up for it. An unarmed window does not run Form_Activate from here.
        if (첫활성화)
            Form_Activate();
    });
}

MenuDialog::~MenuDialog() = default;

bool MenuDialog::takeFirstActivation(const QString& window)
{
    // The qualification is needed: the member of the same name would otherwise hide the free
    // function.
    return tn::takeFirstActivation(첫활성화, window);
}

void MenuDialog::centreOnMainWindow(int below)
{
    if (QWidget* main = mainWindowToDim())
        placeOver(this, main, below);
}

QPushButton* MenuDialog::makeButton(int index, const QString& caption, const QRect& place, const QFont& font,
                                    QFrame** outline)
{
    QPushButton* button =
        placedButton(this, QStringLiteral("CMD%1").arg(index), caption, place, {.font = font, .takesFocus = false});
    installButtonMouse(button, index,
                       {[this](int i) { CMD_MouseDown(i); }, [this](int i) { CMD_MouseUp(i); },
                        // The second click of a double click is no second press.
                        [this](int i) { CMD_DblClick(i); }});
    connect(button, &QPushButton::clicked, this, [this, index] { CMD_Click(index); });
    auto* shape = placed(new QFrame(button), QStringLiteral("SHP%1").arg(index), QRect(QPoint(0, 0), place.size()));
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (outline)
        *outline = shape;
    return button;
}

void MenuDialog::makeCloseMark(const QRect& place)
{
    lblTerminate = new QLabel(this);
    lblTerminate->setObjectName(QStringLiteral("lblTerminate"));
    lblTerminate->setGeometry(place);
    lblTerminate->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter turns its mouse release into one.
    lblTerminate->installEventFilter(this);
}

void MenuDialog::makeWaitPicture()
{
    picWait = new WaitPicture(this, QSize(264, 94), QStringLiteral("잠시만 기다려 주세요..."));
    imgWait = picWait->imgWait();
}

WaitPicture* MenuDialog::waitPicture() const
{
    return picWait;
}

void MenuDialog::readBackground(const QString& skinName, int band)
{
    skinBackground(this, skinName, builtInPicture(size(), band, lblTerminate ? lblTerminate->geometry() : QRect()));
}

void MenuDialog::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        // Set before Form_Load runs, so that a show event arriving during the load cannot start it
        // a second time.
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

bool MenuDialog::event(QEvent* event)
{
    // This happens on every later activation too, so work meant for the first one must be guarded
    // by takeFirstActivation.
    if (event->type() == QEvent::WindowActivate && m_loaded && m_firstPaint->painted())
        Form_Activate();
    return QDialog::event(event);
}

bool MenuDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblTerminate) {
        // The press stays with the close mark: a window that moves by its surface must not.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            lblTerminate_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tn::structure
