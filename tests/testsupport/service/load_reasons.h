#pragma once

#include "shop_service/shop_service.h"

#include <QString>

#include <gtest/gtest.h>

namespace tn::test {

// Whether reason is what a load gives for one of kLoadFaults or kListLoadFaults: the status of an
// error page, the judgement of an empty answer, a refusal or a PHP warning, the transport's own
// text (whatever it says) for a dropped connection.
inline ::testing::AssertionResult isLoadReason(const QString& reason, shop::Fault fault)
{
    QString expected;
    switch (fault) {
    case shop::Fault::Status500:
    case shop::Fault::Status500WithAnswer:
        expected = QStringLiteral("HTTP 500");
        break;
    case shop::Fault::EmptyBody:
        expected = QStringLiteral("빈 응답");
        break;
    case shop::Fault::Refusal:
        expected = QStringLiteral("서비스가 거절함");
        break;
    case shop::Fault::Text:
        expected = QStringLiteral("서버 오류");
        break;
    case shop::Fault::Drop:
        if (!reason.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no reason";
    default:
        return ::testing::AssertionFailure() << "no fault of a load";
    }
    if (reason == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "reason \"" << reason.toStdString() << "\", expected \""
                                         << expected.toStdString() << "\"";
}

} // namespace tn::test
