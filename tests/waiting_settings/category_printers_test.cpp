/*
 * Checks that one save of a category's printers reaches every menu item in that category and no
 * other. The tests post through a service seeded with two categories, look at the request that
 * arrived and the log, then read the menu back to compare each item's printer text. Two refused
 * saves close the test.
 */
#include "waiting_settings/category_printers.h"

#include "foundation/tables/menu_table.h"
#include "testsupport/service/service_test.h"

#include <QJsonDocument>

using namespace tn;

namespace {

const char* kPrinters = "/Admin/categoryeditprint.php";

class CategoryPrintersTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        // Item 102 starts with no printer text and 201 belongs to the other category, so the
        // read-back can show both an item gaining printers and one left alone.
        return QJsonDocument::fromJson(R"({"menu": {
            "categories": [{"num": 1, "name": "찌개"}, {"num": 2, "name": "구이"}],
            "items": [{"num": 101, "title": "김치찌개", "category": "찌개", "printtext": "주방;;"},
                      {"num": 102, "title": "된장찌개", "category": "찌개"},
                      {"num": 201, "title": "삼겹살", "category": "구이", "printtext": "그릴;;"}]}})")
            .object();
    }
};

} // namespace

TEST_F(CategoryPrintersTest, EveryItemOfTheCategoryGetsThePrinters)
{
    // Names are trimmed, the empty one is dropped and each remaining one is followed by a
    // semicolon, so these three become "주방;a&b;". The ampersand must arrive as text, not split the
    // form into another field.
    EXPECT_EQ(settings::postCategoryPrinters(session().login(), QStringLiteral("1"), {QStringLiteral(" 주방 "), QStringLiteral("a&b"), QString()}),
              WriteOutcome::Done);
    // A fatal assertion, because the next line takes element 0.
    ASSERT_EQ(requestsTo(kPrinters).size(), 1u);
    const shop::Request sent = requestsTo(kPrinters)[0];
    EXPECT_EQ(sent.keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("categorynum"),
                                        QStringLiteral("print")}));
    EXPECT_EQ(sent.field(QStringLiteral("print")), QStringLiteral("주방;a&b;"));
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp_3")).contains(QStringLiteral("대분류프린터_설정() ... ")));

    ASSERT_TRUE(Read_메뉴(session(), QStringLiteral("전체")));
    for (const MenuRecord& row : session().메뉴목록) {
        // Items 101 and 102 both take the new text, while 201 must keep its seeded "그릴;;".
        const QString expected = row[MenuCol::Category] == QStringLiteral("찌개") ? QStringLiteral("주방;a&b;")
                                                                                  : QStringLiteral("그릴;;");
        EXPECT_EQ(row[MenuCol::PrintText], expected) << row[MenuCol::Title].toStdString();
    }

    // No category 99 is seeded, so the service turns the save down; below, an empty answer to an
    // existing category counts as Refused too.
    EXPECT_EQ(settings::postCategoryPrinters(session().login(), QStringLiteral("99"), {}), WriteOutcome::Refused);
    m_service->setFault(kPrinters, shop::Fault::EmptyBody);
    EXPECT_EQ(settings::postCategoryPrinters(session().login(), QStringLiteral("1"), {}), WriteOutcome::Refused);
}
