/*
 * Sends item requests to the test shop service and checks both the reported outcome and the items
 * the service then holds. One item goes through its whole life: registered, renamed under its new
 * number, and deleted, so that the list ends as it began. In between, requests are made to fail,
 * to separate a refusal from an outcome nobody can know.
 */
#include "menu_catalogue/item_requests.h"

#include "shop_service/menu.h"
#include "testsupport/service/service_test.h"

using namespace tn;
using namespace tn::catalogue;

namespace {

class ItemRequestServiceTest : public test::ServiceTest
{
protected:
    // Copies the titles in stored order while holding the lock, so the checks can run after it is
    // released.
    std::vector<QString> titles()
    {
        return m_service->withLock([](shop::ShopService& s) {
            std::vector<QString> out;
            for (const shop::MenuItem& item : s.state<shop::MenuState>().items)
                out.push_back(item.value(QStringLiteral("title")));
            return out;
        });
    }

    // Gives the number of the first item with this title, or an empty string if none has it; the
    // title must therefore be unique.
    QString numberOf(const QString& title)
    {
        return m_service->withLock([&](shop::ShopService& s) -> QString {
            for (const shop::MenuItem& item : s.state<shop::MenuState>().items) {
                if (item.value(QStringLiteral("title")) == title)
                    return QString::number(item.num);
            }
            return QString();
        });
    }
};

} // namespace

TEST_F(ItemRequestServiceTest, RegisterModifyAndDeleteReachTheirPathsAndAreConfirmed)
{
    ItemFormValues values;
    values.상품명 = QStringLiteral("냉면");
    values.가격 = QStringLiteral("9000");
    values.대분류 = QStringLiteral("면");
    const std::vector<QString> before = titles();

    // The optional is dereferenced unchecked, which holds because these values have no option
    // group that could fail to convert.
    ASSERT_EQ(postItemRequest(session().login(), ItemRequest::Register, *itemRequestBody(session().login(), values, false)), WriteOutcome::Done);
    ASSERT_EQ(titles().size(), before.size() + 1);
    EXPECT_EQ(titles().back(), QStringLiteral("냉면"));
    ASSERT_EQ(requestsTo("/Admin/menuadd.php").size(), 1u);

    // The service assigns the number, so it is looked up by title before the rename.
    values.AN = numberOf(QStringLiteral("냉면"));
    values.상품명 = QStringLiteral("물냉면");
    ASSERT_EQ(postItemRequest(session().login(), ItemRequest::Modify, *itemRequestBody(session().login(), values, true)), WriteOutcome::Done);
    EXPECT_EQ(titles().back(), QStringLiteral("물냉면"));
    EXPECT_EQ(requestsTo("/Admin/menuaddedit.php").at(0).field(QStringLiteral("number")), values.AN);

    // A refusal is no success, and neither is an answer that was not confirmed.
    EXPECT_EQ(postItemRequest(session().login(), ItemRequest::Delete, deleteRequestBody(session().login(), QStringLiteral("999999"))), WriteOutcome::Refused);
    // An empty answer counts as refused. A dropped connection or a status 500 leaves it unknown
    // whether the change was made, even when an answer came with it.
    for (const auto& [fault, outcome] : {std::pair {shop::Fault::EmptyBody, WriteOutcome::Refused},
                                         std::pair {shop::Fault::Drop, WriteOutcome::Unknown},
                                         std::pair {shop::Fault::Status500WithAnswer, WriteOutcome::Unknown}}) {
        m_service->setFault("*", fault);
        EXPECT_EQ(postItemRequest(session().login(), ItemRequest::Modify, *itemRequestBody(session().login(), values, true)), outcome);
        // The fault covers all paths, so the delete below would fail if it stayed set.
        m_service->clearFaults();
    }
    ASSERT_EQ(postItemRequest(session().login(), ItemRequest::Delete, deleteRequestBody(session().login(), values.AN)), WriteOutcome::Done);
    EXPECT_EQ(titles(), before);
}
