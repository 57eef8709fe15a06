// A new shop, with nothing on the service yet, set up from the counter: every list it reads is
// the service's empty list, and each first record can be made from it.
#include "coupons/coupon/coupon_page_gui.h"
#include "coupons/points_coupons_window.h"
#include "coupons/rewards/first_signup_page_gui.h"
#include "coupons/rewards/recommend_page_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/ui/window_helpers_gui.h"
#include "menu_catalogue/catalogue_window.h"
#include "menu_structure/category_editor_dialog.h"
#include "shop_service/coupon.h"
#include "shop_service/menu.h"
#include "shop_service/rewards.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "testsupport/windows/wired_activation.h"
#include "waiting_settings/approvals/approval_list_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tn;
using tn::test::namedChild;
using test::namedChild;

namespace {

// The stand-in's own new shop: the account and nothing else (no category, no item, no coupon,
// no waiting device, no application).
class NewShopFlowTest : public test::ServiceTest
{
protected:
    // The base fixture comes up first. FakeMainWindow then gets a raw pointer to m_main through
    // dim, so the widget has to exist before it and outlive it.
    void SetUp() override
    {
        ServiceTest::SetUp();
        m_main = std::make_unique<QWidget>();
        m_main->resize(1022, 726);
        m_fakeMain = std::make_unique<test::FakeMainWindow>();
        m_fakeMain->dim = m_main.get();
        m_main->show();
    }

    // Takes things down in the reverse order of SetUp: the holder of the raw dim pointer goes
    // before the widget it points to, and the base fixture goes last.
    void TearDown() override
    {
        m_fakeMain.reset();
        m_main.reset();
        ServiceTest::TearDown();
    }

    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<test::FakeMainWindow> m_fakeMain;
    // Collects box texts across the whole test, so a step that checks its own messages calls
    // clear() first.
    test::MessageBoxScript m_boxes;
};

} // namespace

// The steps run in a fixed order because later ones use earlier records: the item is filed under
// the category, and the sign-up reward carries the number of the coupon.
TEST_F(NewShopFlowTest, ANewShopRegistersItsFirstCategoryItemAndCouponAndSetsItsRewards)
{
    // Joins the texts at the moment of the call, so a failed check prints the boxes seen up to
    // that point.
    const auto said = [this] { return m_boxes.texts().join(u'|').toStdString(); };

    // The first category.
    {
        // The editor is a stack object with m_main as parent. The block destroys it before
        // TearDown deletes m_main, so the parent never tries to delete it.
        structure::frm메뉴설정_대분류 editor(session(), m_main.get());
        editor.armFirstActivation();
        editor.show();
        ASSERT_TRUE(test::waitUntilOpened(editor));
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << said();
        Grid* list = test::namedChild<Grid>(editor, "SPR");
        EXPECT_EQ(list->maxRows(), 0);
        test::namedChild<QLineEdit>(editor, "분류명")->setText(QStringLiteral("면류"));
        test::pressNamed(editor, QStringLiteral("CMD1"));
        EXPECT_EQ(list->maxRows(), 1);
        editor.close();
    }
    // The lambda returns the list by value, so the checks below work on a copy, outside the lock.
    const auto categories = service().withLock([](shop::ShopService& s) { return s.state<shop::MenuState>().categories; });
    // An ASSERT, since the next line reads element 0 and must not be reached with an empty list.
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].name, QStringLiteral("면류"));

    // The first item, in the category just made; the catalogue of a category without items
    // loads as empty.
    m_boxes.clear();
    {
        catalogue::frm메뉴설정 page(session(), m_main.get());
        page.show();
        m_main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
        test::activateAsWired(page);
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << said();
        // Nothing was clicked to select this category. The item saved below has to end up in it,
        // which the check on items[0] confirms.
        EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("면류"));
        namedChild<QLineEdit>(page, QStringLiteral("상품명"))->setText(QStringLiteral("칼국수"));
        namedChild<QLineEdit>(page, QStringLiteral("가격"))->setText(QStringLiteral("8000"));
        test::press(namedChild<QPushButton>(page, QStringLiteral("CMD6")));
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << said();
    }
    const auto items = service().withLock([](shop::ShopService& s) { return s.state<shop::MenuState>().items; });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].value(QStringLiteral("category")), QStringLiteral("면류"));

    // The first coupon, then the recommendation and the first sign-up, from a window that
    // opened on the empty coupon list without a word.
    m_boxes.clear();
    // Stays open to the end of the test, because the coupon, recommendation and sign-up steps all
    // work on pages of this one window.
    coupons::frm포인트쿠폰 window(session());
    window.armFirstActivation();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << said();
    EXPECT_EQ(namedChild<Grid>(window.coupons(), "SPR2")->maxRows(), 0);
    test::press(namedChild<PageButton>(window.coupons(), "CMD12"));
    namedChild<QLineEdit>(window.coupons(), "txtA쿠폰명")->setText(QStringLiteral("첫 쿠폰"));
    test::press(namedChild<PageButton>(window.coupons(), "CMD13"));
    // Compares the complete list, so an extra box, a missing one or a different order fails here.
    EXPECT_EQ(m_boxes.texts(), (QStringList {QStringLiteral("쿠폰을 등록하시겠습니까?"), QStringLiteral("등록완료!")}));
    const auto coupons = service().withLock([](shop::ShopService& s) { return s.state<shop::CouponState>().coupons; });
    ASSERT_EQ(coupons.size(), 1u);
    EXPECT_EQ(namedChild<Grid>(window.coupons(), "SPR2")->maxRows(), 1);

    // Cleared once for both saves that follow; their boxes are compared together as one list of
    // three.
    m_boxes.clear();
    test::press(namedChild<QPushButton>(window, QStringLiteral("CMD2")));
    ASSERT_TRUE(namedChild<PageButton>(window.recommendation(), "CMD11")->isEnabled()) << said();
    namedChild<QLineEdit>(window.recommendation(), "txt추천이벤트명")->setText(QStringLiteral("친구 추천"));
    test::saveGrab(window, QStringLiteral("new_shop_recommendation"));
    test::press(namedChild<PageButton>(window.recommendation(), "CMD11"));
    test::press(namedChild<QPushButton>(window, QStringLiteral("CMD4")));
    ASSERT_TRUE(namedChild<PageButton>(window.firstSignup(), "CMD15")->isEnabled()) << said();
    namedChild<QCheckBox>(window.firstSignup(), "chkE쿠폰지급")->setChecked(true);
    test::press(namedChild<PageButton>(window.firstSignup(), "CMD15"));
    // The recommendation gives two boxes, a question and a confirmation; the sign-up gives only
    // its question.
    EXPECT_EQ(m_boxes.texts(), (QStringList {QStringLiteral("추천이벤트를 저장하시겠습니까?"), QStringLiteral("저장완료!"),
                                             QStringLiteral("첫 가입 이벤트를 저장하시겠습니까?")}));
    const auto rewards = service().withLock([](shop::ShopService& s) { return s.state<shop::RewardState>(); });
    EXPECT_EQ(rewards.recommend.at(QStringLiteral("eventName")), QStringLiteral("친구 추천"));
    EXPECT_TRUE(rewards.firstSignupText.contains(QStringLiteral("YNCoupon[Y]YNCoupon")));
    // Values sit between a repeated key, as KEY[value]KEY. With a coupon number of 7 the text
    // would have to contain YNCOUPONTEXT[7]YNCOUPONTEXT. The test picks no coupon itself, so the
    // number must come from the one made above.
    EXPECT_TRUE(rewards.firstSignupText.contains(QStringLiteral("YNCOUPONTEXT[") + coupons[0].num + QStringLiteral("]YNCOUPONTEXT")))
        << rewards.firstSignupText.toStdString();
}

TEST_F(NewShopFlowTest, ApprovalsWithoutADeviceShowAnEmptyListWithoutAMessage)
{
    frmVlm관리자용앱_승인리스트 list(session());
    list.armFirstActivation();
    list.show();
    // Loaded once the list was asked for and its wait picture is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Both conditions are needed: a hidden picture could also mean that loading has not begun,
        // and a sent request does not mean that its answer has been handled.
        return !requestsTo("/qrform/TokenAdminLoadingWait.php").empty()
            && !namedChild<QWidget>(list, "picWait")->isVisible();
    }));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(namedChild<Grid>(list, "SPR_0")->maxRows(), 0);
    // Opening the list must ask the service exactly once; a second load on activation would make
    // this 2.
    EXPECT_EQ(requestsTo("/qrform/TokenAdminLoadingWait.php").size(), 1u);
}
