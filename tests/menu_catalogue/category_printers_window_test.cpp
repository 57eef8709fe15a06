/*
 * Presses the controls that give one category's items their three printers, and checks the page,
 * the message boxes and what the test service received. SetUp() stores printers on the items,
 * hooks the real printer function into the page, opens it and selects "국수", so the tests start
 * with that category's combos filled. A press of "설 정" goes from the combos through a yes/no
 * question to one request and, on success, to a reload of the menu. Boxes and requests are
 * recorded as they happen, so tests clear them where leftovers would count.
 */
#include "catalogue_fixture.h"

#include "foundation/ui/window_helpers_gui.h"
#include "menu_catalogue/catalogue_dialogs.h"
#include "shop_service/menu.h"
#include "waiting_settings/category_printers_gui.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tn;

namespace {

const char* kPrinters = "/Admin/categoryeditprint.php";
const char* kMenu = "/Admin/menuloading1.php";
// Expected for the combos typePrinters() fills: " 주방 " is named trimmed, the ampersand stays
// single, and the blank third combo reads '없음'.
const QString kAsked = QStringLiteral("[국수] 전체 메뉴의 프린터를 '주방', '바 & 홀', '없음'(으)로 설정하시겠습니까?");

class CategoryPrintersPageTest : public test::CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Without this hook a press of "설 정" would not reach the real function, whose question and
        // request the tests check.
        m_dialogs.setCategoryPrinters = [](QWidget* page, ShopSession& session, const QString& number, const QString& name,
                                           const std::array<QString, 3>& printers) {
            return settings::대분류프린터_설정(page, session.login(), number, name, printers);
        };
        // Every item of "국수" prints in the kitchen; the first two also at the bar, the rest
        // at the counter.
        service().withLock([](shop::ShopService& s) {
            // Slot by slot, the items agree on 주방, split between 바 and 카운터, and agree on an empty
            // third slot, which the closing semicolon leaves. Stored before openPage(), so the
            // page loads these values.
            for (shop::MenuItem& item : s.state<shop::MenuState>().items)
                item.values[QStringLiteral("printtext")] = item.num <= 2 ? QStringLiteral("주방;바;") : QStringLiteral("주방;카운터;");
        });
        openPage();
        tn::test::press(tn::test::namedChild<QPushButton>(*m_page, "ssrMenuTitle0")); // "국수", number 1
    }

    // The three printer combos of the selected category and its "설 정" button.
    QComboBox* printerBox(int index) const
    {
        return tn::test::namedChild<QComboBox>(*m_page, QStringLiteral("대분류프린터%1").arg(index));
    }
    QPushButton* setButton() const { return tn::test::namedChild<QPushButton>(*m_page, "CMD13"); }

    // One name with spaces around it, one with an ampersand and one blank cover trimming, escaping
    // and "no printer". Clearing the requests last drops those made while opening the page, so
    // later counts start from zero.
    void typePrinters()
    {
        printerBox(0)->setEditText(QStringLiteral(" 주방 "));
        printerBox(1)->setEditText(QStringLiteral("바 & 홀"));
        printerBox(2)->setEditText(QString());
        service().clearRequests();
    }

    QStringList shownPrinters() const
    {
        return {printerBox(0)->currentText(), printerBox(1)->currentText(), printerBox(2)->currentText()};
    }
};

} // namespace

// "설 정" sends what the combos show, so they show what the category's items have: where the
// items differ, nothing.
TEST_F(CategoryPrintersPageTest, TheCombosShowThePrintersTheCategorysItemsShare)
{
    // Slot 1 is 주방 throughout; slot 2 holds both 바 and 카운터, so it shows blank instead of one of
    // them.
    EXPECT_EQ(shownPrinters(), (QStringList{QStringLiteral("주방"), QString(), QString()}));
    // A category without items must blank the combos, or 주방 from the category before would stay
    // and could be sent for this one.
    tn::test::press(tn::test::namedChild<QPushButton>(*m_page, "ssrMenuTitle1")); // "빈분류", no items
    EXPECT_EQ(shownPrinters(), (QStringList{QString(), QString(), QString()}));
    tn::test::press(tn::test::namedChild<QPushButton>(*m_page, "ssrMenuTitle0"));
    EXPECT_EQ(shownPrinters(), (QStringList{QStringLiteral("주방"), QString(), QString()}));
    tn::test::expectWindowWhole(*m_page, nullptr, nullptr, QStringLiteral("frm메뉴설정-category-printers"));
}

TEST_F(CategoryPrintersPageTest, TheQuestionNamesThePrintersAndNoSendsNothing)
{
    typePrinters();
    // The answer is queued before the press, because the question opens during it.
    m_boxes.answerNext(MsgAnswer::No);
    tn::test::press(setButton());
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown()[0].text, kAsked);
    EXPECT_EQ(m_boxes.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(service().requests().empty());
    // Answering No leaves the typed text in place, so the user can correct it and press again.
    EXPECT_EQ(printerBox(1)->currentText(), QStringLiteral("바 & 홀"));
    EXPECT_TRUE(setButton()->isEnabled());

    // Nothing chosen: every printer is named as none.
    m_boxes.clear();
    for (int i = 0; i < 3; ++i)
        printerBox(i)->setEditText(QString());
    m_boxes.answerNext(MsgAnswer::No);
    tn::test::press(setButton());
    EXPECT_EQ(m_boxes.texts(),
              QStringList{QStringLiteral("[국수] 전체 메뉴의 프린터를 '없음', '없음', '없음'(으)로 설정하시겠습니까?")});
    EXPECT_TRUE(service().requests().empty());
}

TEST_F(CategoryPrintersPageTest, TheWholeCategoryGetsThePrintersAndTheFormStartsANewItem)
{
    catalogue::frm메뉴설정& page = *m_page;
    // Opens an item first, so that the empty number label checked after the press shows a real
    // reset of the form.
    tn::test::press(tn::test::namedChild<QPushButton>(page, "sspMenu0"));
    ASSERT_FALSE(tn::test::namedChild<QLabel>(page, "AN")->text().isEmpty());
    typePrinters();
    tn::test::press(setButton());

    ASSERT_EQ(requestsTo(kPrinters).size(), 1u);
    const shop::Request sent = requestsTo(kPrinters)[0];
    // mid(2) skips the two leading pairs, leaving the keys that belong to this request.
    EXPECT_EQ(sent.keys().mid(2), (QStringList{QStringLiteral("categorynum"), QStringLiteral("print")}));
    EXPECT_EQ(sent.field(QStringLiteral("categorynum")), QStringLiteral("1"));
    // Three slots joined by two semicolons: " 주방 " is trimmed, and the blank third slot leaves the
    // text ending in a semicolon.
    EXPECT_EQ(sent.field(QStringLiteral("print")), QStringLiteral("주방;바 & 홀;"));
    EXPECT_EQ(requestsTo(kMenu).size(), 1u);
    EXPECT_EQ(m_boxes.texts(), (QStringList{kAsked, QStringLiteral("설정되었습니다.")}));
    // The reload keeps the category selected, though the item form has been emptied.
    EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("국수"));
    EXPECT_EQ(tn::test::namedChild<QLabel>(page, "AN")->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), tn::test::namedChild<QLineEdit>(page, "상품명"));
    // The items now agree in each slot, so the second combo, blank at the start, shows its
    // printer; the first has lost its spaces.
    EXPECT_EQ(shownPrinters(), (QStringList{QStringLiteral("주방"), QStringLiteral("바 & 홀"), QString()}));
    EXPECT_FALSE(tn::test::namedChild<QLabel>(page, "picWait")->isVisible());

    // A different tile from the one opened earlier: its own combos must hold the new printers too,
    // as the request covers the whole category.
    tn::test::press(tn::test::namedChild<QPushButton>(page, "sspMenu4"));
    EXPECT_EQ(tn::test::namedChild<QComboBox>(page, "프린터0")->currentText(), QStringLiteral("주방"));
    EXPECT_EQ(tn::test::namedChild<QComboBox>(page, "프린터1")->currentText(), QStringLiteral("바 & 홀"));
    EXPECT_EQ(tn::test::namedChild<QComboBox>(page, "프린터2")->currentText(), QString());
}

TEST_F(CategoryPrintersPageTest, ARefusalShowsTheMessageAndReloadsNothing)
{
    typePrinters();
    for (const shop::Fault fault : {shop::Fault::EmptyBody, shop::Fault::Refusal}) {
        SCOPED_TRACE(fault == shop::Fault::EmptyBody ? "empty answer" : "refusal");
        // Both recorders are emptied in each round; otherwise the second fault would see two
        // requests and four texts.
        service().clearRequests();
        m_boxes.clear();
        service().setFault(kPrinters, fault);
        tn::test::press(setButton());
        EXPECT_EQ(requestsTo(kPrinters).size(), 1u);
        EXPECT_TRUE(requestsTo(kMenu).empty());
        EXPECT_EQ(m_boxes.texts(), (QStringList{kAsked, QStringLiteral("설정에 실패했습니다!")}));
        EXPECT_EQ(printerBox(1)->currentText(), QStringLiteral("바 & 홀")); // kept
        EXPECT_TRUE(setButton()->isEnabled());
    }
}

TEST_F(CategoryPrintersPageTest, WithoutACategoryNothingIsSent)
{
    service().clearRequests();
    // Called directly, since the fixture's page has a category selected. A printer is passed, so
    // the missing category is what stops it: false comes back after one message, with no question
    // and no request.
    EXPECT_FALSE(settings::대분류프린터_설정(m_page.get(), session().login(), QString(), QString(), {QStringLiteral("주방"), QString(), QString()}));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("'대분류'가 지정되지 않았습니다!")});
    EXPECT_TRUE(service().requests().empty());
}
