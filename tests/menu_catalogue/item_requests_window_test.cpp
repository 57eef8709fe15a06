#include "catalogue_fixture.h"

#include "foundation/clock.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/menu_table.h"
#include "menu_catalogue/catalogue_dialogs.h"
#include "shop_service/menu.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "testsupport/windows/wired_activation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

using namespace tn;
using namespace tn::catalogue;
using tn::test::namedChild;

namespace {

const std::string kAdd = "/Admin/menuadd.php";
const std::string kEdit = "/Admin/menuaddedit.php";
const std::string kDelete = "/Admin/menuadddelete.php";
const std::string kMenu = "/Admin/menuloading1.php";

class ItemRequestsTest : public tn::test::CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        Clock::setNowForTest(QDateTime(QDate(2026, 12, 15), QTime(14, 5)));
        openPage();
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("ssrMenuTitle1")));  // "빈분류", no items yet
        service().clearRequests();
    }

    // Presses register (6) or modify (7) with nothing recorded before it. Modify's question,
    // when it comes, is answered yes.
    void pressSave(int button)
    {
        service().clearRequests();
        m_boxes.clear();
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD%1").arg(button)));
    }

    // Button 4 with an option editor that hands back group slot (0..4) as text, applied
    // (옵션결과 1) or closed without applying (0).
    void runOptionEditor(int slot, const QString& text, int result)
    {
        m_dialogs.createOptionEditor = [slot, text, result](QWidget* parent, OptionEditorValues& values) -> QDialog* {
            values.옵션그룹[size_t(slot)] = text;
            values.옵션결과 = result;
            return new QDialog(parent);
        };
        m_page->setDialogs(m_dialogs);
        whenModalShown({});
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD4")));
    }

    // The form of a new item of "국수" (for button 6) or of the item 국수1 (for button 7), with
    // a name and a price that pass.
    void openForm(int button)
    {
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("ssrMenuTitle0")));
        if (button == 7)
            tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("sspMenu0")));
        namedChild<QLineEdit>(*m_page, QStringLiteral("상품명"))->setText(QStringLiteral("국수1"));
        namedChild<QLineEdit>(*m_page, QStringLiteral("가격"))->setText(QStringLiteral("8000"));
    }

    int tileOf(const QString& title) const
    {
        for (int i = 0; i < kTiles; ++i) {
            if (m_page->tile(i).caption.section(QLatin1Char('\n'), 0, 0) == title)
                return i;
        }
        return -1;
    }

    // The shop's item with this title on the service, by its escaped values.
    shop::MenuItem storedItem(const QString& title)
    {
        return service().withLock([&](shop::ShopService& s) {
            for (const shop::MenuItem& item : s.state<shop::MenuState>().items) {
                if (item.value(QStringLiteral("title")) == title)
                    return item;
            }
            return shop::MenuItem{};
        });
    }
};

} // namespace

TEST_F(ItemRequestsTest, RegisterModifyAndDeleteThroughTheButtons)
{
    frm메뉴설정& p = *m_page;
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("A&B 100%"));
    namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("12,000원"));
    namedChild<QPlainTextEdit>(p, QStringLiteral("메뉴설명"))->setPlainText(QStringLiteral("첫 줄\n둘째 줄"));
    namedChild<QComboBox>(p, QStringLiteral("프린터1"))->setEditText(QStringLiteral(" 주방 "));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    const auto adds = requestsTo(kAdd);
    ASSERT_EQ(adds.size(), 1u);
    const QStringList keys = adds[0].keys();
    ASSERT_EQ(keys.size(), 39);
    EXPECT_EQ(keys.mid(0, 5), (QStringList{"ID", "PassWord", "type", "title", "price"}));
    EXPECT_EQ(keys.last(), QStringLiteral("printtext"));
    EXPECT_FALSE(adds[0].has(QStringLiteral("number")));
    EXPECT_EQ(adds[0].field(QStringLiteral("title")), QStringLiteral("A!123!B 100ddee!!"));
    EXPECT_EQ(adds[0].field(QStringLiteral("MenuinfoText2t")), QStringLiteral("첫 줄!줄바꿈!둘째 줄"));
    EXPECT_EQ(adds[0].field(QStringLiteral("categoryt")), QStringLiteral("빈분류"));
    EXPECT_EQ(adds[0].field(QStringLiteral("price")), QStringLiteral("12000"));
    EXPECT_EQ(adds[0].field(QStringLiteral("printtext")), QStringLiteral(";주방;"));
    EXPECT_EQ(adds[0].field(QStringLiteral("SORegdate1")), QStringLiteral("2026-12-15 00:00:00"));
    EXPECT_EQ(requestsTo(kMenu).size(), 1u);
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp_3")).contains(QStringLiteral("Save_메뉴등록() ... ")));
    EXPECT_FALSE(readLog(QStringLiteral("_WinHttp_3")).contains(session().login().LoginPW));

    // The tiles show it; the form is a new item with the focus on the name.
    EXPECT_EQ(p.selectedCategory().caption, QStringLiteral("빈분류"));
    const int tile = tileOf(QStringLiteral("A＆B 100%"));
    ASSERT_GE(tile, 0);
    EXPECT_EQ(p.tile(tile).caption, QStringLiteral("A＆B 100%\n12,000"));
    EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QString());
    EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QString());
    EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("CMD6"))->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), namedChild<QLineEdit>(p, QStringLiteral("상품명")));

    // Modify: the price changes.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tile)));
    const QString number = namedChild<QLabel>(p, QStringLiteral("AN"))->text();
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(namedChild<QPlainTextEdit>(p, QStringLiteral("메뉴설명"))->toPlainText(), QStringLiteral("첫 줄\n둘째 줄"));
    namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("13000"));
    m_boxes.answerNext(MsgAnswer::Yes);
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("메뉴를 수정하시겠습니까?")});
    const auto edits = requestsTo(kEdit);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].keys().size(), 40);
    EXPECT_EQ(edits[0].keys().at(2), QStringLiteral("number"));
    EXPECT_EQ(edits[0].field(QStringLiteral("number")), number);
    EXPECT_EQ(p.tile(tile).caption, QStringLiteral("A＆B 100%\n13,000"));
    EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QString());
    // The save emptied the form: 수 정 and 삭 제 stay shut until an item is chosen again.
    EXPECT_FALSE(namedChild<QPushButton>(p, QStringLiteral("CMD7"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(p, QStringLiteral("CMD8"))->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("CMD6"))->isEnabled());

    // Delete: the credentials and the number only.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tile)));
    m_boxes.clear();
    m_boxes.answerNext(MsgAnswer::Yes);
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD8")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("메뉴를 삭제하시겠습니까?")});
    const auto deletes = requestsTo(kDelete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].keys(), (QStringList{"ID", "PassWord", "number"}));
    EXPECT_EQ(deletes[0].field(QStringLiteral("number")), number);
    EXPECT_EQ(tileOf(QStringLiteral("A＆B 100%")), -1);
    EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QString());
}

TEST_F(ItemRequestsTest, QuestionsNameChecksAndFailures)
{
    frm메뉴설정& p = *m_page;
    // Register checks the name before anything else.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("상품명이 빈 란입니다!")});

    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle0")));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu0")));
    ASSERT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QStringLiteral("1"));
    // Modify checks the name before its question; No to the question sends nothing.
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->clear();
    m_boxes.clear();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("상품명이 빈 란입니다!")});
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("국수1"));
    m_boxes.clear();
    m_boxes.answerNext(MsgAnswer::No);
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("메뉴를 수정하시겠습니까?")});
    m_boxes.clear();
    m_boxes.answerNext(MsgAnswer::No);
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD8")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("메뉴를 삭제하시겠습니까?")});
    EXPECT_TRUE(service().requests().empty());

    // A number too large to send.
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("국수1"));
    namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("3,000,000,000"));
    m_boxes.clear();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("입력한 숫자가 너무 큽니다!")});
    EXPECT_EQ(QApplication::focusWidget(), namedChild<QLineEdit>(p, QStringLiteral("가격")));
    EXPECT_TRUE(service().requests().empty());

    // "실패" and an empty answer keep the form.
    namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("1500"));
    struct Failure
    {
        int button;
        std::string path;
        shop::Fault fault;
        const char* message;
    };
    const Failure failures[] = {
        {7, kEdit, shop::Fault::EmptyBody, "수정에 실패했습니다!"},
        {7, kEdit, shop::Fault::Refusal, "수정에 실패했습니다!"},
        {8, kDelete, shop::Fault::Refusal, "삭제에 실패했습니다!"},
        {6, kAdd, shop::Fault::EmptyBody, "등록에 실패했습니다!"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.message);
        service().clearFaults();
        service().setFault(f.path, f.fault);
        service().clearRequests();
        m_boxes.clear();
        namedChild<QPushButton>(p, QStringLiteral("CMD%1").arg(f.button))->setEnabled(true);
        tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD%1").arg(f.button)));
        EXPECT_EQ(m_boxes.texts().last(), QString::fromUtf8(f.message));
        EXPECT_EQ(requestsTo(f.path).size(), 1u);
        EXPECT_TRUE(requestsTo(kMenu).empty());
        EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QStringLiteral("국수1"));
        EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("가격"))->text(), QStringLiteral("1500"));
    }
    service().clearFaults();
    // The service refuses a number it does not hold.
    service().withLock([](shop::ShopService& s) { s.state<shop::MenuState>().items.erase(s.state<shop::MenuState>().items.begin()); });
    m_boxes.clear();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
    EXPECT_EQ(m_boxes.texts().last(), QStringLiteral("수정에 실패했습니다!"));
}

TEST_F(ItemRequestsTest, APartlyLoadedItemAsksBeforeItIsSaved)
{
    frm메뉴설정& p = *m_page;
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle0")));
    session().메뉴목록[0][MenuCol::Round] = QStringLiteral("99");
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu0")));
    ASSERT_TRUE(p.partlyLoaded());
    m_boxes.answerNext(MsgAnswer::Yes);
    m_boxes.answerNext(MsgAnswer::No);
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
    EXPECT_EQ(m_boxes.texts(), (QStringList{QStringLiteral("메뉴를 수정하시겠습니까?"),
                                            QStringLiteral("일부 항목을 불러오지 못했습니다. 저장하시겠습니까?")}));
    EXPECT_TRUE(service().requests().empty());
    m_boxes.clear();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
    EXPECT_EQ(requestsTo(kEdit).size(), 1u);
}

TEST_F(ItemRequestsTest, AnIncompleteOptionGroupIsNeverSent)
{
    frm메뉴설정& p = *m_page;
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("새 메뉴"));
    // A group without its minimum, handed back by an editor closed without applying.
    runOptionEditor(2, QStringLiteral("Y◈맵기"), 0);
    ASSERT_EQ(p.formValues().옵션그룹[2], QStringLiteral("Y◈맵기"));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
    EXPECT_TRUE(service().requests().empty());
    EXPECT_TRUE(readLog().contains(QStringLiteral("e)frm메뉴설정->Save_메뉴등록")));
}

TEST_F(ItemRequestsTest, AnAppliedOptionEditorSavesTheItemAtOnce)
{
    frm메뉴설정& p = *m_page;
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("새 메뉴"));
    runOptionEditor(0, QStringLiteral("Y◈사이즈◈1◈보통◈0◈곱빼기◈2000"), 1);
    const auto adds = requestsTo(kAdd);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(adds[0].field(QStringLiteral("add1")).contains(QStringLiteral("<subtitle>곱빼기</subtitle>")));
    EXPECT_GE(tileOf(QStringLiteral("새 메뉴")), 0);
}

TEST_F(ItemRequestsTest, APriceThatIsNoWholeNumberIsRefusedAndTheFormKept)
{
    frm메뉴설정& p = *m_page;
    const QString message = QStringLiteral("가격을 숫자로 입력해주세요!");
    for (const char* price : {"abc", "-500", "12abc34", "1.5", "+500"}) {
        SCOPED_TRACE(price);
        // Register straight away; modify after its question.
        for (const int button : {6, 7}) {
            openForm(button);
            namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QString::fromUtf8(price));
            pressSave(button);
            EXPECT_EQ(m_boxes.texts(), QStringList{message});  // refused before modify's question
            EXPECT_TRUE(service().requests().empty());
            EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("가격"))->text(), QString::fromUtf8(price));
            EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QStringLiteral("국수1"));
            EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(),
                      button == 7 ? QStringLiteral("1") : QString());
            EXPECT_EQ(QApplication::focusWidget(), namedChild<QLineEdit>(p, QStringLiteral("가격")));
            EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("CMD%1").arg(button))->isEnabled());
        }
    }
    // An empty box is the new item's price, 0.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle1")));
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("무료 반찬"));
    service().clearRequests();
    m_boxes.clear();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
    ASSERT_EQ(requestsTo(kAdd).size(), 1u);
    EXPECT_EQ(requestsTo(kAdd)[0].field(QStringLiteral("price")), QStringLiteral("0"));
}

TEST_F(ItemRequestsTest, ACountThatIsNoWholeNumberIsRefusedAndTheBoxSelected)
{
    frm메뉴설정& p = *m_page;
    const QString message = QStringLiteral("수량을 숫자로 입력해주세요!");
    for (const bool maximum : {false, true}) {
        for (const char* count : {"abc", "-3", "2.5", "3개"}) {
            SCOPED_TRACE(std::string(maximum ? "최대수량 " : "최소갯수 ") + count);
            for (const int button : {6, 7}) {
                openForm(button);
                if (maximum) {
                    namedChild<QCheckBox>(p, QStringLiteral("최대수량사용"))->setChecked(true);
                    namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->setEnabled(true);
                }
                QLineEdit* box = maximum ? namedChild<QLineEdit>(p, QStringLiteral("최대수량")) : namedChild<QLineEdit>(p, QStringLiteral("최소갯수"));
                p.Toggle인분단품(0); // portions: the minimum count applies
                box->setText(QString::fromUtf8(count));
                pressSave(button);
                EXPECT_EQ(m_boxes.texts(), QStringList{message});  // refused before modify's question
                EXPECT_TRUE(service().requests().empty());
                EXPECT_EQ(box->text(), QString::fromUtf8(count));
                EXPECT_EQ(box->selectedText(), QString::fromUtf8(count));
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QStringLiteral("국수1"));
            }
        }
    }
}

// A sold-out period that ends before it starts is refused as every period of the program is;
// one without sold-out in use is no period, and a period of no length is one.
TEST_F(ItemRequestsTest, ASoldOutPeriodEndingBeforeItStartsIsRefused)
{
    frm메뉴설정& p = *m_page;
    const QDate today(2026, 12, 15);
    const struct {
        const char* name;
        QDate lastDay;
        int firstHour, lastHour, firstMinute, lastMinute;
    } cases[] = {
        {"a day before", today.addDays(-1), 0, 23, 0, 5},
        {"an hour before", today, 10, 9, 0, 5},
        {"ten minutes before", today, 10, 10, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int button : {6, 7}) {
            openForm(button);
            if (!namedChild<QCheckBox>(p, QStringLiteral("매진사용"))->isChecked())
                tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("매진사용")));
            namedChild<QDateEdit>(p, QStringLiteral("매진일0"))->setDate(today);
            namedChild<QDateEdit>(p, QStringLiteral("매진일1"))->setDate(c.lastDay);
            namedChild<QComboBox>(p, QStringLiteral("매진시0"))->setCurrentIndex(c.firstHour);
            namedChild<QComboBox>(p, QStringLiteral("매진시1"))->setCurrentIndex(c.lastHour);
            namedChild<QComboBox>(p, QStringLiteral("매진분0"))->setCurrentIndex(c.firstMinute);
            namedChild<QComboBox>(p, QStringLiteral("매진분1"))->setCurrentIndex(c.lastMinute);
            pressSave(button);
            EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("기간을 확인해주세요!")});  // refused before modify's question
            EXPECT_TRUE(service().requests().empty());
            EXPECT_EQ(namedChild<QDateEdit>(p, QStringLiteral("매진일1"))->date(), c.lastDay);
            EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진시1"))->currentIndex(), c.lastHour);
            EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(),
                      button == 7 ? QStringLiteral("1") : QString());
            EXPECT_EQ(QApplication::focusWidget(), namedChild<QDateEdit>(p, QStringLiteral("매진일1")));
            EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("CMD%1").arg(button))->isEnabled());
        }
    }

    // Ending as it starts goes out; so does any period while sold-out is not in use.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle1")));
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("한정 메뉴"));
    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("매진사용")));
    namedChild<QComboBox>(p, QStringLiteral("매진시0"))->setCurrentIndex(10);
    namedChild<QComboBox>(p, QStringLiteral("매진시1"))->setCurrentIndex(10);
    pressSave(6);
    ASSERT_EQ(requestsTo(kAdd).size(), 1u);
    EXPECT_EQ(requestsTo(kAdd)[0].field(QStringLiteral("SORegdate2")), QStringLiteral("2026-12-15 10:00:00"));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle1")));
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("상시 메뉴"));
    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("매진사용")));
    namedChild<QDateEdit>(p, QStringLiteral("매진일1"))->setDate(today.addDays(-1));
    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("매진사용")));
    ASSERT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("매진사용"))->isChecked());
    pressSave(6);
    ASSERT_EQ(requestsTo(kAdd).size(), 1u);
    EXPECT_EQ(requestsTo(kAdd)[0].field(QStringLiteral("SOYN")), QStringLiteral("N"));
}

TEST_F(ItemRequestsTest, AFieldSeparatorTypedInTheTitleIsSentAsAPlainDiamond)
{
    frm메뉴설정& p = *m_page;
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("세트◈A"));
    namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("9000"));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
    const auto adds = requestsTo(kAdd);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].field(QStringLiteral("title")), QStringLiteral("세트◇A"));
    EXPECT_GE(tileOf(QStringLiteral("세트◇A")), 0);
}

namespace {

// The catalogue opened when its loads do not come back.
class CatalogueLoadFaultTest : public tn::test::CatalogueTest
{
protected:
    // The page opened again, as the main window's top button 2 opens it (a new opening), or
    // shown again, as when the user brings the program back (another activation).
    void showAgain(bool newOpening)
    {
        if (newOpening) {
            tn::test::activateAsWired(*m_page);
            return;
        }
        m_page->hide();
        m_page->show();
    }

    int tileOf(const QString& title) const
    {
        for (int i = 0; i < kTiles; ++i) {
            if (m_page->tile(i).caption.section(QLatin1Char('\n'), 0, 0) == title)
                return i;
        }
        return -1;
    }

    // The shop's items on the service: number and values.
    std::vector<std::pair<long long, std::map<QString, QString>>> storedItems()
    {
        return service().withLock([](shop::ShopService& s) {
            std::vector<std::pair<long long, std::map<QString, QString>>> items;
            for (const shop::MenuItem& item : s.state<shop::MenuState>().items)
                items.emplace_back(item.num, item.values);
            return items;
        });
    }

    void setStoredPrice(long long num, const QString& price)
    {
        service().withLock([&](shop::ShopService& s) {
            for (shop::MenuItem& item : s.state<shop::MenuState>().items) {
                if (item.num == num)
                    item.values[QStringLiteral("price")] = price;
            }
        });
    }
};

} // namespace

// A load that did not come back is said when it happens and nothing is saved from it: no new
// item without the category list (asked for again at each activation), no change of an item
// shown from a menu table that did not come back on a later opening. A good load allows both.
TEST_F(CatalogueLoadFaultTest, ALoadThatDidNotComeBackIsSaidAndSavesNothing)
{
    int round = 0;
    for (const auto& [faultName, fault] : tn::test::kListLoadFaults) {
        SCOPED_TRACE(int(fault));
        const QString title = QStringLiteral("새 메뉴 %1").arg(++round);
        // A run that starts with the service failing: the tables hold nothing yet.
        session().대분류목록.clear();
        session().메뉴목록.clear();
        m_boxes.clear();
        service().setFault(kMenu, fault);
        service().setFault("/Admin/categoryloading.php", fault);
        auto stored = storedItems();
        frm메뉴설정& p = openPage();
        EXPECT_EQ(m_boxes.texts(), (QStringList {kCategoriesNotLoaded, kMenuNotLoaded}));
        if (fault == shop::Fault::Text)
            tn::test::saveGrab(*m_main, QStringLiteral("catalogue_load_failed"));
        namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(title);
        namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("1000"));
        m_boxes.clear();
        tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
        EXPECT_EQ(m_boxes.texts(), QStringList {kCategoriesNotLoaded});
        EXPECT_EQ(storedItems(), stored);

        // Coming back to the page asks for the categories again; they come back, the form kept.
        service().clearFaults();
        showAgain(false);
        EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("대분류"))->currentText(), QStringLiteral("국수"));
        EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), title);
        m_boxes.clear();
        tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(storedItems().size(), stored.size() + 1);

        // Another opening, after another counter changed an item's price: the menu does not
        // come back, the tiles show the table of before, and 수 정 of it sends nothing.
        setStoredPrice(1, QStringLiteral("99999"));
        stored = storedItems();
        service().setFault(kMenu, fault);
        m_boxes.clear();
        showAgain(true);
        EXPECT_EQ(m_boxes.texts(), QStringList {kMenuNotLoaded});
        const int tile = tileOf(QStringLiteral("국수1"));
        ASSERT_GE(tile, 0);
        tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tile)));
        namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("1500"));
        m_boxes.clear();
        tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
        EXPECT_EQ(m_boxes.texts(), QStringList {kMenuNotLoaded});
        EXPECT_EQ(storedItems(), stored);

        // The next opening loads the menu, and the change goes out over what it showed.
        service().clearFaults();
        showAgain(true);
        tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tileOf(QStringLiteral("국수1")))));
        EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("가격"))->text(), QStringLiteral("99999"));
        namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("1500"));
        m_boxes.clear();
        m_boxes.answerNext(MsgAnswer::Yes);
        tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD7")));
        EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("메뉴를 수정하시겠습니까?")});
        ASSERT_FALSE(requestsTo(kEdit).empty());
        EXPECT_EQ(requestsTo(kEdit).back().field(QStringLiteral("price")), QStringLiteral("1500"));
        m_page.reset();
    }
}

// A category list that did not come back is said as such; when it comes back at a later
// activation the first category is chosen with its tiles, as at the first, the form kept.
TEST_F(CatalogueLoadFaultTest, CategoriesThatComeBackLaterChooseTheFirstCategory)
{
    for (const shop::Fault fault : {shop::Fault::Status500, shop::Fault::Text, shop::Fault::Refusal}) {
        SCOPED_TRACE(int(fault));
        session().대분류목록.clear();
        m_boxes.clear();
        service().setFault("/Admin/categoryloading.php", fault);
        frm메뉴설정& p = openPage();
        EXPECT_EQ(m_boxes.texts(), QStringList {kCategoriesNotLoaded});
        EXPECT_EQ(p.selectedCategory().caption, QString());
        EXPECT_EQ(namedChild<QPushButton>(p, QStringLiteral("sspMenu0"))->text(), QString());
        namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("새 메뉴"));

        service().clearFaults();
        m_boxes.clear();
        showAgain(false);
        EXPECT_TRUE(m_boxes.texts().isEmpty());
        EXPECT_EQ(p.selectedCategory().caption, QStringLiteral("국수"));
        EXPECT_EQ(namedChild<QPushButton>(p, QStringLiteral("sspMenu0"))->text(), QStringLiteral("국수1\n1,000"));
        EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("sspMenu0"))->isVisible());
        EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QStringLiteral("새 메뉴"));
        if (fault == shop::Fault::Text)
            tn::test::saveGrab(*m_main, QStringLiteral("catalogue_categories_back"));
        m_page.reset();
    }
}

// A shop whose category list came back empty has no category to put a new item in.
TEST_F(CatalogueLoadFaultTest, ANewItemWithoutAChosenCategoryIsRefused)
{
    service().on("/Admin/categoryloading.php", [](const shop::Request&) { return std::string("\r\n"); });
    frm메뉴설정& p = openPage();
    EXPECT_TRUE(m_boxes.texts().isEmpty());
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("새 메뉴"));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("CMD6")));
    EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("분류가 선택되지 않았습니다!")});
    EXPECT_TRUE(requestsTo(kAdd).empty());
}

// A shop without categories yet: the empty list is asked for again at every activation until
// one exists (another counter, or the service, may add the first meanwhile), and no tab is lit
// while there is none to choose.
TEST_F(CatalogueLoadFaultTest, AnEmptyCategoryListIsAskedAgainAtEachActivationAndLightsNoTab)
{
    const auto categories = service().withLock([](shop::ShopService& s) {
        return std::exchange(s.state<shop::MenuState>().categories, {});
    });
    // Whether the tab shows the chosen look (the page's blue), read as the user sees it.
    const auto lit = [&](int index) {
        QPushButton* tab = namedChild<QPushButton>(*m_page, QStringLiteral("ssrMenuTitle%1").arg(index));
        return tab->grab().toImage().pixelColor(tab->width() / 2, 4) == QColor(0, 142, 237);
    };
    frm메뉴설정& p = openPage();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(requestsTo("/Admin/categoryloading.php").size(), 1u);
    for (int i = 0; i < kCategoryButtons; ++i)
        EXPECT_FALSE(lit(i)) << i;
    EXPECT_EQ(namedChild<QPushButton>(p, QStringLiteral("sspMenuTitle"))->text(), QString());

    showAgain(false);
    EXPECT_EQ(requestsTo("/Admin/categoryloading.php").size(), 2u);
    EXPECT_FALSE(lit(0));

    // The first category exists now: the next activation shows it, chosen.
    service().withLock([&](shop::ShopService& s) { s.state<shop::MenuState>().categories = categories; });
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("새 메뉴"));
    showAgain(false);
    EXPECT_EQ(requestsTo("/Admin/categoryloading.php").size(), 3u);
    EXPECT_EQ(p.selectedCategory().caption, QStringLiteral("국수"));
    EXPECT_TRUE(lit(0));
    EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QStringLiteral("새 메뉴"));
    tn::test::saveGrab(*m_main, QStringLiteral("catalogue_first_category_came"));

    // A list that holds categories is not asked for again by an activation.
    showAgain(false);
    EXPECT_EQ(requestsTo("/Admin/categoryloading.php").size(), 3u);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(u'|').toStdString();
}
