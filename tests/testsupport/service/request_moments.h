#pragma once

#include "shop_service/shop_service.h"

#include <QEvent>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tn::test {

// Records, on the window's thread, when the watched widgets are shown, painted and hidden, each
// moment with the requests the stand-in had received by then. A window that must be up and
// drawn before a request goes out is checked by the requests counted at its wait picture's
// first paint; nothing is read from another thread while a request is on its way.
class RequestMoments : public QObject
{
public:
    struct Moment
    {
        QObject* widget = nullptr;
        QEvent::Type type = QEvent::None;
        // The requests received by then, and the paths of those among them.
        size_t requests = 0;
        std::vector<std::string> paths;
        // What else the watch noted at that moment (the window in front, say).
        bool noted = false;
    };
    // watched picks the widgets; note, when given, is asked at every moment.
    RequestMoments(const shop::ShopService& service, std::function<bool(QObject*)> watched,
                   std::function<bool(QObject*)> note = {});
    ~RequestMoments() override;

    // The first moment of that type of a watched widget that matches.
    std::optional<Moment> first(QEvent::Type type, const std::function<bool(QObject*)>& which = {}) const;
    std::optional<Moment> last(QEvent::Type type, const std::function<bool(QObject*)>& which = {}) const;
    const std::vector<Moment>& moments() const { return m_moments; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const shop::ShopService& m_service;
    std::function<bool(QObject*)> m_watched;
    std::function<bool(QObject*)> m_note;
    std::vector<Moment> m_moments;
};

// Whether widget is named name (objectName), for a RequestMoments' choice.
std::function<bool(QObject*)> named(const QString& name);
// Whether widget is named name and its parent parentName.
std::function<bool(QObject*)> namedIn(const QString& name, const QString& parentName);

} // namespace tn::test
