/*
 * Sits as an event filter on the application and, at each show, hide or paint of a widget the
 * caller picked, stores which requests the service had received by then. The constructor installs
 * the filter and the destructor removes it. In between the moments pile up in the order of the
 * events, and first() and last() search that list from either end, with named() and namedIn() as
 * ready-made choices.
 */
#include "testsupport/service/request_moments.h"

#include <QApplication>

#include <algorithm>
#include <ranges>

namespace tn::test {

RequestMoments::RequestMoments(const shop::ShopService& service, std::function<bool(QObject*)> watched,
                               std::function<bool(QObject*)> note)
    : m_service(service), m_watched(std::move(watched)), m_note(std::move(note))
{
    qApp->installEventFilter(this);
}

RequestMoments::~RequestMoments()
{
    qApp->removeEventFilter(this);
}

bool RequestMoments::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The application's filter also sees objects that are no widgets, window handles among them;
    // the widget check comes first so that m_watched is asked about widgets only.
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::Paint) && watched->isWidgetType()
        && m_watched(watched)) {
        Moment moment;
        moment.widget = watched;
        moment.type = type;
        for (const shop::Request& request : m_service.requests())
            moment.paths.push_back(request.path);
        // Counted from the copied paths, not asked of the service anew, so the number and the list
        // agree even if a request arrives meanwhile.
        moment.requests = moment.paths.size();
        moment.noted = m_note && m_note(watched);
        m_moments.push_back(std::move(moment));
    }
    // The base class answers false, so the widget still gets the event: a paint is recorded before
    // the widget draws.
    return QObject::eventFilter(watched, event);
}

// which runs now, on the stored pointers, so the widgets it looks into must still exist. The
// moment is returned as a copy, which later events cannot invalidate.
std::optional<RequestMoments::Moment> RequestMoments::first(QEvent::Type type,
                                                            const std::function<bool(QObject*)>& which) const
{
    const auto found = std::ranges::find_if(m_moments, [&](const Moment& moment) {
        return moment.type == type && (!which || which(moment.widget));
    });
    return found == m_moments.end() ? std::nullopt : std::optional(*found);
}

std::optional<RequestMoments::Moment> RequestMoments::last(QEvent::Type type,
                                                           const std::function<bool(QObject*)>& which) const
{
    const auto found = std::ranges::find_if(m_moments | std::views::reverse, [&](const Moment& moment) {
        return moment.type == type && (!which || which(moment.widget));
    });
    return found == (m_moments | std::views::reverse).end() ? std::nullopt : std::optional(*found);
}

std::function<bool(QObject*)> named(const QString& name)
{
    // name is captured by value because the function outlives this call.
    return [name](QObject* object) { return object->objectName() == name; };
}

std::function<bool(QObject*)> namedIn(const QString& name, const QString& parentName)
{
    return [name, parentName](QObject* object) {
        return object->objectName() == name && object->parent() && object->parent()->objectName() == parentName;
    };
}

} // namespace tn::test
