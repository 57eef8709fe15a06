/*
 * Keeps the fixed table of fuzz targets with its lookup by name, and the one breach handler of the
 * process, which expect() calls when a promise is broken.
 */
#include "fuzz/fuzz_targets.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace tn::fuzz {

namespace {

constexpr Target kTargets[] = {
    {"answer_readers", answerReaders}, {"record_stream", recordStream},     {"log_cut", logCut},
    {"board_records", boardRecords},   {"history_records", historyRecords}, {"typed_values", typedValues},
};

// The function-local static is built on first use, so no order of static initialization can reach
// it too early.
std::function<void(const char* what)>& breachHandler()
{
    static std::function<void(const char* what)> handler;
    return handler;
}

} // namespace

std::span<const Target> targets()
{
    return kTargets;
}

const Target* findTarget(std::string_view name)
{
    for (const Target& target : kTargets) {
        if (name == target.name)
            return &target;
    }
    return nullptr;
}

void setBreachHandler(std::function<void(const char* what)> handler)
{
    breachHandler() = std::move(handler);
}

void expect(bool holds, const char* what)
{
    if (holds)
        return;
    if (breachHandler()) {
        // A handler that returns lets the run go on, so one input can report several breaches.
        breachHandler()(what);
        return;
    }
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

bool roundTripsAsUtf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace tn::fuzz
