/*
 * Drives the waiting settings page through its widgets and checks what it sends, says, shows and
 * writes to the configuration. Opening the page loads four sections: options, opening hours,
 * message switches and one template. A confirmed save, or one whose outcome is unknown, is
 * followed by that section's load, while a refused save stands alone so the typed values survive.
 * Tests therefore compare the ordered list of request paths, clearing the request log just before
 * the step they examine. MessageBoxScript collects the box texts and supplies the answers, and
 * faults meant for saves are set after the page has opened.
 */
#include "foundation/service/writes.h"
#include "waiting_settings/waiting_settings_window.h"

#include "foundation/settings/cfg_store.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "shop_service/settings.h"
#include "shop_service/waiting.h"
#include "testsupport/standins/comment_standin_dialog.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace tn;
using test::chooseFromDropDown;
using test::namedChild;
using test::press;
using test::tick;

namespace {

// The paths come in load and save pairs, one pair per section, and are compared letter for letter.
// Their saves belong to the buttons CMD_6, CMD_8, CMD_9 and CMD_10, in the same order.
const char* kLoad = "/program/waitloading.php";
const char* kSave = "/program/waitsave.php";
const char* kHours = "/Admin/functioncheck.php";
const char* kHoursSave = "/Admin/opentimeedit.php";
const char* kSwitches = "/program/checkkakaosms.php";
const char* kSwitchesSave = "/program/smskakaosettingedit.php";
const char* kTemplate = "/program/shopkakaotemplateLoad.php";
const char* kTemplateSave = "/program/shopkakaotemplateEdit.php";
// Said when a save was refused or answered with nothing. A save that may have been taken gets
// writeUnknownMessage() instead.
const QString kSaveFailed = QStringLiteral("저장실패, 잠시후 다시 이용해주세요.");

class SettingsPageTest : public test::ServiceTest
{
protected:
    // The starting state the expectations below are derived from. It carries a line break as its
    // marker, an inverted flag (masking "Y" means the box is off), a closing hour past midnight, a
    // foreign token "X" and a lower-case "y" among the switches, and a template for the first kind
    // alone, so the other tabs start empty.
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({
            "waiting": {"settings": {"waitText": "첫 줄!줄바꿈!둘째 줄", "persontype": "1", "WaitMaskingYN": "Y"},
                        "functions": {"opentime": "9", "closetime": "26", "opentimeM": "30", "closetimeM": "00"}},
            "settings": {"smskakaoSetting": "X[1]X WC_1[Y]WC_1WC_2[Y]WC_2WC_3[N]WC_3WC_4[y]WC_4",
                         "smskakaoSettingText": "그대로 & 둔다",
                         "templates": {"웨이팅접수": {"top": "접수 머리", "bottom": "접수 꼬리"}}}})")
            .object();
    }

    // The loads belong to the first activation, so it has to be armed before show(). Calling this
    // again after hide() arms it anew and makes the page load a second time.
    void open(frm설정_웨이팅& page)
    {
        page.armFirstActivation();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // Paths in the order they were sent since the log was last cleared, with repeats kept, so an
    // extra or missing request changes the result.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const shop::Request& request : m_service->requests())
            out.push_back(request.path);
        return out;
    }

    // Reads the service's own state under its lock, which lets a test tell what was stored from
    // what the page merely shows.
    QString waitingSetting(const QString& name)
    {
        return m_service->withLock([&](shop::ShopService& s) { return s.state<shop::WaitingState>().setting(name); });
    }

    // The colour a button is painted with, away from its caption.
    static QColor fillOf(QWidget& button) { return button.grab().toImage().pixelColor(6, button.height() / 2); }

    // The default "(none)" separates a key that was never written from one written as "N".
    static QString receptionTypeInConfig()
    {
        return gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("(none)"));
    }
};

// Runs the fixture's seeded page once per write fault, with the faults supplied by the
// instantiation further down.
class SettingsSaveFaults : public SettingsPageTest, public ::testing::WithParamInterface<test::WriteFault>
{
};

} // namespace

TEST_F(SettingsPageTest, ThePageIsWholeOnScreen)
{
    frm설정_웨이팅 page(session());
    open(page);
    // A page fills the main window, which closes it: it has no title or close of its own.
    test::expectWindowWhole(page, nullptr, nullptr, QStringLiteral("frm설정_웨이팅"));
}

TEST_F(SettingsPageTest, FirstActivationLoadsEachSectionInOrder)
{
    frm설정_웨이팅 page(session());
    open(page);

    // The template comes last and is asked for the first tab's kind, which is the chosen tab on
    // opening.
    EXPECT_EQ(paths(), (std::vector<std::string>{kLoad, kHours, kSwitches, kTemplate}));
    EXPECT_EQ(requestsTo(kTemplate).at(0).field(QStringLiteral("typetext2")), QStringLiteral("웨이팅접수"));
    EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt웨이팅안내")->toPlainText(), QStringLiteral("첫 줄\n둘째 줄"));
    EXPECT_EQ(namedChild<QComboBox>(page, "cob인원구분")->currentIndex(), 1);
    // The flag is inverted: the service holds "Y", so the box must be off.
    EXPECT_FALSE(namedChild<QCheckBox>(page, "chk폰번호_마스킹")->isChecked());
    // The seed's 9, 30 and 26 become positions and captions: hour 9 is item 9, 30 minutes reads
    // "30분", and 26 - 24 gives 2 o'clock of the next day.
    EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_시작_시")->currentIndex(), 9);
    EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_시작_분")->currentText(), QStringLiteral("30분"));
    EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_종료_시")->currentText(), QStringLiteral("익일 2시"));
    EXPECT_TRUE(namedChild<QCheckBox>(page, "알림문자_0")->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(page, "알림문자_2")->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(page, "알림문자_3")->isChecked()); // "y" is not "Y"
    EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt머리말")->toPlainText(), QStringLiteral("접수 머리"));
    // The first template tab shows chosen (blue), the other three not (white); each caption reads.
    EXPECT_EQ(test::shownBackground(namedChild<QPushButton>(page, "CMD2_0")), QColor(0, 141, 238));
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            EXPECT_EQ(test::shownBackground(namedChild<QPushButton>(page, QStringLiteral("CMD2_%1").arg(i))), QColor(255, 255, 255)) << i;
            // The grey of a tab not chosen still reads at a glance.
            EXPECT_GE(test::shownContrast(namedChild<QPushButton>(page, QStringLiteral("CMD2_%1").arg(i))), 4.5) << i;
        }
        EXPECT_TRUE(test::userCanRead(namedChild<QPushButton>(page, QStringLiteral("CMD2_%1").arg(i)))) << i;
    }
    EXPECT_FALSE(namedChild<QPushButton>(page, "CMD_0")->isVisible());
    EXPECT_TRUE(namedChild<QPushButton>(page, "CMD_6")->isVisible());

    // Activating again without arming sends nothing. Otherwise coming back to the page would load
    // over values the user is still typing.
    m_service->clearRequests();
    page.Form_Activate();
    EXPECT_TRUE(m_service->requests().empty());
    EXPECT_TRUE(readLog().contains(QStringLiteral("[frm설정_웨이팅→Form_Activate] Enter")));
    EXPECT_TRUE(readLog().contains(QStringLiteral("[frm설정_웨이팅→Form_Activate] Quit")));
}

TEST_F(SettingsPageTest, EnterMovesOnExceptInTheMultiLineBoxes)
{
    frm설정_웨이팅 page(session());
    open(page);
    // A widget gets keyboard focus only in the active window, and activation may arrive later,
    // hence the wait for hasFocus() before the key is sent.
    page.activateWindow();
    namedChild<QLineEdit>(page, "txtGPS적용거리")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return namedChild<QLineEdit>(page, "txtGPS적용거리")->hasFocus(); }));
    QTest::keyClick(namedChild<QLineEdit>(page, "txtGPS적용거리"), Qt::Key_Return);
    EXPECT_FALSE(namedChild<QLineEdit>(page, "txtGPS적용거리")->hasFocus());

    // In these boxes Return belongs to the text: the focus stays and a line break is added. The
    // cursor is put at the end first, since otherwise the break would land in front of the "a".
    for (const char* name : {"txt웨이팅안내", "txt접수완료안내", "txt머리말", "txt꼬리말"}) {
        QPlainTextEdit* box = namedChild<QPlainTextEdit>(page, name);
        box->setPlainText(QStringLiteral("a"));
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("a\n")) << box->objectName().toStdString();
    }
}

TEST_F(SettingsPageTest, SavingTheOptionsWritesTheReceptionTypeOnceAnswered)
{
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    tick(namedChild<QRadioButton>(page, "opt접수유형_좌석배정_계산하기"));
    ASSERT_TRUE(namedChild<QRadioButton>(page, "opt접수유형_좌석배정_계산하기")->isChecked());
    namedChild<QPlainTextEdit>(page, "txt접수완료안내")->setPlainText(QStringLiteral("감사 & 환영 + 100%"));
    // Typed as "12a" and sent as "12". The field reading "12" at the end of the test proves it was
    // filled from the reload and not left as typed.
    namedChild<QLineEdit>(page, "txtGPS적용거리")->setText(QStringLiteral("12a"));

    // One answer of No is queued for the first press, which must leave both the service and the
    // configuration untouched. The second press has no queued answer, and the script's default
    // lets the save through.
    boxes.answerNext(MsgAnswer::No);
    press(namedChild<QPushButton>(page, "CMD_6"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("웨이팅설정을 저장하시겠습니까?")));
    EXPECT_TRUE(requestsTo(kSave).empty());
    EXPECT_EQ(receptionTypeInConfig(), QStringLiteral("(none)"));

    m_service->clearRequests();
    press(namedChild<QPushButton>(page, "CMD_6"));
    ASSERT_EQ(requestsTo(kSave).size(), 1u);
    EXPECT_EQ(requestsTo(kSave)[0].field(QStringLiteral("waitscm")), QStringLiteral("감사 & 환영 + 100%"));
    EXPECT_EQ(paths(), (std::vector<std::string>{kSave, kLoad}));
    // The configuration changes after the service has confirmed, so it went from "(none)" straight
    // to "Y" and holds the same letter as the service.
    EXPECT_EQ(receptionTypeInConfig(), QStringLiteral("Y"));
    EXPECT_EQ(waitingSetting(QStringLiteral("WaitTableYN")), QStringLiteral("Y"));
    // The reload shows what the service now holds.
    EXPECT_EQ(namedChild<QLineEdit>(page, "txtGPS적용거리")->text(), QStringLiteral("12"));
    EXPECT_TRUE(namedChild<QPushButton>(page, "CMD_6")->isEnabled());
}

TEST_F(SettingsPageTest, AnEmptySaveAnswerShowsTheMessage)
{
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    // Set after the page has opened, so the loads succeed and the three saves alone come back
    // empty.
    m_service->setFault(kSave, shop::Fault::EmptyBody);
    m_service->setFault(kSwitchesSave, shop::Fault::EmptyBody);
    m_service->setFault(kTemplateSave, shop::Fault::EmptyBody);
    m_service->clearRequests();
    tick(namedChild<QRadioButton>(page, "opt접수유형_좌석배정_계산하기"));
    press(namedChild<QPushButton>(page, "CMD_6"));
    press(namedChild<QPushButton>(page, "CMD_9"));
    press(namedChild<QPushButton>(page, "CMD_10"));
    EXPECT_EQ(paths(), (std::vector<std::string>{kSave, kSwitchesSave, kTemplateSave})); // no reloads
    // Counted instead of comparing the whole list, because the confirmation questions are recorded
    // in the same texts.
    EXPECT_EQ(boxes.texts().count(kSaveFailed), 3);
    // An empty answer is no confirmation, so the ticked reception type must not reach the
    // configuration.
    EXPECT_EQ(receptionTypeInConfig(), QStringLiteral("(none)"));
}

TEST_F(SettingsPageTest, ALoadThatFailedIsSaidAndShutsItsSaveUntilALoadComesBack)
{
    // The arrays run in the same order: the load at one position fills the section saved by the
    // button at the same position.
    const char* loads[] = {kLoad, kHours, kSwitches, kTemplate};
    const int saves[] = {6, 8, 9, 10};
    // Four failed loads produce two messages, not four: the first three sections share one text
    // and the template has its own.
    const QStringList said {QStringLiteral("설정을 불러오지 못했습니다. 잠시 후 다시 시도해주세요."),
                           QStringLiteral("템플릿을 불러오지 못했습니다.")};
    // Everything the four sections keep on the service.
    auto held = [this] {
        // Flattened into one list of texts, so that a single comparison shows whether a press on a
        // shut button changed anything in the four sections.
        return m_service->withLock([](shop::ShopService& s) {
            QStringList out;
            for (const auto& [name, value] : s.state<shop::WaitingState>().settings)
                out << name + QLatin1Char('=') + value;
            for (const auto& [name, value] : s.state<shop::WaitingState>().functions)
                out << name + QLatin1Char('=') + value;
            const shop::SettingsState& settings = s.state<shop::SettingsState>();
            out << settings.smskakaoSetting << settings.smskakaoSettingText;
            for (const auto& [kind, texts] : settings.templates)
                out << kind + QLatin1Char('=') + texts.top + QLatin1Char('/') + texts.bottom;
            return out;
        });
    };
    // Each failed load writes its reason to the log once, under its own procedure.
    auto failuresLogged = [this] {
        QList<qsizetype> counts;
        const QString log = readLog();
        // The "()" after the name matters: without it the count for "Load_설정" would also take in
        // the lines of the three longer names that begin with it.
        for (const char* procedure : {"Load_설정", "Load_설정_매장운영시간", "Load_설정_카톡", "Load_설정_카톡내용"})
            counts << log.count(QString::fromUtf8(procedure) + QStringLiteral("() ... 불러오지 못했습니다. ("));
        return counts;
    };
    test::MessageBoxScript boxes;
    for (const test::LoadFault& fault : test::kLoadFaults) {
        // A first opening has no loaded values behind it. A second one still shows those of the
        // earlier good load, and these must be kept but not be savable.
        for (const bool secondOpening : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (secondOpening ? ", second opening" : ", first opening"));
            m_service->clearFaults();
            frm설정_웨이팅 page(session());
            QString header;
            if (secondOpening) {
                open(page);
                header = namedChild<QPlainTextEdit>(page, "txt머리말")->toPlainText();
                page.hide();
                // Another counter saves meanwhile.
                m_service->withLock([](shop::ShopService& s) {
                    // The service now differs from what the hidden page loaded. A save let through
                    // after the failed reload would put the old values back, for instance the
                    // opening hour 9 over the new 11, and held() would show it.
                    s.state<shop::WaitingState>().setSetting(QStringLiteral("WaitMinute"), QStringLiteral("25"));
                    s.state<shop::WaitingState>().setFunction(QStringLiteral("opentime"), QStringLiteral("11"));
                    s.state<shop::SettingsState>().smskakaoSetting = QStringLiteral("WC_1[N]WC_1WC_2[N]WC_2");
                    s.state<shop::SettingsState>().templates[QStringLiteral("웨이팅접수")].top += QStringLiteral("+");
                });
            }
            // Taken after the other counter's changes, so these count as the state to be
            // preserved.
            const QStringList before = held();
            for (const char* path : loads)
                m_service->setFault(path, fault.fault);
            boxes.clear();
            // The log grows over the whole test, so the counts are taken before the opening and
            // must each rise by exactly one.
            QList<qsizetype> logged = failuresLogged();
            open(page);
            // Said once the loads are done, before any save is pressed.
            EXPECT_EQ(boxes.texts(), said);
            for (qsizetype& count : logged)
                ++count;
            EXPECT_EQ(failuresLogged(), logged);
            // Removes the failed loads from the record, so whatever is left after the four presses
            // would come from a save button.
            m_service->clearRequests();
            for (const int index : saves) {
                EXPECT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD_%1").arg(index))->isEnabled()) << index;
                EXPECT_EQ(fillOf(*namedChild<QPushButton>(page, QStringLiteral("CMD_%1").arg(index))), kDisabledFill) << index; // and looks shut
                press(namedChild<QPushButton>(page, QStringLiteral("CMD_%1").arg(index)));
            }
            EXPECT_TRUE(m_service->requests().empty());
            // Pressing a shut button adds no message either; the two from the opening are still
            // the whole list.
            EXPECT_EQ(boxes.texts(), said);
            EXPECT_EQ(held(), before);
            if (secondOpening) {
                EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt머리말")->toPlainText(), header); // kept, not blanked
                test::saveGrab(page, QStringLiteral("frm설정_웨이팅-failed-") + QString::fromLatin1(fault.name));
            }

            // The next opening loads again, and its saves go out.
            m_service->clearFaults();
            // Hiding and opening is the way back for a section whose load failed: the loads run
            // again, now without faults, and the buttons return.
            page.hide();
            open(page);
            for (const int index : saves) {
                EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD_%1").arg(index))->isEnabled()) << index;
                EXPECT_EQ(fillOf(*namedChild<QPushButton>(page, QStringLiteral("CMD_%1").arg(index))), kPageBlue) << index;
            }
            m_service->clearRequests();
            // The opening hours are saved without a question, so a successful save leaves the list
            // of messages as it was.
            press(namedChild<QPushButton>(page, "CMD_8"));
            EXPECT_EQ(paths(), (std::vector<std::string>{kHoursSave, kHours}));
            EXPECT_EQ(boxes.texts(), said);
        }
    }
}

TEST_F(SettingsPageTest, OpeningHoursAreSavedAndShownAgain)
{
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    EXPECT_TRUE(namedChild<QComboBox>(page, "cob매장_시작_시")->isEnabled());

    // Ticking all day shuts the lists and moves them to their first items. The request below still
    // ends at "24", so what is sent follows the box and not the closing list, which stands at 0.
    tick(namedChild<QCheckBox>(page, "chk24시간"));
    EXPECT_FALSE(namedChild<QComboBox>(page, "cob매장_시작_시")->isEnabled());
    EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_종료_시")->currentIndex(), 0);
    m_service->clearRequests();
    press(namedChild<QPushButton>(page, "CMD_8"));
    ASSERT_EQ(requestsTo(kHoursSave).size(), 1u);
    const shop::Request sent = requestsTo(kHoursSave)[0];
    // The first two keys are the login, skipped here so that the order of the section's own fields
    // is compared.
    EXPECT_EQ(sent.keys().mid(2), (QStringList{QStringLiteral("opentime"), QStringLiteral("endtime"),
                                               QStringLiteral("opentimem"), QStringLiteral("endtimem")}));
    EXPECT_EQ(sent.field(QStringLiteral("endtime")), QStringLiteral("24"));
    EXPECT_EQ(paths(), (std::vector<std::string>{kHoursSave, kHours}));
    // The reload brings 00:00 to 24:00 back, which is recognised as all day, so box and lists stay
    // as they were before the save.
    EXPECT_TRUE(namedChild<QCheckBox>(page, "chk24시간")->isChecked());
    EXPECT_FALSE(namedChild<QComboBox>(page, "cob매장_종료_분")->isEnabled());

    // Cleared, the lists come back at their first items; a refusal keeps the user's choice.
    tick(namedChild<QCheckBox>(page, "chk24시간"));
    EXPECT_TRUE(namedChild<QComboBox>(page, "cob매장_시작_시")->isEnabled());
    chooseFromDropDown(namedChild<QComboBox>(page, "cob매장_시작_시"), 11);
    EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_시작_시")->currentText(), QStringLiteral("오전 11시"));
    chooseFromDropDown(namedChild<QComboBox>(page, "cob매장_종료_시"), 22);
    // From here the save is answered with a refusal in plain text. Choosing 11 to 22 keeps the
    // closing after the opening, so the request is really sent and the message comes from the
    // service's answer, not from the page's own check.
    m_service->on(kHoursSave, [](const shop::Request&) { return std::string("실패"); });
    m_service->clearRequests();
    press(namedChild<QPushButton>(page, "CMD_8"));
    EXPECT_EQ(boxes.texts(), QStringList{kSaveFailed});
    // No load follows a refusal; it would put the stored hours over the 11 the user chose.
    EXPECT_EQ(paths(), (std::vector<std::string>{kHoursSave}));
    EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_시작_시")->currentIndex(), 11);
}

// A closing on the same day before the opening is refused before anything is sent: a shop open
// past midnight closes at a next day's ("익일") hour.
TEST_F(SettingsPageTest, AClosingBeforeTheOpeningIsRefused)
{
    const QString refusal = QStringLiteral("종료 시간을 확인해주세요! 다음 날이면 익일 시간을 선택해주세요.");
    // The rule compares hour and minute together, with minutes as positions in tens: 9:30 to 9:20
    // is refused, and 22:00 to hour 9 is refused while 22:00 to hour 26 passes. Equal times are
    // accepted. The last row has just ten minutes between 24:50 and 25:00, so the hours past
    // midnight have to be compared as they count on, not as clock times.
    const struct {
        const char* name;
        int openHour, openMinute, closeHour, closeMinute;
        bool refused;
        const char* close;  // the closing as the list reads it
    } cases[] = {
        {"evening to morning", 22, 0, 9, 3, true, "오전 9시"},
        {"ten minutes early", 9, 3, 9, 2, true, "오전 9시"},
        {"midnight opening, closing at 0", 1, 0, 0, 0, true, "오전 0시"},
        {"the same moment", 9, 3, 9, 3, false, "오전 9시"},
        {"to midnight", 9, 0, 24, 0, false, "오후 12시"},
        {"past midnight", 22, 0, 26, 0, false, "익일 2시"},
        {"late opening, early next day", 24, 5, 25, 0, false, "익일 1시"},
    };
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    // One page serves all rows, so the lists start a row where the previous one left them: with
    // the refused choice, or with the hours read back after a save.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the lists that change are opened: each choice waits out a double click.
        const std::pair<QComboBox*, int> choices[] = {{namedChild<QComboBox>(page, "cob매장_시작_시"), c.openHour},
                                                      {namedChild<QComboBox>(page, "cob매장_시작_분"), c.openMinute},
                                                      {namedChild<QComboBox>(page, "cob매장_종료_시"), c.closeHour},
                                                      {namedChild<QComboBox>(page, "cob매장_종료_분"), c.closeMinute}};
        for (const auto& [list, index] : choices) {
            if (list->currentIndex() != index)
                chooseFromDropDown(list, index);
        }
        // Checks the row itself before the press: the caption proves that the chosen position is
        // the hour the row means.
        ASSERT_EQ(namedChild<QComboBox>(page, "cob매장_종료_시")->currentText(), QString::fromUtf8(c.close));
        boxes.clear();
        m_service->clearRequests();
        press(namedChild<QPushButton>(page, "CMD_8"));
        if (c.refused) {
            EXPECT_EQ(boxes.texts(), QStringList{refusal});
            EXPECT_TRUE(m_service->requests().empty());
            // A refusal leaves the choice in place and moves the focus to the closing hour, the
            // list the user has to correct.
            EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_종료_시")->currentIndex(), c.closeHour);
            EXPECT_EQ(QApplication::focusWidget(), namedChild<QComboBox>(page, "cob매장_종료_시"));
            continue;
        }
        EXPECT_TRUE(boxes.texts().isEmpty());
        ASSERT_EQ(requestsTo(kHoursSave).size(), 1u);
        const shop::Request sent = requestsTo(kHoursSave)[0];
        // Hours go out as plain numbers, so midnight is "24" and 2:00 of the next day "26".
        // Minutes are the position times ten, except that 0 is written "00".
        EXPECT_EQ(sent.field(QStringLiteral("opentime")), QString::number(c.openHour));
        EXPECT_EQ(sent.field(QStringLiteral("endtime")), QString::number(c.closeHour));
        EXPECT_EQ(sent.field(QStringLiteral("opentimem")), c.openMinute == 0 ? QStringLiteral("00") : QString::number(c.openMinute * 10));
        EXPECT_EQ(sent.field(QStringLiteral("endtimem")), c.closeMinute == 0 ? QStringLiteral("00") : QString::number(c.closeMinute * 10));
        EXPECT_EQ(namedChild<QComboBox>(page, "cob매장_종료_시")->currentIndex(), c.closeHour);  // shown again as the service holds it
    }
}

TEST_F(SettingsPageTest, AnAllDayShopFoundAtTheFirstActivationDisablesTheLists)
{
    // Set before the page exists, so the first load finds all day. All four values are written
    // because the all-day form consists of both hours and both minutes.
    m_service->withLock([](shop::ShopService& s) {
        shop::WaitingState& w = s.state<shop::WaitingState>();
        w.setFunction(QStringLiteral("opentime"), QStringLiteral("00"));
        w.setFunction(QStringLiteral("closetime"), QStringLiteral("24"));
        w.setFunction(QStringLiteral("opentimeM"), QStringLiteral("00"));
        w.setFunction(QStringLiteral("closetimeM"), QStringLiteral("00"));
    });
    frm설정_웨이팅 page(session());
    open(page);
    // Here the box is ticked by the load, not by the user, and the lists have to be shut and reset
    // just as after a click.
    EXPECT_TRUE(namedChild<QCheckBox>(page, "chk24시간")->isChecked());
    for (const char* name : {"cob매장_시작_시", "cob매장_시작_분", "cob매장_종료_시", "cob매장_종료_분"}) {
        QComboBox* list = namedChild<QComboBox>(page, name);
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->currentIndex(), 0);
    }
}

TEST_F(SettingsPageTest, SwitchesGoBackInTheKeptText)
{
    frm설정_웨이팅 page(session());
    open(page);
    // Loaded as on, on, off, off.
    tick(namedChild<QCheckBox>(page, "알림문자_0"));
    // With the tick before and the one after, the boxes go from on, on, off, off to off, off, on,
    // off. The fourth is left alone.
    tick(namedChild<QCheckBox>(page, "알림문자_1"));
    tick(namedChild<QCheckBox>(page, "알림문자_2"));
    m_service->clearRequests();
    press(namedChild<QPushButton>(page, "CMD_9"));
    ASSERT_EQ(requestsTo(kSwitchesSave).size(), 1u);
    const shop::Request sent = requestsTo(kSwitchesSave)[0];
    // The save edits the text that was loaded and does not build a new one: the foreign token and
    // the spacing survive. The untouched fourth switch still changes from "y" to "N", because its
    // box was off and the box decides.
    EXPECT_EQ(sent.field(QStringLiteral("smskakaoSetting")),
              QStringLiteral("X[1]X WC_1[N]WC_1WC_2[N]WC_2WC_3[Y]WC_3WC_4[N]WC_4"));
    // This text has no control among the switches. It was kept from the load and has to go back
    // whole, "&" included.
    EXPECT_EQ(sent.field(QStringLiteral("smskakaoSettingText")), QStringLiteral("그대로 & 둔다"));
    EXPECT_EQ(paths(), (std::vector<std::string>{kSwitchesSave, kSwitches}));
    EXPECT_TRUE(namedChild<QCheckBox>(page, "알림문자_2")->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(page, "알림문자_0")->isChecked());
}

TEST_F(SettingsPageTest, TemplatesAreSavedEscapedAndShownAgain)
{
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    // Choosing a tab loads its template at once. The load of the opening is also in the log, so
    // the latest request is the one to look at.
    press(namedChild<QPushButton>(page, "CMD2_2"));
    EXPECT_EQ(requestsTo(kTemplate).back().field(QStringLiteral("typetext2")), QStringLiteral("웨이팅호출"));
    EXPECT_TRUE(namedChild<QPlainTextEdit>(page, "txt머리말")->toPlainText().isEmpty()); // no template of that kind yet

    namedChild<QPlainTextEdit>(page, "txt머리말")->setPlainText(QStringLiteral("첫 줄 & 둘\n둘째 줄"));
    namedChild<QPlainTextEdit>(page, "txt꼬리말")->setPlainText(QStringLiteral("꼬리"));
    // The question names the kind of the chosen tab. Answering No must send nothing and leave the
    // typed text in the boxes.
    boxes.answerNext(MsgAnswer::No);
    m_service->clearRequests();
    press(namedChild<QPushButton>(page, "CMD_10"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("웨이팅호출 템플릿을 저장하시겠습니까?")});
    EXPECT_TRUE(m_service->requests().empty());
    EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt꼬리말")->toPlainText(), QStringLiteral("꼬리"));

    press(namedChild<QPushButton>(page, "CMD_10"));
    ASSERT_EQ(requestsTo(kTemplateSave).size(), 1u);
    EXPECT_EQ(requestsTo(kTemplateSave)[0].field(QStringLiteral("toptext")), QStringLiteral("첫 줄 !123! 둘!줄바꿈!둘째 줄"));
    EXPECT_EQ(paths(), (std::vector<std::string>{kTemplateSave, kTemplate}));
    // The "&" comes back full-width because the page now shows the reloaded text, and reading the
    // escape yields that character. Finding "&" here would mean the box had not been filled again.
    EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt머리말")->toPlainText(), QStringLiteral("첫 줄 ＆ 둘\n둘째 줄"));
    // toPlainText() writes "\n" for a soft line break too, so the block count is what proves two
    // real paragraphs.
    EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt머리말")->document()->blockCount(), 2);
}

TEST_F(SettingsPageTest, CannedPhrasesOpenOverTheHalfTransparentMainWindow)
{
    test::FakeMainWindow main;
    QWidget dimmed;
    // The dimmed widget stands for the window behind the dialog, and its opacity is how the test
    // sees the dimming.
    main.dim = &dimmed;
    frm설정_웨이팅::setCommentOpener(&test::openCommentStandIn);
    frm설정_웨이팅 page(session());
    open(page);

    QString caption;
    double opacityMeanwhile = 1.0;
    bool closedByItsButton = false;
    // Has to be registered before the press: the dialog is modal, so press() does not come back
    // until something inside has closed it. The opacity is read in the callback for the same
    // reason, since by the time press() returns it has been restored.
    test::whenModalOpens<settings::CommentStandInDialog>(&page, [&](settings::CommentStandInDialog* dialog) {
        caption = dialog->windowTitle();
        opacityMeanwhile = dimmed.windowOpacity();
        test::expectWindowWhole(*dialog, dialog->findChild<QWidget*>(QStringLiteral("lblTitle")),
                                dialog->findChild<QWidget*>(QStringLiteral("cmdClose")), QStringLiteral("frmCommentLoading"));
        test::pressNamed(*dialog, QStringLiteral("cmdClose"));
        closedByItsButton = !dialog->isVisible();
    });
    press(namedChild<QPushButton>(page, "CMD_7"));
    EXPECT_TRUE(closedByItsButton);
    EXPECT_EQ(caption, QStringLiteral("상용구 (수락/거절)"));
    // 128 / 255 is about 0.502. The tolerance leaves room for an opacity kept in coarser steps
    // than a double.
    EXPECT_NEAR(opacityMeanwhile, 128 / 255.0, 0.01);
    EXPECT_DOUBLE_EQ(dimmed.windowOpacity(), 1.0);
    EXPECT_TRUE(namedChild<QPushButton>(page, "CMD_7")->isEnabled());

    QString category;
    frm설정_웨이팅::setCommentOpener([&](QWidget*, ShopSession&, const QString& c, const QString&) { category = c; });
    press(namedChild<QPushButton>(page, "CMD_7"));
    frm설정_웨이팅::setCommentOpener(&test::openCommentStandIn);
    EXPECT_EQ(category, QStringLiteral("웨이팅"));
}

TEST_P(SettingsSaveFaults, EachSaveShowsTheFailureAndKeepsWhatWasTyped)
{
    const shop::Fault fault = GetParam().fault;
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    // The switches and the template as the service keeps them.
    auto held = [this] {
        // One text for each section that is compared; at() expects the template of the first kind
        // to exist, as it does in the seed.
        return m_service->withLock([](shop::ShopService& s) {
            const shop::SettingsState& settings = s.state<shop::SettingsState>();
            return QStringList {settings.smskakaoSetting, settings.templates.at(QStringLiteral("웨이팅접수")).top};
        });
    };
    const QStringList before = held();
    // The loads have already succeeded at this point, so the save buttons are open and the faults
    // meet nothing but the writes.
    for (const char* path : {kSave, kSwitchesSave, kTemplateSave})
        setWriteFault(path, GetParam());
    m_service->clearRequests();

    tick(namedChild<QRadioButton>(page, "opt접수유형_좌석배정_계산하기"));
    // Values unlike the loaded ones are entered in all three sections. Had a load followed a save,
    // it would have replaced them and the checks below would fail.
    namedChild<QLineEdit>(page, "txt팀당")->setText(QStringLiteral("7"));
    press(namedChild<QPushButton>(page, "CMD_6"));
    tick(namedChild<QCheckBox>(page, "알림문자_2"));
    press(namedChild<QPushButton>(page, "CMD_9"));
    namedChild<QPlainTextEdit>(page, "txt머리말")->setPlainText(QStringLiteral("새 머리 & 말\n둘째 줄"));
    namedChild<QPlainTextEdit>(page, "txt꼬리말")->setPlainText(QStringLiteral("새 꼬리"));
    press(namedChild<QPushButton>(page, "CMD_10"));

    // Each went out once, and nothing was read back over the typed values.
    EXPECT_EQ(paths(), (std::vector<std::string>{kSave, kSwitchesSave, kTemplateSave}));
    // The order follows the presses: options and template ask before they save, the switches do
    // not, and each save ends with its failure text.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("웨이팅설정을 저장하시겠습니까?"), kSaveFailed, kSaveFailed,
                                          QStringLiteral("웨이팅접수 템플릿을 저장하시겠습니까?"), kSaveFailed}));
    EXPECT_TRUE(namedChild<QRadioButton>(page, "opt접수유형_좌석배정_계산하기")->isChecked());
    EXPECT_EQ(namedChild<QLineEdit>(page, "txt팀당")->text(), QStringLiteral("7"));
    EXPECT_TRUE(namedChild<QCheckBox>(page, "알림문자_2")->isChecked());
    EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt머리말")->toPlainText(), QStringLiteral("새 머리 & 말\n둘째 줄"));
    EXPECT_EQ(namedChild<QPlainTextEdit>(page, "txt꼬리말")->toPlainText(), QStringLiteral("새 꼬리"));
    EXPECT_EQ(receptionTypeInConfig(), QStringLiteral("(none)"));
    // After a failure the buttons must be usable again, so that the user can retry with what is
    // still in the fields.
    for (int index : {6, 9, 10})
        EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD_%1").arg(index))->isEnabled()) << index;
    if (fault == shop::Fault::Text)
        test::saveGrab(page, QStringLiteral("frm설정_웨이팅-save-") + QString::fromLatin1(GetParam().name));
    if (fault != shop::Fault::Status500WithAnswer) {
        EXPECT_EQ(held(), before);
    } else {
        // The error page did hold the word of a saved template.
        EXPECT_TRUE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("<html><body>성공<br>")));
    }
}

// Makes one test of each refused write fault and names it after the fault, so a failing run shows
// which answer was not handled.
INSTANTIATE_TEST_SUITE_P(Faults, SettingsSaveFaults, ::testing::ValuesIn(test::kRefusedWriteFaults), test::writeFaultName);

// A save that may have been taken (a 500 page, one after the work, a connection dropped after
// sending) says so and reads the settings again, so that the page shows what the service kept.
TEST_F(SettingsPageTest, EachSaveNotKnownDoneSaysSoAndReadsTheSettingsAgain)
{
    // The service lives longer than the page of one round and may have stored the number typed
    // before. A rising number, 7, 8 and then 9, keeps the typed value different from the loaded
    // one.
    int typed = 6;
    for (const shop::Fault fault : {shop::Fault::Status500, shop::Fault::Status500WithAnswer, shop::Fault::DropAfterWork}) {
        SCOPED_TRACE(int(fault));
        const QString minutes = QString::number(++typed);
        test::MessageBoxScript boxes;
        frm설정_웨이팅 page(session());
        open(page);
        // The saves fail but the loads stay healthy, because the reload is what reveals whether
        // the work was done.
        for (const char* path : {kSave, kSwitchesSave, kTemplateSave})
            m_service->setFault(path, fault);
        m_service->clearRequests();
        // Read after opening, so it is what the service held at the start of this round; in the
        // third round that is the 8 stored by the second.
        const QString minutesBefore = namedChild<QLineEdit>(page, "txt팀당")->text();
        ASSERT_NE(minutesBefore, minutes);
        namedChild<QLineEdit>(page, "txt팀당")->setText(minutes);
        press(namedChild<QPushButton>(page, "CMD_6"));
        tick(namedChild<QCheckBox>(page, "알림문자_2"));
        press(namedChild<QPushButton>(page, "CMD_9"));
        namedChild<QPlainTextEdit>(page, "txt머리말")->setPlainText(QStringLiteral("새 머리"));
        press(namedChild<QPushButton>(page, "CMD_10"));

        // Each save went out once, and its load followed it.
        EXPECT_EQ(paths(), (std::vector<std::string>{kSave, kLoad, kSwitchesSave, kSwitches, kTemplateSave, kTemplate}));
        EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("웨이팅설정을 저장하시겠습니까?"), writeUnknownMessage(),
                                              writeUnknownMessage(), QStringLiteral("웨이팅접수 템플릿을 저장하시겠습니까?"),
                                              writeUnknownMessage()}));
        // The page shows what the service holds: the typed minutes where the work was done,
        // the ones before where it was not.
        EXPECT_EQ(namedChild<QLineEdit>(page, "txt팀당")->text(),
                  fault == shop::Fault::Status500 ? minutesBefore : minutes);
        if (fault == shop::Fault::DropAfterWork)
            test::saveGrab(page, QStringLiteral("frm설정_웨이팅-save-unknown"));
        m_service->clearFaults();
    }
}

TEST_F(SettingsPageTest, ARefusedOptionsSaveShowsTheFailureAndTheConfigurationFollowsTheService)
{
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    // The first half refuses with a plain answer: no reload, the typed "12a" stays as it is, and
    // the configuration is not written.
    m_service->on(kSave, [](const shop::Request&) { return std::string("실패"); });
    m_service->clearRequests();
    tick(namedChild<QRadioButton>(page, "opt접수유형_좌석배정_계산하기"));
    namedChild<QLineEdit>(page, "txtGPS적용거리")->setText(QStringLiteral("12a"));
    press(namedChild<QPushButton>(page, "CMD_6"));
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("웨이팅설정을 저장하시겠습니까?"), kSaveFailed}));
    EXPECT_EQ(paths(), (std::vector<std::string>{kSave}));
    EXPECT_TRUE(namedChild<QRadioButton>(page, "opt접수유형_좌석배정_계산하기")->isChecked());
    EXPECT_EQ(namedChild<QLineEdit>(page, "txtGPS적용거리")->text(), QStringLiteral("12a"));
    EXPECT_EQ(receptionTypeInConfig(), QStringLiteral("(none)"));

    // A service that confirms but keeps its own reception type: the page and the file show it.
    m_service->on(kSave, [](const shop::Request&) { return std::string("성공"); });
    boxes.clear();
    // The log and the boxes are cleared, but the page still carries the ticked seat assignment
    // from the refused attempt, so the same values are sent again.
    m_service->clearRequests();
    press(namedChild<QPushButton>(page, "CMD_6"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("웨이팅설정을 저장하시겠습니까?")});
    EXPECT_EQ(paths(), (std::vector<std::string>{kSave, kLoad}));
    // The handler confirmed without storing anything, so the reload brings back the other
    // reception type. The configuration holds "N" and not the "Y" that was ticked, which shows it
    // follows the values read back.
    EXPECT_TRUE(namedChild<QRadioButton>(page, "opt접수유형_웨이팅접수")->isChecked());
    EXPECT_EQ(receptionTypeInConfig(), QStringLiteral("N"));
}

// Minutes the service would store as letters are refused before the question, and the page
// keeps what was typed.
TEST_F(SettingsPageTest, MinutesPerTeamThatAreNoWholeNumberAreRefused)
{
    test::MessageBoxScript boxes;
    frm설정_웨이팅 page(session());
    open(page);
    m_service->clearRequests();
    // Letters, a number with a unit, a fraction and a negative number: a text that merely begins
    // with digits, or is a number but not a whole one from zero up, is refused too.
    for (const char* typed : {"abc", "12분", "1.5", "-5"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        namedChild<QLineEdit>(page, "txt팀당")->setText(QString::fromUtf8(typed));
        press(namedChild<QPushButton>(page, "CMD_6"));
        // This is the whole list of messages, so the check runs before the question whether to
        // save.
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("소요시간을 숫자로 입력해주세요!")});
        EXPECT_TRUE(m_service->requests().empty());
        EXPECT_EQ(namedChild<QLineEdit>(page, "txt팀당")->text(), QString::fromUtf8(typed));
        // The focus goes to the field to correct and its text is kept, so the user can edit it in
        // place.
        EXPECT_EQ(QApplication::focusWidget(), namedChild<QLineEdit>(page, "txt팀당"));
        EXPECT_TRUE(namedChild<QPushButton>(page, "CMD_6")->isEnabled());
    }

    boxes.clear();
    // A whole number passes on the same page, which shows that the earlier refusals left nothing
    // blocked.
    namedChild<QLineEdit>(page, "txt팀당")->setText(QStringLiteral("15"));
    press(namedChild<QPushButton>(page, "CMD_6"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("웨이팅설정을 저장하시겠습니까?")});
    ASSERT_EQ(requestsTo(kSave).size(), 1u);
    EXPECT_EQ(requestsTo(kSave)[0].field(QStringLiteral("WaitMinute")), QStringLiteral("15"));
}
