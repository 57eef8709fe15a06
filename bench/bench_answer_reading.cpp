// Reading a large list answer: the program's record reader with a record's token index, and
// with one token search per name, against a plain byte scan of the same text and against the
// floor of any reader, a raw tag scan of the same bytes (a memchr for each tag's brackets). The
// program's list answer is read as it comes, from its UTF-8 bytes, with no text made of the
// whole answer: only the values kept become texts. Beside it the same reading from a text made
// of the bytes first (the 16-bit copy the list readers once started from). Throughput is given
// per byte of the answer's UTF-8 form and per record.
// The streaming reading is timed fed whole and fed in the pieces of 16 KiB the rebuild hands it.
// The verdict, on the medians of the interleaved repetitions: the reading of the answer's bytes
// at least 0.75 times as fast as the raw tag scan, the streaming reading in pieces at least 0.5
// times, and the record reader on the decoded text at least 0.8 times as fast as the plain scan.
#include "bench_support.h"
#include "foundation/service/server_answer.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRecords = 1'000'000;
constexpr int kTokens = 10;

const std::array<std::string, kTokens>& tokenNames()
{
    static const std::array<std::string, kTokens> names {"num",   "hp",    "state", "regdate", "pcount",
                                                         "memo",  "name",  "SOnum", "order",   "alarmYN"};
    return names;
}

// One list answer as the service writes it: "<vlr>" name[value]name ... "</vlr>" per record.
const std::string& answerUtf8()
{
    static const std::string text = [] {
        std::string out = "성공";
        out.reserve(size_t(kRecords) * 130);
        for (int i = 0; i < kRecords; ++i) {
            out += "<vlr>";
            for (const std::string& name : tokenNames()) {
                out += name;
                out += '[';
                out += std::to_string(i % 100000);
                out += ']';
                out += name;
            }
            out += "</vlr>";
        }
        return out;
    }();
    return text;
}

const QString& answerText()
{
    static const QString text = QString::fromStdString(answerUtf8());
    return text;
}

const std::array<QString, kTokens>& tokenNameTexts()
{
    static const std::array<QString, kTokens> names = [] {
        std::array<QString, kTokens> out;
        for (int t = 0; t < kTokens; ++t)
            out[size_t(t)] = QString::fromStdString(tokenNames()[size_t(t)]);
        return out;
    }();
    return names;
}

// The records of the decoded answer read with a record's token index; the answer's total of value
// characters, -1 when a record went missing. Nothing is made a text: the floor of a reader.
qsizetype readRecords(const QString& answer)
{
    const auto& names = tokenNameTexts();
    qsizetype total = 0;
    int records = 0;
    tn::RecordReader reader(answer, u"<vlr>", u"</vlr>");
    tn::RecordTokens tokens;
    while (auto record = reader.next()) {
        ++records;
        tokens.reset(*record);
        for (const QString& name : names) {
            if (auto value = tokens.find(name))
                total += value->size();
        }
    }
    return records == kRecords ? total : -1;
}

// The list answer as the program reads it: its records and tokens found in the bytes that came.
// The values are counted where they stand, as in every reading here: the texts a caller makes of
// the fields it keeps are its own, whatever the reader.
void ReadAnswerBytes(benchmark::State& state)
{
    const std::string& bytes = answerUtf8();
    std::vector<QByteArray> names;
    for (const std::string& name : tokenNames())
        names.emplace_back(QByteArray::fromStdString(name));
    for (auto _ : state) {
        qsizetype total = 0;
        int records = 0;
        tn::Utf8RecordReader reader(QByteArrayView(bytes.data(), qsizetype(bytes.size())), u"<vlr>", u"</vlr>");
        tn::Utf8Tokens tokens;
        while (auto record = reader.next()) {
            ++records;
            tokens.reset(*record);
            for (const QByteArray& name : names) {
                if (auto value = tokens.find(name))
                    total += value->size();
            }
        }
        if (records != kRecords)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

// The same answer read as the list readers once did: a text made of the bytes that came, then read.
void ReadAnswerTextCopy(benchmark::State& state)
{
    const std::string& bytes = answerUtf8();
    for (auto _ : state) {
        const QString answer = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        const qsizetype total = readRecords(answer);
        if (total < 0)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

// The same answer read from its bytes without making a text of it, as the history reads its
// long lists: each record's UTF-8 handed out as it streams by, its values found in one pass. The
// answer is fed to the record stream in pieces of piece bytes (the whole at once when 0).
void readAsItStreams(benchmark::State& state, size_t piece)
{
    const std::string& bytes = answerUtf8();
    if (piece == 0)
        piece = bytes.size();
    std::vector<QByteArray> names;
    for (const std::string& name : tokenNames())
        names.emplace_back(QByteArray::fromStdString(name));
    tn::Utf8RecordTokens tokens(names);
    for (auto _ : state) {
        qsizetype total = 0;
        int records = 0;
        tn::RecordStream stream(u"<vlr>", u"</vlr>", [&](QByteArrayView record) {
            ++records;
            tokens.reset(record);
            for (size_t t = 0; t < names.size(); ++t) {
                if (auto value = tokens.find(t))
                    total += value->size();
            }
        });
        for (size_t at = 0; at < bytes.size(); at += piece)
            stream.feed(QByteArrayView(bytes.data() + at, qsizetype(std::min(piece, bytes.size() - at))));
        stream.finish();
        if (records != kRecords)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

// Fed whole.
void ReadAnswerUtf8(benchmark::State& state)
{
    readAsItStreams(state, 0);
}

// The same reading fed as the rebuild feeds it: the pieces of 16 KiB the transfer hands over.
void ReadAnswerUtf8InPieces(benchmark::State& state)
{
    readAsItStreams(state, 16 * 1024);
}

// The floor of every reader: a raw tag scan of the same bytes.
void RawTagScan(benchmark::State& state)
{
    const std::string_view bytes = answerUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(tn::bench::rawTagScan(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void ReadWithRecordReader(benchmark::State& state)
{
    const QString& answer = answerText();
    for (auto _ : state) {
        const qsizetype total = readRecords(answer);
        if (total < 0)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(answerUtf8().size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

// The same reading with one token search per name, as a single value is read.
void ReadWithTokenSearches(benchmark::State& state)
{
    const QString& answer = answerText();
    const auto& names = tokenNameTexts();
    for (auto _ : state) {
        qsizetype total = 0;
        tn::RecordReader reader(answer, u"<vlr>", u"</vlr>");
        while (auto record = reader.next()) {
            for (const QString& name : names) {
                if (auto value = tn::findServerToken(*record, name))
                    total += value->size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(answerUtf8().size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

// The same reading on the UTF-8 bytes with std::string_view::find and memchr, as a floor.
void ReadWithPlainScan(benchmark::State& state)
{
    const std::string_view answer = answerUtf8();
    std::array<std::string, kTokens> opens;
    std::array<std::string, kTokens> closes;
    for (int t = 0; t < kTokens; ++t) {
        opens[size_t(t)] = tokenNames()[size_t(t)] + "[";
        closes[size_t(t)] = "]" + tokenNames()[size_t(t)];
    }
    for (auto _ : state) {
        size_t total = 0;
        int records = 0;
        size_t pos = answer.find("<vlr>");
        while (pos != std::string_view::npos) {
            const size_t start = pos + 5;
            size_t end = answer.find("</vlr>", start);
            const size_t next = answer.find("<vlr>", start);
            if (end == std::string_view::npos || (next != std::string_view::npos && next < end))
                end = next == std::string_view::npos ? answer.size() : next;
            const std::string_view record = answer.substr(start, end - start);
            ++records;
            for (int t = 0; t < kTokens; ++t) {
                const size_t at = record.find(opens[size_t(t)]);
                if (at == std::string_view::npos)
                    continue;
                const size_t valueStart = at + opens[size_t(t)].size();
                const void* bracket = std::memchr(record.data() + valueStart, ']', record.size() - valueStart);
                size_t close = bracket ? size_t(static_cast<const char*>(bracket) - record.data()) : record.size();
                if (record.compare(close, closes[size_t(t)].size(), closes[size_t(t)]) != 0)
                    close = record.find(closes[size_t(t)], valueStart);
                total += (close == std::string_view::npos ? record.size() : close) - valueStart;
            }
            pos = next;
        }
        if (records != kRecords)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(answer.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

BENCHMARK(ReadAnswerBytes)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAnswerTextCopy)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAnswerUtf8)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAnswerUtf8InPieces)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(RawTagScan)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWithRecordReader)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWithTokenSearches)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWithPlainScan)->Repetitions(5)->Unit(benchmark::kMillisecond);

const bool g_verdict = tn::bench::addVerdict("the answer reading", [](tn::bench::VerdictReport& report) {
    const double bytes = report.medianOf("ReadAnswerBytes");
    const double tagScan = report.medianOf("RawTagScan");
    report.atLeast("answer reading speed / raw tag scan speed", bytes > 0 ? tagScan / bytes : 0, 0.75);
    const double pieces = report.medianOf("ReadAnswerUtf8InPieces");
    report.atLeast("reading of the bytes in pieces of 16 KiB / raw tag scan speed", pieces > 0 ? tagScan / pieces : 0, 0.5);
    const double copy = report.medianOf("ReadAnswerTextCopy");
    report.figures.emplace_back("reading from a text made of the bytes / raw tag scan speed", copy > 0 ? tagScan / copy : 0);
    const double utf8 = report.medianOf("ReadAnswerUtf8");
    report.figures.emplace_back("reading of the bytes as they stream / raw tag scan speed", utf8 > 0 ? tagScan / utf8 : 0);
    const double reader = report.medianOf("ReadWithRecordReader");
    const double scan = report.medianOf("ReadWithPlainScan");
    report.atLeast("record reader speed / plain scan speed", reader > 0 ? scan / reader : 0, 0.8);
});

} // namespace
