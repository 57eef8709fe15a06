// The catalogue page on a large menu (2,000 items in 40 categories): from the menu answer's
// text to the first page shown (the table read, the category buttons, 30 tiles, the empty item
// form, painted), and one turn of the tile page. The verdict, on the medians of the
// repetitions: the first page under 200 ms, the page turn under 16 ms.
#include "bench_support.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "menu_catalogue/catalogue_window.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

using namespace tn;

namespace {

// Wraps a value between two copies of its tag, so num with 7 gives num[7]num. The value goes in as
// it is, with nothing escaped.
QString tokenText(const QString& name, const QString& value)
{
    return name + QStringLiteral("[") + value + QStringLiteral("]") + name;
}

// Both answers take their category names from here, so an item's category text matches the name in
// the category answer exactly.
QString categoryName(int i) { return QStringLiteral("분류%1").arg(i); }

QString categoryAnswer(int categories)
{
    QString answer;
    for (int i = 1; i <= categories; ++i) {
        answer += QStringLiteral("<menuvlr>") + tokenText(QStringLiteral("num"), QString::number(i))
            + tokenText(QStringLiteral("category"), categoryName(i)) + tokenText(QStringLiteral("discount"), QStringLiteral("0"))
            + tokenText(QStringLiteral("saving"), QStringLiteral("0")) + QStringLiteral(" YN[Y]YN foldYN[N]foldYN</menuvlr>");
    }
    return answer;
}

// Items are numbered from 1 and dealt round the categories by 1 + i % categories: with 40, item 1
// falls in 분류2 and item 40 in 분류1. The page's 2,000 items therefore give 50 to each category, more
// than the 30 tiles of one page. Prices run from 1010 to 21000.
QString menuAnswer(int items, int categories)
{
    QString answer;
    for (int i = 1; i <= items; ++i) {
        // One option group with two choices, at 0 and 500, nested whole as the value of the item's
        // add1 token.
        const QString group = QStringLiteral("<menuadd1><yn>Y</yn><nooption>Y</nooption><field>맵기</field><mincount>1</mincount>"
                                             "<subtitle>순한맛</subtitle><subprice>0</subprice><subtitle>매운맛</subtitle>"
                                             "<subprice>500</subprice></menuadd1>");
        answer += QStringLiteral("<menuvlr>") + tokenText(QStringLiteral("num"), QString::number(i))
            + tokenText(QStringLiteral("title"), QStringLiteral("메뉴 %1").arg(i))
            + tokenText(QStringLiteral("price"), QString::number(1000 + i * 10))
            + tokenText(QStringLiteral("category"), categoryName(1 + i % categories))
            + tokenText(QStringLiteral("type"), QStringLiteral("단품")) + tokenText(QStringLiteral("menumin"), QStringLiteral("1"))
            + tokenText(QStringLiteral("add1"), group) + tokenText(QStringLiteral("infotext1"), QStringLiteral("구성"))
            + tokenText(QStringLiteral("infotext2"), QStringLiteral("설명!줄바꿈!둘째 줄"))
            + tokenText(QStringLiteral("printtext"), QStringLiteral("주방;;")) + QStringLiteral("</menuvlr>");
    }
    return answer;
}

// The members are built in the order they stand: the session must exist before the page that is
// constructed on it, and it outlives the page on the way out. The category list is read in before
// the window is shown, and all of this happens outside the timed loops.
struct Page
{
    Page()
    {
        session.대분류목록 = readCategoryAnswer(categories);
        page.show();
    }
    // The answers' UTF-8, as they come.
    const QByteArray categories = categoryAnswer(40).toUtf8();
    const QByteArray menu = menuAnswer(2000, 40).toUtf8();
    ShopSession session{LoginValues{}};
    catalogue::frm메뉴설정 page{session};
};

void BM_CatalogueFirstPage(benchmark::State& state)
{
    Page fixture;
    // Starts at 0 whenever the benchmark function is entered, and the remainder keeps the clicked
    // index within the category buttons.
    int round = 0;
    for (auto _ : state) {
        fixture.session.메뉴목록 = readMenuAnswer(fixture.menu);
        fixture.session.대분류목록 = readCategoryAnswer(fixture.categories);
        fixture.page.ShowMenuTitle(0);
        // A different category each round, so all 30 tiles are written again.
        fixture.page.ssrMenuTitle_Click(round++ % catalogue::kCategoryButtons);
        // repaint() paints at once, where update() would only queue the painting for an event loop
        // that does not run inside the timing.
        fixture.page.repaint();
        benchmark::DoNotOptimize(fixture.page.tile(29));
    }
}
BENCHMARK(BM_CatalogueFirstPage)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_CatalogueTilePageTurn(benchmark::State& state)
{
    Page fixture;
    // Reading the menu and opening the first category are done before the loop, so only the tile
    // page and its painting are timed.
    fixture.session.메뉴목록 = readMenuAnswer(fixture.menu);
    fixture.page.ShowMenuTitle(0);
    fixture.page.ssrMenuTitle_Click(0);
    // Taken once, so that the loop does not count fetching the caption.
    const QString category = fixture.page.selectedCategory().caption;
    for (auto _ : state) {
        fixture.page.MenuDISP(category, 1);
        fixture.page.repaint();
        benchmark::DoNotOptimize(fixture.page.tile(0));
    }
}
BENCHMARK(BM_CatalogueTilePageTurn)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Initialising this constant registers the verdict. The names given to medianOf repeat those of
// the benchmark functions and must change with them.
const bool g_verdict = tn::bench::addVerdict("the catalogue page", [](tn::bench::VerdictReport& report) {
    report.below("first opening ms", report.medianOf("BM_CatalogueFirstPage"), 200);
    report.below("page turn ms", report.medianOf("BM_CatalogueTilePageTurn"), 16);
});

} // namespace
