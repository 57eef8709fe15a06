// One page of a history of 100,000 (or 2,000,000,000) sent messages, from the answer text to
// the grid shown: the page list rebuilt (1,000 items, as far as it goes), thirty records read,
// sorted newest first and numbered: under 50 ms (the median of the repetitions) for either.
#include "bench_support.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/session/shop_session.h"
#include "waiting_settings/message_history_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>

#include <benchmark/benchmark.h>

using namespace tn;

namespace {

QString tokenText(const char* name, const QString& value)
{
    const QString n = QString::fromLatin1(name);
    return n + QStringLiteral("[") + value + QStringLiteral("]") + n;
}

QString pageAnswer(qint64 total)
{
    const QDateTime start(QDate(2026, 3, 4), QTime(9, 0));
    QString answer = QStringLiteral("<totalrow>%1</totalrow>").arg(total);
    for (int i = 1; i <= 30; ++i) {
        // Oldest first, as the sort must turn it.
        answer += QStringLiteral("<menuvlrs>") + tokenText("num", QString::number(i))
            + tokenText("Phone", QStringLiteral("010-%1-%2").arg(1000 + i).arg(2000 + i))
            + tokenText("regdate", start.addSecs(i * 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            + tokenText("MSG", QStringLiteral("[데모 식당] 고객님 차례입니다.\r\n매장 앞으로 와주세요.\r\n감사합니다."))
            + QStringLiteral("</menuvlrs>");
    }
    return answer;
}

void BM_MessageHistoryPage(benchmark::State& state)
{
    const QByteArray answer = pageAnswer(state.range(0)).toUtf8(); // as it comes
    ShopSession session {LoginValues {}};
    frmVlm문자내역 history(session);
    history.show();
    QApplication::processEvents();
    auto* grid = history.findChild<Grid*>(QStringLiteral("SPR_0"));
    const auto* pages = history.findChild<QComboBox*>(QStringLiteral("cob페이지"));
    for (auto _ : state) {
        history.Disp_문자내역(settings::readMessagePage(answer), true);
        grid->repaint();
        QApplication::processEvents();
    }
    if (pages->count() != 1000 || grid->maxRows() != 30)
        state.SkipWithError("the page was not shown whole");
}
BENCHMARK(BM_MessageHistoryPage)->Arg(100000)->Arg(2000000000)->Repetitions(5)->Unit(benchmark::kMillisecond);

const bool g_verdict = tn::bench::addVerdict("the message page", [](tn::bench::VerdictReport& report) {
    for (const char* total : {"100000", "2000000000"}) {
        report.below(std::string("page of ") + total + " ms", report.medianOf(std::string("BM_MessageHistoryPage/") + total), 50);
    }
});

} // namespace
