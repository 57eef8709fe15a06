// The touch menu pad on a large menu: 2,000 items in 40 categories, each with a 400 × 267 PNG
// photo. The first opening on answers already received (the menu table read, the pad's answer
// parsed with its option-group counts, the first category and tile pages shown, 20 order lines
// drawn), and one tile page turn with 20 photos. The verdict, on the medians of the
// repetitions: the first opening under 200 ms, the page turn under 16 ms.
#include "bench_support.h"
#include "foundation/paths.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/menu_table.h"
#include "menu_pad/menu_select_main_window.h"
#include "menu_pad/pad_pictures.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tn;

namespace {

constexpr int kItems = 2000;
constexpr int kCategories = 40;

QString token(const char* name, const QString& value)
{
    const QString n = QString::fromLatin1(name);
    return n + QLatin1Char('[') + value + QLatin1Char(']') + n;
}

struct LargeMenu
{
    QTemporaryDir folder;
    QString menuAnswer;
    QByteArray menuBytes; // the menu answer's UTF-8, as it comes
    QString padAnswer;
    QString order;

    LargeMenu()
    {
        setProgramFolder(folder.path());
        Env.MenuImagePath = folder.filePath(QStringLiteral("menu_img"));
        QDir().mkpath(Env.MenuImagePath);
        QImage photo(400, 267, QImage::Format_RGB32);
        padAnswer = QStringLiteral("<menuvlr>");
        for (int c = 0; c < kCategories; ++c) {
            const QString category = QStringLiteral("분류 %1").arg(c + 1);
            padAnswer += QStringLiteral("<mainmenuname>") + category + QStringLiteral("</mainmenuname>");
            for (int i = 0; i < kItems / kCategories; ++i) {
                const QString num = QString::number(10000 + c * 100 + i);
                const QString group = i % 3 == 0 ? QStringLiteral("<menuadd1><yn>Y</yn><nooption>Y</nooption><field>맵기</field>"
                                                                  "<mincount>1</mincount><subtitle>순한맛</subtitle>"
                                                                  "<subprice>0</subprice></menuadd1>")
                                                 : QStringLiteral("<menuadd1>없어</menuadd1>");
                menuAnswer += QStringLiteral("<menuvlr>") + token("num", num) + token("title", QStringLiteral("메뉴 ") + num)
                    + token("price", QStringLiteral("9000")) + token("category", category) + token("add1", group)
                    + QStringLiteral("</menuvlr>");
                padAnswer += QStringLiteral("<submenuname>메뉴 ") + num + QStringLiteral(" !!!!9000@@@@ !1!!!") + category
                    + QStringLiteral("@1@@@ !2!!!") + num + QStringLiteral("@2@@@ !3!!!구성@3@@@ !4!!!단품@4@@@ !5!!!설명@5@@@</submenuname>");
                photo.fill(QColor::fromHsv((c * 37 + i * 11) % 360, 160, 220));
                photo.save(QDir(Env.MenuImagePath).filePath(num + QStringLiteral(".png")));
            }
        }
        padAnswer += QStringLiteral("</menuvlr>");
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines.append(QStringLiteral("메뉴 %1◈1◈2◈9500◈19000◈◈맵기◈순한맛◈0◈◈추가◈밥◈500").arg(i));
        order = lines.join(QStringLiteral("◈◈◈"));
        menuBytes = menuAnswer.toUtf8();
    }
};

LargeMenu& largeMenu()
{
    static LargeMenu menu;
    return menu;
}

void BM_PadFirstOpening(benchmark::State& state)
{
    LargeMenu& menu = largeMenu();
    pad::frmMenuSelectMain* pad = pad::menuPad();
    ShopSession session {LoginValues {}};
    for (auto _ : state) {
        pad::clearFittedMenuPictures(); // the photos of a first opening come from disk
        session.메뉴목록 = readMenuAnswer(menu.menuBytes);
        pad->beginOpening(session, menu.order);
        pad->showAnswer(menu.padAnswer);
    }
    pad->endOpening();
}
BENCHMARK(BM_PadFirstOpening)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_PadTilePageTurn(benchmark::State& state)
{
    LargeMenu& menu = largeMenu();
    pad::frmMenuSelectMain* pad = pad::menuPad();
    ShopSession session{LoginValues{}};
    session.메뉴목록 = readMenuAnswer(menu.menuBytes);
    pad->beginOpening(session, menu.order);
    pad->showAnswer(menu.padAnswer);
    for (auto _ : state)
        pad->CmdLabel_Click(3);
    pad->endOpening();
}
BENCHMARK(BM_PadTilePageTurn)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The same turn with every photo read from disk again: what the kept pictures save.
void BM_PadTilePageTurnUncached(benchmark::State& state)
{
    LargeMenu& menu = largeMenu();
    pad::frmMenuSelectMain* pad = pad::menuPad();
    ShopSession session{LoginValues{}};
    session.메뉴목록 = readMenuAnswer(menu.menuBytes);
    pad->beginOpening(session, menu.order);
    pad->showAnswer(menu.padAnswer);
    for (auto _ : state) {
        pad::clearFittedMenuPictures();
        pad->CmdLabel_Click(3);
    }
    pad->endOpening();
}
BENCHMARK(BM_PadTilePageTurnUncached)->Unit(benchmark::kMillisecond);

const bool g_verdict = tn::bench::addVerdict("the menu pad", [](tn::bench::VerdictReport& report) {
    report.below("first opening ms", report.medianOf("BM_PadFirstOpening"), 200);
    report.below("page turn ms", report.medianOf("BM_PadTilePageTurn"), 16);
});

} // namespace
