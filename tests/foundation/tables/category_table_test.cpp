#include "foundation/tables/category_table.h"

#include "foundation/settings/app_state.h"
#include "foundation/tables/menu_table.h"
#include "shop_service/menu.h"
#include "testsupport/service/load_reasons.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tn;

namespace {

// The last field is the reverse of the service's foldYN: Y gives an empty string, while N or a
// missing token gives O.
CategoryRecord row(const QString& num, const QString& name, const QString& discount, const QString& saving,
                   const QString& useYN, const QString& unfolded)
{
    return CategoryRecord {num, name, discount, saving, useYN, unfolded};
}

} // namespace

TEST(CategoryTable, ReadsRecordsInOrderWithoutUncategorised)
{
    // The second record is named 분류없음 and is dropped, so four records give three rows.
    const QString answer = QStringLiteral(
        "<menuvlr>num[1]numcategory[찌개]categorydiscount[5]discountsaving[3]saving YN[Y]YNfoldYN[Y]foldYN</menuvlr>"
        "<menuvlr>num[2]numcategory[분류없음]categorydiscount[0]discountsaving[0]saving YN[Y]YNfoldYN[N]foldYN</menuvlr>"
        // foldYN before the use flag must not be taken for it.
        "<menuvlr>num[3]numcategory[면!123!밥]categoryfoldYN[N]foldYN YN[N]YNdiscount[0]discountsaving[1]saving</menuvlr>"
        // A use flag without its blank is not the use flag; a missing foldYN means unfolded.
        "<menuvlr>YN[Y]YNnum[4]numcategory[음료]category</menuvlr>");
    // The service writes an ampersand in a name as !123!, and the table holds it as the full-width
    // ＆: 면!123!밥 becomes 면＆밥. Tokens missing from a record leave their fields empty, as the rates
    // of record 4 show.
    const CategoryTable expected = {
        row(u"1"_qs, u"찌개"_qs, u"5"_qs, u"3"_qs, u"Y"_qs, QString()),
        row(u"3"_qs, u"면＆밥"_qs, u"0"_qs, u"1"_qs, u"N"_qs, u"O"_qs),
        row(u"4"_qs, u"음료"_qs, QString(), QString(), QString(), u"O"_qs),
    };
    EXPECT_EQ(readCategoryAnswer(answer.toUtf8()), expected);
}

TEST(CategoryTable, AnswersWithoutKeptCategoriesGiveNoRows)
{
    for (const QString& answer :
         {QString(), u"실패"_qs, u"<menuvlr>num[2]numcategory[분류없음]category YN[Y]YN</menuvlr>"_qs}) {
        SCOPED_TRACE(answer.toStdString());
        EXPECT_TRUE(readCategoryAnswer(answer.toUtf8()).isEmpty());
    }
}

class CategoryServiceTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        // 분류없음 takes number 2, so a category added later gets 3 and the loaded table goes from 1
        // straight to 3.
        return QJsonDocument::fromJson(R"({"menu": {
            "categories": [{"num": 1, "name": "면류", "discount": 0, "saving": 2, "foldYN": "N"},
                           {"num": 2, "name": "분류없음"}],
            "items": [{"num": 11, "title": "칼국수", "price": 8000, "category": "면류"}]}})")
            .object();
    }

    shop::MenuCategory serviceCategory(const QString& name)
    {
        // The category is copied while the lock is held, because the found pointer must not be
        // used after it is released. An unknown name gives a default MenuCategory.
        return service().withLock([&](shop::ShopService& s) {
            const shop::MenuCategory* found = s.state<shop::MenuState>().findCategory(name);
            return found ? *found : shop::MenuCategory {};
        });
    }
};

TEST_F(CategoryServiceTest, AddsRenamesAndDeletesCategories)
{
    // Starts as Refused, so the Done expected below can only have been written by the call.
    WriteOutcome ratesSaved = WriteOutcome::Refused;
    ASSERT_EQ(Add_대분류(session().login(), u"밥&찌개"_qs, u"5"_qs, u"3"_qs, u"Y"_qs, &ratesSaved), WriteOutcome::Done);
    EXPECT_EQ(ratesSaved, WriteOutcome::Done);
    // Adding takes two requests: the first carries only the login and the name, the second sets
    // the rates and the fold flag.
    const auto added = requestsTo("/Admin/categoryAdd.php");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].keys(), (QStringList {u"ID"_qs, u"PassWord"_qs, u"categoryt"_qs}));
    EXPECT_EQ(added[0].field(u"categoryt"_qs), u"밥!123!찌개"_qs);
    const auto follow = requestsTo("/Admin/categoryedit.php");
    ASSERT_EQ(follow.size(), 1u);
    EXPECT_EQ(follow[0].keys(), (QStringList {u"ID"_qs, u"PassWord"_qs, u"categoryt"_qs, u"categoryt2"_qs, u"discount"_qs,
                                             u"saving"_qs, u"foldYN"_qs}));
    // In an edit, categoryt is the name to find and categoryt2 the name to give. The follow-up
    // gives the new category its own name again, so it renames nothing.
    EXPECT_EQ(follow[0].field(u"categoryt2"_qs), u"밥!123!찌개"_qs);

    ASSERT_TRUE(Read_대분류_전체(session()));
    // The requests sent no use flag, yet the new row is loaded with Y. Its foldYN of Y shows as an
    // empty last field, while the seeded N shows as O.
    EXPECT_EQ(session().대분류목록, (CategoryTable {row(u"1"_qs, u"면류"_qs, u"0"_qs, u"2"_qs, u"Y"_qs, u"O"_qs),
                                     row(u"3"_qs, u"밥＆찌개"_qs, u"5"_qs, u"3"_qs, u"Y"_qs, QString())}));

    // Without this the follow-up edit of the add would still be counted, and the size check below
    // would find two requests.
    service().clearRequests();
    ASSERT_EQ(Modify_대분류(session().login(), u"면류"_qs, u"국수"_qs, u"10"_qs, u"1"_qs, u"Y"_qs), WriteOutcome::Done);
    const auto renamed = requestsTo("/Admin/categoryedit.php");
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].field(u"categoryt"_qs), u"면류"_qs);
    EXPECT_EQ(renamed[0].field(u"categoryt2"_qs), u"국수"_qs);
    EXPECT_EQ(renamed[0].field(u"discount"_qs), u"10"_qs);
    EXPECT_EQ(renamed[0].field(u"foldYN"_qs), u"Y"_qs);
    ASSERT_TRUE(Read_대분류_전체(session()));
    ASSERT_EQ(session().대분류목록.size(), 2);
    // The number stays 1 through the rename, and the change of foldYN from N to Y empties the last
    // field.
    EXPECT_EQ(session().대분류목록[0], row(u"1"_qs, u"국수"_qs, u"10"_qs, u"1"_qs, u"Y"_qs, QString()));
    // The items follow their category's new name.
    ASSERT_TRUE(Read_메뉴(session(), u"전체"_qs));
    EXPECT_EQ(session().메뉴목록[0][MenuCol::Category], u"국수"_qs);

    // The caller passes a plain &, which is sent as !123!, although the loaded table spells the
    // same name with ＆.
    ASSERT_EQ(Delete_대분류(session().login(), u"밥&찌개"_qs), WriteOutcome::Done);
    EXPECT_EQ(requestsTo("/Admin/categorydelete.php").at(0).field(u"categoryt"_qs), u"밥!123!찌개"_qs);
    ASSERT_TRUE(Read_대분류_전체(session()));
    ASSERT_EQ(session().대분류목록.size(), 1);
    EXPECT_EQ(session().대분류목록[0].name, u"국수"_qs);

    const QString log = readLog(u"_WinHttp_3"_qs);
    for (const QString& procedure : {u"Add_대분류"_qs, u"Modify_대분류"_qs, u"Delete_대분류"_qs, u"Read_대분류_전체"_qs})
        EXPECT_TRUE(log.contains(procedure + u"() ... ResponseStr:\r\n"_qs)) << procedure.toStdString();
    // The log records the exchanges with the service, and the login password must not turn up in
    // it.
    EXPECT_FALSE(log.contains(session().login().LoginPW));
}

TEST_F(CategoryServiceTest, AFailedFollowUpEditIsReportedWhileTheCategoryExists)
{
    // Only the edit path fails, so the add itself goes through and just its follow-up is hit.
    service().setFault("/Admin/categoryedit.php", shop::Fault::Status500);
    // Starts as Done, so the check below fails if the call leaves it unwritten.
    WriteOutcome ratesSaved = WriteOutcome::Done;
    EXPECT_EQ(Add_대분류(session().login(), u"구이"_qs, u"5"_qs, u"3"_qs, u"Y"_qs, &ratesSaved), WriteOutcome::Done);
    EXPECT_NE(ratesSaved, WriteOutcome::Done);
    // The failed follow-up is tried once and not repeated.
    EXPECT_EQ(requestsTo("/Admin/categoryedit.php").size(), 1u);
    const shop::MenuCategory created = serviceCategory(u"구이"_qs);
    EXPECT_EQ(created.name, u"구이"_qs);
    // The asked rate of 5 never arrived: the category exists with a discount of 0.
    EXPECT_EQ(created.discount, u"0"_qs);
}

TEST_F(CategoryServiceTest, EditsWithoutSuccessReturnFalse)
{
    WriteOutcome ratesSaved = WriteOutcome::Done;
    // 면류 already exists. A refused add sends no follow-up, and the rates are reported as refused
    // with it.
    EXPECT_EQ(Add_대분류(session().login(), u"면류"_qs, u"1"_qs, u"1"_qs, u"N"_qs, &ratesSaved), WriteOutcome::Refused);
    EXPECT_EQ(ratesSaved, WriteOutcome::Refused);
    EXPECT_TRUE(requestsTo("/Admin/categoryedit.php").empty());
    EXPECT_EQ(Modify_대분류(session().login(), u"없는분류"_qs, u"새이름"_qs, u"0"_qs, u"0"_qs, u"N"_qs), WriteOutcome::Refused);
    EXPECT_EQ(Delete_대분류(session().login(), u"없는분류"_qs), WriteOutcome::Refused);

    for (const shop::Fault fault : {shop::Fault::EmptyBody, shop::Fault::Status500, shop::Fault::Refusal}) {
        // The asterisk applies the fault to every path, so all four calls below meet it.
        service().setFault("*", fault);
        // A 500 page may come after the work: no edit is taken for done, nor for refused.
        const WriteOutcome outcome = fault == shop::Fault::Status500 ? WriteOutcome::Unknown : WriteOutcome::Refused;
        EXPECT_EQ(Add_대분류(session().login(), u"새분류"_qs, u"0"_qs, u"0"_qs, u"N"_qs), outcome);
        EXPECT_EQ(Modify_대분류(session().login(), u"면류"_qs, u"국수"_qs, u"0"_qs, u"0"_qs, u"N"_qs), outcome);
        EXPECT_EQ(Delete_대분류(session().login(), u"면류"_qs), outcome);
        // A failed load is no empty table (what it keeps: ALoadThatDidNotComeBackKeepsThePreviousTable);
        // the empty answer is the list of a shop without categories.
        const QString reason = test::reasonOf(Read_대분류_전체(session()));
        if (fault == shop::Fault::EmptyBody)
            EXPECT_EQ(reason, QString());
        else
            EXPECT_TRUE(test::isLoadReason(reason, fault));
    }
    service().clearFaults();
    // 면류 is still stored as number 1, so none of the failed renames and deletes took effect.
    EXPECT_EQ(serviceCategory(u"면류"_qs).num, 1);
}

TEST_F(CategoryServiceTest, ALoadThatDidNotComeBackKeepsThePreviousTable)
{
    ASSERT_TRUE(Read_대분류_전체(session()));
    const CategoryTable before = session().대분류목록;
    // One row, because the seeded 분류없음 is dropped on loading.
    ASSERT_EQ(before.size(), 1);
    const QString failureLine = u"Read_대분류_전체() ... 불러오지 못했습니다. ("_qs;
    for (const auto& [faultName, fault] : test::kListLoadFaults) {
        SCOPED_TRACE(faultName);
        service().setFault("/Admin/categoryloading.php", fault);
        // The log grows with each round of the loop, so the new failure line is counted as a
        // difference.
        const qsizetype linesBefore = readLog().count(failureLine);
        const QString reason = test::reasonOf(Read_대분류_전체(session()));
        EXPECT_TRUE(test::isLoadReason(reason, fault));
        EXPECT_EQ(readLog().count(failureLine) - linesBefore, 1);
        // The reason handed to the caller also stands in the log, between the brackets of the
        // failure line.
        EXPECT_TRUE(readLog().contains(failureLine + reason + u")"_qs));
        EXPECT_EQ(session().대분류목록, before);
    }
    // A shop without categories: the stand-in's empty list is an empty table.
    service().clearFaults();
    // An empty list counts as a successful load and replaces the table, whereas the faults above
    // leave the old one in place.
    service().withLock([](shop::ShopService& s) { s.state<shop::MenuState>().categories.clear(); });
    EXPECT_TRUE(Read_대분류_전체(session()));
    EXPECT_TRUE(session().대분류목록.isEmpty());
}
