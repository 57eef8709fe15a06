#include "foundation/ui/screen_fit_gui.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace tn {

PageFit fitPagesToScreen(QSize page)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const double scale = screen->devicePixelRatio();
    const QRect logical = screen->availableGeometry();
    const QRect available(QPoint(qRound(logical.x() * scale), qRound(logical.y() * scale)),
                          QSize(qRound(logical.width() * scale), qRound(logical.height() * scale)));
    const QSize devicePixels(qRound(screen->geometry().width() * scale), qRound(screen->geometry().height() * scale));
    const PageFit fit = fitPage(page, available, scale, touchFactor(devicePixels, screen->physicalSize()));
    if (fit.factor != scale) {
        // Qt gives no public road to its scale once the application is made. Its global factor
        // (the one QT_SCALE_FACTOR sets) may change while no window exists: it is set so that the
        // screen's own factor times it makes the fit.
        QHighDpiScaling::setGlobalFactor(1.0);
        QHighDpiScaling::setGlobalFactor(fit.factor / screen->devicePixelRatio());
    }
    return fit;
}

QRect placingArea(const QScreen& screen, QSize size)
{
    return placingArea(size, screen.availableGeometry(), screen.geometry());
}

void placeOver(QWidget* window, const QWidget* opener, int below)
{
    const QWidget* over = opener ? opener->window() : nullptr;
    const QScreen* screen = over ? over->screen() : window->screen();
    const QRect area = screen ? placingArea(*screen, window->size()) : QRect();
    const QRect openerPlace = over ? over->geometry().translated(0, below) : area.translated(0, below);
    window->move(placedInside(window->size(), openerPlace, area).topLeft());
}

} // namespace tn
