#pragma once

#include "testsupport/service/load_reasons.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <optional>
#include <span>
#include <string>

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

    // Each fault set on path in turn: load() reads nothing, gives the fault's reason and logs it
    // once under procedure. No fault stays set after.
    template <class Load>
    void expectLoadFaults(const char* procedure, const std::string& path, std::span<const test::LoadFault> faults,
                          const Load& load)
    {
        for (const test::LoadFault& f : faults) {
            SCOPED_TRACE(f.name);
            const QString line = QString::fromUtf8(procedure) + QStringLiteral("() ... 불러오지 못했습니다. (");
            const qsizetype before = readLog().count(line);
            service().setFault(path, f.fault);
            const QString reason = test::reasonOf(load());
            EXPECT_TRUE(test::isLoadReason(reason, f.fault));
            EXPECT_EQ(readLog().count(line), before + 1);
            EXPECT_TRUE(readLog().contains(line + reason + u')'));
        }
        service().clearFaults();
    }

    // The answers that confirm no save, each set on path in turn: post() is false for every one.
    // No fault stays set after.
    void expectSavesUnconfirmed(const std::string& path, const std::function<WriteOutcome()>& post)
    {
        const struct {
            shop::Fault fault;
            WriteOutcome outcome;
        } cases[] = {{shop::Fault::Status500, WriteOutcome::Unknown},
                     {shop::Fault::Status500WithAnswer, WriteOutcome::Unknown},
                     {shop::Fault::EmptyBody, WriteOutcome::Refused},
                     {shop::Fault::Refusal, WriteOutcome::Refused}};
        for (const auto& c : cases) {
            SCOPED_TRACE(int(c.fault));
            service().setFault(path, c.fault);
            EXPECT_EQ(post(), c.outcome);
        }
        service().clearFaults();
    }

    // The endpoints, first field and logged procedures of a page's register (no number) and edit.
    struct WriteRoad
    {
        const char* newPath;
        const char* editPath;
        const char* firstField;  // after the login, of a new record
        const char* insertLog;
        const char* updateLog;
    };
    // A write of a new record, of the stored record known and of a number the service lacks,
    // and answers that confirm nothing: post is true only when the service took the write,
    // which went to its endpoint with "numt" first for an edit.
    void expectWritesJudged(const WriteRoad& road, const QString& known,
                            const std::function<WriteOutcome(const std::optional<QString>& number)>& post)
    {
        const struct {
            std::optional<QString> number;
            shop::Fault fault;
            WriteOutcome taken;
        } cases[] = {
            {std::nullopt, shop::Fault::None, WriteOutcome::Done},
            {known, shop::Fault::None, WriteOutcome::Done},
            {QStringLiteral("99"), shop::Fault::None, WriteOutcome::Refused},  // no such record
            {std::nullopt, shop::Fault::Refusal, WriteOutcome::Refused},
            {known, shop::Fault::Status500WithAnswer, WriteOutcome::Unknown},
            {known, shop::Fault::EmptyBody, WriteOutcome::Refused},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.number.value_or(QStringLiteral("new")).toStdString() + " fault " + std::to_string(int(c.fault)));
            service().clearRequests();
            service().clearFaults();
            const char* path = c.number ? road.editPath : road.newPath;
            service().setFault(path, c.fault);
            EXPECT_EQ(post(c.number), c.taken);
            const auto sent = requestsTo(path);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].keys().at(2), c.number ? QStringLiteral("numt") : QString::fromUtf8(road.firstField));
            EXPECT_EQ(sent[0].field(QStringLiteral("numt")), c.number.value_or(QString()));
            EXPECT_TRUE(logged(c.number ? road.updateLog : road.insertLog));
        }
    }
};

} // namespace tn::coupons
