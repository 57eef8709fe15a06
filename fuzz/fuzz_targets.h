#pragma once

// The readers of what comes from the network (and of what the user types), each run over an input
// of any bytes. A run must end: no crash, no sanitizer report, and none of the promises the
// readers' headers make broken (two readings that must agree, a count that must match): a broken
// one is told to the breach handler, which aborts unless a test set its own.
//
// The same entry points serve the libFuzzer programs (fuzzer_main.cpp, built by scripts/fuzz) and
// the suite, which replays every file of fuzz/corpus/<target>/ through them: an input the fuzzer
// found stays a test once its file is in the corpus.

#include <QByteArrayView>

#include <functional>
#include <span>
#include <string_view>

namespace tn::fuzz {

struct Target
{
    const char* name; // also the corpus folder's name
    void (*run)(QByteArrayView input);
};

// Every target, in a fixed order.
std::span<const Target> targets();
// The target of that name; null when there is none.
const Target* findTarget(std::string_view name);

// What a broken promise does: the default prints what and aborts (the fuzzer keeps the input).
void setBreachHandler(std::function<void(const char* what)> handler);
// Tells the handler when holds is false.
void expect(bool holds, const char* what);

// The targets (fuzz_targets.cpp lists them; each reads its input as its comment says).
void answerReaders(QByteArrayView input);
void recordStream(QByteArrayView input);
void logCut(QByteArrayView input);
void boardRecords(QByteArrayView input);
void historyRecords(QByteArrayView input);
void typedValues(QByteArrayView input);

// The input split as most targets read it: its first byte steers the run (a status, a form, a
// piece size), the rest is the answer. An empty input gives a zero control and no answer.
struct SteeredInput
{
    quint8 control = 0;
    QByteArrayView rest;

    explicit SteeredInput(QByteArrayView input)
    {
        if (!input.isEmpty()) {
            control = quint8(input.front());
            rest = input.sliced(1);
        }
    }
};

// Whether bytes are UTF-8 that decodes and encodes back to the same bytes: only then must the
// readings of an answer's text and of its bytes agree unit for unit.
bool roundTripsAsUtf8(QByteArrayView bytes);

} // namespace tn::fuzz
