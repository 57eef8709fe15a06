#pragma once

#include "testsupport/service_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tn::coupons {

// The request files of the points and coupons pages against the stand-in service, without a
// window.
class CouponRequestTest : public tn::test::ServiceTest
{
protected:
    // A seed of one part: key and its JSON value.
    static QJsonObject seedOf(const char* key, const char* json)
    {
        const QJsonDocument value = QJsonDocument::fromJson(json);
        QJsonObject seed;
        seed.insert(QString::fromUtf8(key), value.isArray() ? QJsonValue(value.array()) : QJsonValue(value.object()));
        return seed;
    }

    // Whether the log of the requests holds text.
    bool logged(const char* text) const { return readLog(QStringLiteral("_WinHttp")).contains(QString::fromUtf8(text)); }
};

} // namespace tn::coupons
