// The bulk text message to a whole search result, the first send after a search (how the staff
// use it): the statistics page's search run on a history made here, every row ticked with
// "전체선택", and then what "문자 전송" does from the press to the transport: the recipients read
// from the ticked rows, the request body built, its line written to the request log and the body
// encoded as it is sent. Before each send the grid is put back as the search leaves it (its rows
// handed in again, no text made but those of the first screen it paints) and ticked again,
// outside the time.
// Its floor, in the same run: a compact pass over the search's rows as the bare toolkit keeps
// them (the statement stepped, every text of every listed row in one buffer): each row's member
// number and phone bytes read once, their digits checked, the list written once with its fixed
// parts.
// Three results: a month of the small history (about 1,500 guests), all of the small one (about
// 13,000) and all of the large one (about 129,000). The verdict, on the medians of the
// interleaved repetitions, wall and processor time alike: the send at most 3 times its floor,
// and the request's log line at most 1 KB; beside it, the send against the compact pass and a log
// line of the same size written alone, which the floor leaves out. Run it pinned to one processor (taskset -c N): both
// sides then meet the same load of the machine.
//   TN_BENCH_VISITS / TN_BENCH_GUESTS change the large history (the small one is a tenth).
#include "bench_support.h"
#include "bench_visit_history.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/service/http_transport.h"
#include "statistics/bulk_message.h"
#include "statistics/bulk_message_gui.h"
#include "statistics/statistics_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

using namespace tn;
using namespace tn::bench;
using namespace tn::statistics;

namespace {

// The results measured: a period of a history.
struct Result
{
    int period;
    Size size;
};
constexpr Result kResults[] = {{0, Size::Small}, {4, Size::Small}, {4, Size::Large}};

std::string resultName(const Result& result)
{
    return std::string(kPeriods[result.period].name) + "_" + sizeName(result.size);
}

// The statistics page after its search of a result, and the same result as the floor keeps it.
struct SearchedPage
{
    frm통계* page = nullptr;
    KeptRows kept;
    bool ready = false;

    Grid& grid() const { return *page->findChild<Grid*>(QStringLiteral("SPR(0)")); }

    // The grid as the search leaves it, every row then ticked by "전체선택".
    void asTheSearchLeftItTicked() const
    {
        Grid& shown = grid();
        const int rows = shown.maxRows();
        std::unique_ptr<const GridCellSource> source = shown.takeSource();
        shown.replaceRows(rows, std::move(source));
        emptyEventQueue();
        auto* all = page->findChild<QCheckBox*>(QStringLiteral("Chk전체선택"));
        all->setChecked(false);
        all->click();
        emptyEventQueue();
    }
};

// One page a result, searched once and ended with the application (a widget still alive when
// the QApplication is gone would crash the benchmark at its exit).
SearchedPage& searchedPage(const Result& result)
{
    static std::map<std::string, SearchedPage> pages;
    SearchedPage& searched = pages[resultName(result)];
    if (searched.page)
        return searched;
    static const bool cleanUp = [] {
        qAddPostRoutine([] {
            for (auto& [name, searched] : pages) {
                delete searched.page;
                searched.page = nullptr;
            }
        });
        return true;
    }();
    Q_UNUSED(cleanUp);
    const BenchHistory& history = BenchHistory::instance(result.size);
    searched.page = new frm통계(benchSession());
    if (!history.ready())
        return searched;
    history.use();
    const Period& period = kPeriods[result.period];
    searched.page->setStatisticsKind(QStringLiteral("웨이팅"));
    searched.page->resize(1022, 654);
    searched.page->show();
    emptyEventQueue();
    searched.page->findChild<QDateEdit*>(QStringLiteral("기간(0)"))->setDate(period.from);
    searched.page->findChild<QDateEdit*>(QStringLiteral("기간(1)"))->setDate(period.to);
    const bool started = searched.page->Load_웨이팅검색결과();
    while (searched.page->isSearching())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    emptyEventQueue();
    const qint64 minimum = minimumVisitsOf(waiting(), searched.page->findChild<QLineEdit*>(QStringLiteral("txt방문수"))->text());
    searched.ready = started && searched.page->searchComplete()
        && keptQuery(period, minimum, searched.kept) == searched.grid().maxRows();
    return searched;
}

BulkMessage benchMessage(int rows)
{
    BulkMessage message;
    message.text = QStringLiteral("[데모 식당] 감사 쿠폰을 보내드립니다.\r\n다음 방문 때 보여주세요.");
    message.groupText = summaryText(*visitVariant(QStringLiteral("웨이팅")), rows);
    message.couponNum = QStringLiteral("12");
    message.couponText = QStringLiteral("쿠폰: 재방문\r\n적립:500원\r\n기한 : 당일\n");
    return message;
}

LoginValues benchLogin()
{
    LoginValues login;
    login.LoginID = QStringLiteral("demo");
    login.LoginPW = QStringLiteral("demo1234");
    login.ServerURL = QStringLiteral("https://shop.example");
    return login;
}

// What "문자 전송" does from the press to the transport, the points and the questions aside: the
// recipients of the ticked rows, the body, its log line, the body as it is sent. The bytes sent.
qsizetype sendAsThePageDoes(const Grid& grid, const LoginValues& login, BulkMessage& message)
{
    message.recipients = recipientsOf(grid);
    const FormBody body = bulkMessageBody(login, message);
    logRequest(QStringLiteral("Send_문자"), serviceUrl(login, kSendCouponSmsPath), body);
    const QByteArray sent = body.encoded();
    benchmark::DoNotOptimize(sent.data());
    return sent.size();
}

// The floor: one pass over the kept rows, each row's member number and phone read once from the
// one buffer, their digits checked (a phone of ten characters or more, digits and dashes; a
// number of digits or none) and the row's part of the list written once.
qsizetype compactPass(const KeptRows& kept, QByteArray& list)
{
    static constexpr std::string_view kOpen = "b%5B", kBetween = "%5Dba%5B", kClose = "%5Da";
    const int rows = kept.rows();
    list.resize(qsizetype(rows) * 64);
    char* out = list.data();
    const char* const bytes = kept.bytes.data();
    const auto cell = [&](int row, int column) {
        const size_t at = size_t(row) * size_t(kept.columns) + size_t(column);
        const quint32 begin = at == 0 ? 0 : kept.ends[at - 1];
        return std::string_view(bytes + begin, kept.ends[at] - begin);
    };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (int row = 0; row < rows; ++row) {
        const std::string_view number = cell(row, fNum);
        const std::string_view phone = cell(row, cPhoneT);
        if (phone.size() < 10)
            continue;
        char* at = std::copy(kOpen.begin(), kOpen.end(), out);
        bool sendable = true;
        for (const char c : number) {
            sendable = sendable && digit(c);
            *at++ = c;
        }
        at = std::copy(kBetween.begin(), kBetween.end(), at);
        for (const char c : phone) {
            sendable = sendable && (digit(c) || c == '-');
            *at = c;
            at += c != '-';
        }
        if (sendable)
            out = std::copy(kClose.begin(), kClose.end(), at);
    }
    return out - list.data();
}

// The log line of each result's send, in bytes.
std::map<std::string, double> g_logLine;

void BM_FirstSendAfterSearch(benchmark::State& state)
{
    const Result& result = kResults[state.range(0)];
    const SearchedPage& searched = searchedPage(result);
    if (!searched.ready) {
        state.SkipWithError("the search could not be made, or the floor listed other rows");
        return;
    }
    BenchHistory::instance(result.size).use();
    const Grid& grid = searched.grid();
    const LoginValues login = benchLogin();
    BulkMessage message = benchMessage(grid.maxRows());
    state.SetLabel(resultName(result));
    // The log line, measured once by what the log file grew.
    searched.asTheSearchLeftItTicked();
    const QString log = logFilePath(QStringLiteral("_WinHttp"));
    const qint64 before = QFileInfo(log).size();
    sendAsThePageDoes(grid, login, message);
    g_logLine[resultName(result)] = double(QFileInfo(log).size() - before);
    qsizetype sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        searched.asTheSearchLeftItTicked();
        state.ResumeTiming();
        sent = sendAsThePageDoes(grid, login, message);
    }
    state.counters["ticked"] = grid.maxRows();
    state.counters["recipients"] = message.recipients.count;
    state.counters["body_bytes"] = double(sent);
    state.counters["log_line_bytes"] = g_logLine[resultName(result)];
}

void BM_CompactPassOverTheRows(benchmark::State& state)
{
    const Result& result = kResults[state.range(0)];
    const SearchedPage& searched = searchedPage(result);
    if (!searched.ready) {
        state.SkipWithError("the search could not be made, or the floor listed other rows");
        return;
    }
    state.SetLabel(resultName(result));
    QByteArray list;
    qsizetype bytes = 0;
    for (auto _ : state) {
        list = QByteArray();
        bytes = compactPass(searched.kept, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["list_bytes"] = double(bytes);
}

// What the floor leaves out and the staff pay for all the same: the request's log line of the
// same size written alone (the log file opened, appended to and closed). A figure: a short
// list's send is mostly this line.
void BM_LogLineAlone(benchmark::State& state)
{
    BenchHistory::instance(Size::Small).use();
    const QString line = QStringLiteral("Send_문자() ... ") + QString(800, QLatin1Char('x'));
    for (auto _ : state)
        MsgLog(line, QStringLiteral("_WinHttp"));
}
BENCHMARK(BM_LogLineAlone)->Repetitions(9)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_FirstSendAfterSearch)->DenseRange(0, 2)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactPassOverTheRows)->DenseRange(0, 2)->Repetitions(9)->Unit(benchmark::kMillisecond);

const bool g_verdict = addVerdict("the bulk message", [](VerdictReport& report) {
    const double logLine = report.medianOf("BM_LogLineAlone");
    const double logLineCpu = report.processorMedianOf("BM_LogLineAlone");
    report.figures.emplace_back("log line alone ms", logLine);
    report.figures.emplace_back("log line alone cpu ms", logLineCpu);
    for (int i = 0; i < int(std::size(kResults)); ++i) {
        const std::string name = resultName(kResults[i]);
        const std::string send = "BM_FirstSendAfterSearch/" + std::to_string(i);
        const std::string floor = "BM_CompactPassOverTheRows/" + std::to_string(i);
        const double sendMs = report.medianOf(send);
        const double floorMs = report.medianOf(floor);
        const double sendCpu = report.processorMedianOf(send);
        const double floorCpu = report.processorMedianOf(floor);
        report.figures.emplace_back(name + " send ms", sendMs);
        report.figures.emplace_back(name + " floor ms", floorMs);
        report.figures.emplace_back(name + " send cpu ms", sendCpu);
        report.figures.emplace_back(name + " floor cpu ms", floorCpu);
        report.figures.emplace_back(name + " send / (compact pass + log line alone) (processor)",
                                    floorCpu + logLineCpu > 0 ? sendCpu / (floorCpu + logLineCpu) : 0);
        report.atMost(name + " send / compact pass (wall)", floorMs > 0 ? sendMs / floorMs : 0, 3);
        report.atMost(name + " send / compact pass (processor)", floorCpu > 0 ? sendCpu / floorCpu : 0, 3);
        report.atMost(name + " log line bytes", g_logLine.count(name) ? g_logLine[name] : 1e9, 1024);
    }
});

} // namespace
