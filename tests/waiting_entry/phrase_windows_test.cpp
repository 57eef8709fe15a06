#include "foundation/service/writes.h"
#include "waiting_entry/phrases/phrase_editor_window.h"
#include "waiting_entry/phrases/phrase_picker_window.h"
#include "waiting_entry/phrases/phrases.h"

#include "foundation/guarded_wait.h"
#include "foundation/service/http_transport.h"
#include "foundation/ui/window_helpers_gui.h"
#include "shop_service/phrases.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/service/request_moments.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <functional>

#include <gtest/gtest.h>

using namespace tn;

namespace {

const char* kLoad = "/program/commentloading.php";
const char* kSave = "/program/commentsave.php";

TEST(PhraseListReading, FollowsTheFramesInOnePass)
{
    const struct
    {
        const char* answer;
        QStringList phrases;
    } cases[] = {
        {"<text>A</text><text>B</text>", {"A", "B"}},
        {"", {}},
        {"A</text>B", {}},
        {"앞<text>A</text>사이<text>B</text>뒤", {"A", "B"}},
        {"<text>A<text>B</text>", {"A", "B"}},
        {"<text></text>", {""}},
        {"<text> A !123! </text><text>B", {" A !123! ", "B"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readPhraseList(QByteArrayView(c.answer)), c.phrases) << c.answer;
    EXPECT_EQ(phraseListText({"X", "", "Y"}), QStringLiteral("<text>X</text><text></text><text>Y</text>"));
}

} // namespace

class PhraseWindowTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"phrases": {"웨이팅": ["X", "Y"]}})").object();
    }

    void TearDown() override
    {
        setTimeoutOverrideForTest(std::nullopt);
        test::ServiceTest::TearDown();
    }

    QStringList stored()
    {
        return m_service->withLock(
            [](shop::ShopService& s) { return s.state<shop::PhraseState>().lists[QStringLiteral("웨이팅")]; });
    }
    void store(const QStringList& phrases)
    {
        m_service->withLock([&](shop::ShopService& s) { s.state<shop::PhraseState>().lists[QStringLiteral("웨이팅")] = phrases; });
    }

    template <typename T>
    static T* child(QWidget& window, const QString& name)
    {
        return test::namedChild<T>(window, name);
    }
    static QListWidget* phraseList(QWidget& window) { return child<QListWidget>(window, QStringLiteral("L1")); }
    static QPushButton* button(QWidget& window, int index)
    {
        return child<QPushButton>(window, QStringLiteral("CMD_%1").arg(index));
    }
    static QLineEdit* box(QWidget& window, const char* name)
    {
        return child<QLineEdit>(window, QString::fromUtf8(name));
    }
    // The editor's change area: the chosen phrase above its box.
    static QGroupBox* changeArea(QWidget& editor) { return child<QGroupBox>(editor, QStringLiteral("Frame1")); }
    // The phrase chosen for a change, as the change area shows it.
    static QLabel* chosen(QWidget& editor) { return child<QLabel>(editor, QStringLiteral("Label2")); }
    static void expectWhole(QWidget& window, const QString& grab)
    {
        test::expectWindowWhole(window, child<QLabel>(window, QStringLiteral("lblTitle")),
                                child<QLabel>(window, QStringLiteral("lblTerminate")), grab);
    }
    static void closeByArea(QWidget& window) { test::pressNamed(window, QStringLiteral("lblTerminate")); }

    // Shows the window and lets its first load run: it asks for its list once it is painted.
    void showLoaded(PhraseWindow& window)
    {
        const size_t loads = requestsTo(kLoad).size();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The list was asked for and its wait is over.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return requestsTo(kLoad).size() > loads && !child<QWidget>(window, QStringLiteral("picWait"))->isVisible();
        }));
    }

    // The editor as the picker opens it, shown without blocking so the test can drive it.
    std::unique_ptr<frmComment> openEditor()
    {
        auto editor = std::make_unique<frmComment>(session(), QStringLiteral("웨이팅"), nullptr);
        showLoaded(*editor);
        return editor;
    }
    static QStringList listed(const PhraseWindow& window) { return window.phrases(); }

    // One of the two pickers, shown.
    std::unique_ptr<PhrasePickerWindow> showPicker(bool cancelPicker)
    {
        std::unique_ptr<PhrasePickerWindow> picker;
        if (cancelPicker)
            picker = std::make_unique<frmCommentLoading2>(session(), QStringLiteral("웨이팅"), nullptr);
        else
            picker = std::make_unique<frmCommentLoading>(session(), QStringLiteral("웨이팅"), nullptr);
        showLoaded(*picker);
        return picker;
    }

    QString lastSaved()
    {
        const auto saves = requestsTo(kSave);
        return saves.empty() ? QStringLiteral("<none>") : saves.back().field(QStringLiteral("commentText"));
    }
};

TEST_F(PhraseWindowTest, ThePickerListsThePhrasesAndHandsTheChosenOneToItsOpener)
{
    test::MessageBoxScript boxes;
    frmCommentLoading picker(session(), QStringLiteral("웨이팅"), nullptr);
    showLoaded(picker);
    EXPECT_EQ(child<QLabel>(picker, QStringLiteral("lblTitle"))->text(), QStringLiteral("상용구 선택"));
    EXPECT_EQ(listed(picker), (QStringList{"X", "Y"}));
    EXPECT_EQ(phraseList(picker)->currentRow(), 0);
    EXPECT_EQ(requestsTo(kLoad)[0].keys(), (QStringList{"ID", "PassWord", "selectText"}));

    // "No" to the double click's question changes nothing.
    boxes.answerNext(MsgAnswer::No);
    test::doublePressListRow(phraseList(picker), 1);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("상용구를 입력하시겠습니까?")});
    EXPECT_EQ(picker.chosenReason(), std::nullopt);
    EXPECT_TRUE(picker.isVisible());

    test::doublePressListRow(phraseList(picker), 1);
    EXPECT_EQ(picker.chosenReason(), QStringLiteral("Y"));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

// The two pickers and the editor ask for nothing while they are made: each is drawn, with its
// wait picture, before its list is asked for, and asks once.
TEST_F(PhraseWindowTest, EachWindowIsDrawnWithItsWaitPictureBeforeItAsksForItsListOnce)
{
    test::MessageBoxScript boxes;
    const std::function<std::unique_ptr<PhraseWindow>()> makers[] = {
        [this] { return std::make_unique<frmCommentLoading>(session(), QStringLiteral("웨이팅"), nullptr); },
        [this] { return std::make_unique<frmCommentLoading2>(session(), QStringLiteral("웨이팅"), nullptr); },
        [this] { return std::make_unique<frmComment>(session(), QStringLiteral("웨이팅"), nullptr); },
    };
    for (const auto& make : makers) {
        m_service->clearRequests();
        const std::unique_ptr<PhraseWindow> window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_TRUE(m_service->requests().empty());
        QObject* sign = child<QWidget>(*window, QStringLiteral("picWait"));
        test::RequestMoments moments(*m_service, [&](QObject* widget) { return widget == window.get() || widget == sign; });
        showLoaded(*window);
        QTest::qWait(100); // nothing comes: events run a while longer, and a second ask would come now
        const auto drawn = moments.first(QEvent::Paint, [&](QObject* widget) { return widget == window.get(); });
        const auto signDrawn = moments.first(QEvent::Paint, [&](QObject* widget) { return widget == sign; });
        ASSERT_TRUE(drawn && signDrawn);
        EXPECT_EQ(drawn->requests, 0u);
        EXPECT_EQ(signDrawn->requests, 0u);
        EXPECT_EQ(requestsTo(kLoad).size(), 1u);
        EXPECT_FALSE(child<QWidget>(*window, QStringLiteral("picWait"))->isVisible());
        EXPECT_EQ(listed(*window), (QStringList{"X", "Y"}));
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PhraseWindowTest, WithAnEmptyListChoosingChangesNothing)
{
    test::MessageBoxScript boxes;
    store({});
    for (const bool cancelPicker : {false, true}) {
        const std::unique_ptr<PhrasePickerWindow> picker = showPicker(cancelPicker);
        EXPECT_EQ(phraseList(*picker)->count(), 0);
        test::pressNamed(*picker, QStringLiteral("CMD_1"));
        test::doublePress(phraseList(*picker)->viewport());
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->chosenReason(), std::nullopt);
    }
}

TEST_F(PhraseWindowTest, ManageOpensTheEditorAndThePickerShowsWhatWasSaved)
{
    test::MessageBoxScript boxes;
    frmCommentLoading2 picker(session(), QStringLiteral("웨이팅"), nullptr);
    showLoaded(picker);
    bool sawEditor = false;
    test::whenModalOpens<frmComment>(&picker, [&](frmComment* editor) {
        sawEditor = true;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("상용구 관리 (웨이팅)"));
        EXPECT_EQ(child<QLabel>(*editor, QStringLiteral("lblTitle"))->text(), QStringLiteral("상용구 관리"));
        EXPECT_EQ(phraseList(*editor)->currentRow(), -1);
        box(*editor, "Text1")->setText(QStringLiteral("A"));
        test::pressNamed(*editor, QStringLiteral("CMD_2"));
        closeByArea(*editor);
    });
    test::pressListRow(phraseList(picker), 1);
    test::pressNamed(picker, QStringLiteral("CMD_0"));
    EXPECT_TRUE(sawEditor);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(lastSaved(), QStringLiteral("<text>X</text><text>Y</text><text>A</text>"));
    EXPECT_EQ(requestsTo(kSave)[0].keys(), (QStringList{"ID", "PassWord", "selectText", "commentText"}));
    EXPECT_EQ(listed(picker), (QStringList{"X", "Y", "A"}));
    EXPECT_EQ(phraseList(picker)->currentRow(), 0);
    // The picker, the editor, the editor's read just before its save, the picker again.
    EXPECT_EQ(requestsTo(kLoad).size(), 4u);
}

TEST_F(PhraseWindowTest, TheEditorSendsItsListOnCloseOnlyWhenTheUserChangedIt)
{
    test::MessageBoxScript boxes;
    {
        // Unchanged: nothing goes out over what another counter may have saved meanwhile.
        auto editor = openEditor();
        closeByArea(*editor);
        EXPECT_TRUE(requestsTo(kSave).empty());
        EXPECT_FALSE(editor->isVisible());
    }
    {
        auto editor = openEditor();
        for (int i = 0; i < 2; ++i)
            test::doublePressListRow(phraseList(*editor), 0);
        EXPECT_EQ(phraseList(*editor)->count(), 0);
        editor->close();  // the system's close command saves too
        EXPECT_EQ(requestsTo(kSave).size(), 1u);
        EXPECT_EQ(lastSaved(), QString());
        EXPECT_TRUE(stored().isEmpty());
    }
    // The empty category is a list that came back: a phrase added to it is saved.
    auto editor = openEditor();
    EXPECT_TRUE(editor->listLoaded());
    box(*editor, "Text1")->setText(QStringLiteral("A"));
    test::pressNamed(*editor, QStringLiteral("CMD_2"));
    closeByArea(*editor);
    EXPECT_EQ(requestsTo(kSave).size(), 2u);
    EXPECT_EQ(stored(), QStringList{"A"});
    EXPECT_FALSE(boxes.sawText(QStringLiteral("저장")));
}

TEST_F(PhraseWindowTest, AddingAndChangingRefuseEmptyTextsAndListTags)
{
    test::MessageBoxScript boxes;
    auto editor = openEditor();
    auto add = [&](const QString& text) {
        box(*editor, "Text1")->setText(text);
        test::pressNamed(*editor, QStringLiteral("CMD_2"));
    };
    add(QString());
    add(QStringLiteral("a <text> b"));
    add(QStringLiteral("</text>"));
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("빈 상용구는 추가가 불가능합니다!"),
                                          QStringLiteral("<text>, </text>가 들어간 상용구는 추가가 불가능합니다!"),
                                          QStringLiteral("<text>, </text>가 들어간 상용구는 추가가 불가능합니다!")}));
    add(QStringLiteral("  "));
    add(QStringLiteral("A&b=1+2 100%"));
    add(QStringLiteral("X"));
    EXPECT_EQ(listed(*editor), (QStringList{"X", "Y", "  ", "A&b=1+2 100%", "X"}));

    boxes.clear();
    EXPECT_FALSE(changeArea(*editor)->isEnabled());
    test::pressListRow(phraseList(*editor), 1);
    EXPECT_TRUE(changeArea(*editor)->isEnabled());
    EXPECT_EQ(chosen(*editor)->text(), QStringLiteral("Y"));
    EXPECT_EQ(box(*editor, "Text2")->text(), QStringLiteral("Y"));
    for (const QString& text : {QString(), QStringLiteral("<text>")}) {
        box(*editor, "Text2")->setText(text);
        test::pressNamed(*editor, QStringLiteral("CMD_3"));
    }
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("빈 상용구는 수정이 불가능합니다!"),
                                          QStringLiteral("<text>, </text>가 들어간 상용구는 수정이 불가능합니다!")}));
    box(*editor, "Text2")->setText(QStringLiteral("Y2"));
    test::pressNamed(*editor, QStringLiteral("CMD_3"));
    EXPECT_EQ(listed(*editor)[1], QStringLiteral("Y2"));
    EXPECT_EQ(box(*editor, "Text2")->text(), QString());
    closeByArea(*editor);

    // What was typed comes back as typed.
    EXPECT_EQ(stored(), (QStringList{"X", "Y2", "  ", "A&b=1+2 100%", "X"}));
    EXPECT_EQ(loadPhrases(session().login(), QStringLiteral("웨이팅")).value_or(QStringList{"<not loaded>"}), stored());
}

// A phrase that says "실패" (a natural cancel reason) is a phrase: the list loads and shows it.
TEST_F(PhraseWindowTest, APhraseThatSaysFailedLoadsAndIsListed)
{
    test::MessageBoxScript boxes;
    store({QStringLiteral("연락 실패"), QStringLiteral("노쇼")});
    EXPECT_EQ(loadPhrases(session().login(), QStringLiteral("웨이팅")).value_or(QStringList{"<not loaded>"}), stored());
    auto editor = openEditor();
    EXPECT_EQ(listed(*editor), stored());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    editor->hide();
}

TEST_F(PhraseWindowTest, ADeletionClearsTheChoiceSoNoChangeHitsAnotherPhrase)
{
    test::MessageBoxScript boxes;
    store({"X", "Y", "Z"});
    auto editor = openEditor();
    test::pressListRow(phraseList(*editor), 0);
    test::doublePressListRow(phraseList(*editor), 0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("상용구를 삭제하시겠습니까?")});
    EXPECT_EQ(listed(*editor), (QStringList{"Y", "Z"}));
    EXPECT_EQ(phraseList(*editor)->currentRow(), -1);
    EXPECT_EQ(chosen(*editor)->text(), QString());
    EXPECT_FALSE(changeArea(*editor)->isEnabled());
    box(*editor, "Text2")->setText(QStringLiteral("W"));
    test::pressNamed(*editor, QStringLiteral("CMD_3"));
    EXPECT_EQ(listed(*editor), (QStringList{"Y", "Z"}));

    // "No" keeps the phrase.
    boxes.answerNext(MsgAnswer::No);
    test::doublePressListRow(phraseList(*editor), 1);
    EXPECT_EQ(listed(*editor), (QStringList{"Y", "Z"}));
}

TEST_F(PhraseWindowTest, MovesFollowTheSelection)
{
    test::MessageBoxScript boxes;
    store({});
    auto editor = openEditor();
    test::pressNamed(*editor, QStringLiteral("CMD_0"));
    test::pressNamed(*editor, QStringLiteral("CMD_1"));
    EXPECT_EQ(phraseList(*editor)->count(), 0);
    EXPECT_FALSE(changeArea(*editor)->isEnabled());
    editor.reset();

    store({"A", "B", "C"});
    editor = openEditor();
    test::pressNamed(*editor, QStringLiteral("CMD_0"));  // "▲" with nothing chosen chooses the first
    EXPECT_EQ(listed(*editor), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(phraseList(*editor)->currentRow(), 0);
    EXPECT_TRUE(changeArea(*editor)->isEnabled());
    phraseList(*editor)->clearSelection();
    phraseList(*editor)->setCurrentRow(-1);
    test::pressNamed(*editor, QStringLiteral("CMD_1"));  // "▼" with nothing chosen also moves it down
    EXPECT_EQ(listed(*editor), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(phraseList(*editor)->currentRow(), 1);
    EXPECT_EQ(chosen(*editor)->text(), QStringLiteral("A"));
    test::pressNamed(*editor, QStringLiteral("CMD_1"));
    test::pressNamed(*editor, QStringLiteral("CMD_1"));  // the last stays last
    EXPECT_EQ(listed(*editor), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(chosen(*editor)->text(), QStringLiteral("A"));
    for (int i = 0; i < 3; ++i)
        test::pressNamed(*editor, QStringLiteral("CMD_0"));  // the first stays first
    EXPECT_EQ(listed(*editor), (QStringList{"A", "B", "C"}));
    box(*editor, "Text2")->setText(QStringLiteral("A2"));
    test::pressNamed(*editor, QStringLiteral("CMD_3"));
    EXPECT_EQ(listed(*editor), (QStringList{"A2", "B", "C"}));
}

TEST_F(PhraseWindowTest, AListThatDidNotLoadIsSaidAndItsUnchangedCloseSendsNothing)
{
    const QString failed = QStringLiteral("상용구 목록을 불러오지 못했습니다.");
    test::MessageBoxScript boxes;
    setTimeoutOverrideForTest(400);
    for (const test::LoadFault& fault : test::kLoadFaults) {
        // The empty answer is the list of a category without phrases: a list that came back.
        const bool said = fault.fault != shop::Fault::EmptyBody;
        for (const bool secondOpening : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (secondOpening ? ", second opening" : ", first opening"));
            m_service->clearFaults();
            store({"X", "Y"});
            if (secondOpening) {
                closeByArea(*openEditor());
                store({"X", "Y", "Z"}); // another counter adds a phrase meanwhile
            }
            m_service->setFault(kLoad, fault.fault);
            m_service->clearRequests();
            boxes.clear();

            // The picker, its "상용구 관리", the editor closed unchanged, the picker's reload.
            frmCommentLoading picker(session(), QStringLiteral("웨이팅"), nullptr);
            showLoaded(picker);
            EXPECT_EQ(boxes.texts(), (said ? QStringList{failed} : QStringList{}));
            bool editorShut = false;
            test::whenModalOpens<frmComment>(&picker, [&](frmComment* editor) {
                editorShut = !box(*editor, "Text1")->isEnabled() && !button(*editor, 2)->isEnabled();
                if (secondOpening)
                    test::saveGrab(*editor, QStringLiteral("phrase_editor-failed-") + QString::fromLatin1(fault.name));
                closeByArea(*editor);
            });
            test::pressNamed(picker, QStringLiteral("CMD_0"));
            EXPECT_EQ(editorShut, said);
            EXPECT_EQ(boxes.texts(), (said ? QStringList(3, failed) : QStringList{}));
            EXPECT_TRUE(requestsTo(kSave).empty());
            EXPECT_EQ(stored(), (secondOpening ? QStringList{"X", "Y", "Z"} : QStringList{"X", "Y"}));
            if (secondOpening)
                test::saveGrab(picker, QStringLiteral("phrase_picker-failed-") + QString::fromLatin1(fault.name));

            // A list that comes back takes changes again.
            m_service->clearFaults();
            auto editor = openEditor();
            box(*editor, "Text1")->setText(QStringLiteral("A"));
            test::pressNamed(*editor, QStringLiteral("CMD_2"));
            closeByArea(*editor);
            EXPECT_EQ(stored(), (secondOpening ? QStringList{"X", "Y", "Z", "A"} : QStringList{"X", "Y", "A"}));
        }
    }
}

// The editor sends its whole list: read again just before, the service's list must still be the
// one the edit began from, or nothing is sent.
TEST_F(PhraseWindowTest, AListTheServiceNoLongerHoldsAsReadIsNotWrittenOver)
{
    const QString changed = QStringLiteral("상용구 목록이 바뀌었습니다. 다시 열어주세요.");
    const struct
    {
        const char* name;
        std::function<void()> beforeOpening;
        std::function<void()> beforeClosing;
        QStringList held;
    } cases[] = {
        // An empty answer that was really a fault: one added phrase would replace the list.
        {"anEmptyAnswer", [this] { m_service->setFault(kLoad, shop::Fault::EmptyBody); },
         [this] { m_service->clearFaults(); }, {"X", "Y"}},
        {"anotherCounterSaved", [] {}, [this] { store({"X", "Y", "Z"}); }, {"X", "Y", "Z"}},
        {"theReadFails", [] {}, [this] { m_service->setFault(kLoad, shop::Fault::Text); }, {"X", "Y"}},
        {"theReadIsRefused", [] {}, [this] { m_service->setFault(kLoad, shop::Fault::Status500); }, {"X", "Y"}},
    };
    test::MessageBoxScript boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_service->clearFaults();
        store({"X", "Y"});
        c.beforeOpening();
        auto editor = openEditor();
        c.beforeClosing();
        box(*editor, "Text1")->setText(QStringLiteral("A"));
        test::pressNamed(*editor, QStringLiteral("CMD_2"));
        const QStringList edited = listed(*editor);
        boxes.clear();
        m_service->clearRequests();
        closeByArea(*editor);
        EXPECT_TRUE(requestsTo(kSave).empty());
        EXPECT_EQ(boxes.texts(), QStringList {changed});
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(listed(*editor), edited);
        EXPECT_FALSE(box(*editor, "Text1")->isEnabled());
        EXPECT_FALSE(button(*editor, 2)->isEnabled());
        if (std::string(c.name) == "anEmptyAnswer")
            test::saveGrab(*editor, QStringLiteral("phrase_editor-list-changed"));
        // Closing again closes, and still sends nothing.
        m_service->clearFaults();
        closeByArea(*editor);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(requestsTo(kSave).empty());
        EXPECT_EQ(boxes.texts(), QStringList {changed});
        EXPECT_EQ(stored(), c.held);
    }
}

// A window that moves by its surface follows the pointer from a press on the surface, but not
// from a press on its close area: there the press is the close's own (the release closes), and a
// window manager's move begun by it would go on after the close's boxes, moving the window on
// the user's next click.
TEST_F(PhraseWindowTest, APressOnTheCloseAreaMovesNoWindow)
{
    test::MessageBoxScript boxes;
    const std::unique_ptr<PhrasePickerWindow> picker = showPicker(false);
    auto editor = openEditor();
    for (QWidget* window : {static_cast<QWidget*>(picker.get()), static_cast<QWidget*>(editor.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        auto* close = child<QLabel>(*window, QStringLiteral("lblTerminate"));
        const QPoint before = window->pos();
        const QPoint at = close->rect().center();
        QTest::mousePress(close, Qt::LeftButton, Qt::NoModifier, at);
        const QPoint away = close->mapToGlobal(at) + QPoint(60, 80);
        QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(away), window->mapFromGlobal(away), away, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        EXPECT_EQ(window->pos(), before);
        QTest::mouseRelease(close, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_FALSE(window->isVisible());
    }
}

class PhraseSaveFailure : public PhraseWindowTest, public ::testing::WithParamInterface<test::WriteFault>
{
};

// The list lives only in the editor: a save the service did not take keeps it open with the
// list as typed, and closing again tries again.
TEST_P(PhraseSaveFailure, KeepsTheEditorOpenWithItsList)
{
    test::MessageBoxScript boxes;
    setTimeoutOverrideForTest(400);
    auto editor = openEditor();
    box(*editor, "Text1")->setText(QStringLiteral("A"));
    test::pressNamed(*editor, QStringLiteral("CMD_2"));
    setWriteFault(kSave, GetParam());
    closeByArea(*editor);
    EXPECT_EQ(requestsTo(kSave).size(), 1u);
    const bool applied = GetParam().fault == shop::Fault::Status500WithAnswer;
    // A save that may have been taken says so and reads the list again: one that holds the
    // edit closes the editor, the others keep it open as a refused save does.
    EXPECT_EQ(boxes.texts(), QStringList{GetParam().unknown ? writeUnknownMessage()
                                                            : QStringLiteral("상용구를 저장하지 못했습니다. 잠시 후 다시 이용해주세요.")});
    EXPECT_EQ(editor->isVisible(), !applied);
    if (applied) {
        EXPECT_EQ(stored(), (QStringList{"X", "Y", "A"}));
        return;
    }
    EXPECT_EQ(listed(*editor), (QStringList{"X", "Y", "A"}));

    m_service->clearFaults();
    closeByArea(*editor);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(requestsTo(kSave).size(), 2u);
    EXPECT_EQ(stored(), (QStringList{"X", "Y", "A"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, PhraseSaveFailure, ::testing::ValuesIn(test::kWriteFaults), test::writeFaultName);
INSTANTIATE_TEST_SUITE_P(AfterTheWork, PhraseSaveFailure,
                         ::testing::Values(test::WriteFault {"errorPageHoldingTheAnswer", shop::Fault::Status500WithAnswer, "", true}),
                         test::writeFaultName);

TEST_F(PhraseWindowTest, ThePickerIsWhole)
{
    for (const bool cancelPicker : {false, true}) {
        const std::unique_ptr<PhrasePickerWindow> picker = showPicker(cancelPicker);
        expectWhole(*picker, cancelPicker ? QStringLiteral("phrase_cancel_picker") : QStringLiteral("phrase_picker"));
    }
}

TEST_F(PhraseWindowTest, TheEditorIsWholeWithItsPhraseInTheChangeArea)
{
    auto editor = openEditor();
    test::pressListRow(phraseList(*editor), 1);
    expectWhole(*editor, QStringLiteral("phrase_editor"));
    EXPECT_TRUE(test::userCanRead(chosen(*editor)));
    EXPECT_EQ(chosen(*editor)->font().pointSizeF(), box(*editor, "Text2")->font().pointSizeF());
    closeByArea(*editor);
}

TEST_F(PhraseWindowTest, APressOnTheBackgroundMovesThePicker)
{
    frmCommentLoading picker(session(), QStringLiteral("웨이팅"), nullptr);
    picker.move(100, 100);
    showLoaded(picker);
    const QPoint before = picker.pos();
    QTest::mousePress(&picker, Qt::LeftButton, {}, QPoint(300, 30));
    QTest::mouseMove(&picker, QPoint(340, 80));
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, QPoint(340, 80));
    EXPECT_EQ(picker.pos(), before + QPoint(40, 50));
}

// A long phrase chosen for a change shows above its box on the lines the label holds, the end
// cut with "…" and the whole phrase in the label's tip; two that differ at their end read apart.
TEST_F(PhraseWindowTest, ALongPhraseInTheChangeAreaWrapsAndEndsInAnEllipsis)
{
    const QString tooLong = QStringLiteral(
        "오늘은 주방 사정으로 대기 시간이 평소보다 길어질 수 있습니다. 양해 부탁드리며 순서가 되면 카카오톡으로 다시 알려드리겠습니다. "
        "매장 앞 대기석이 부족하니 근처에서 기다려 주시면 감사하겠습니다.");
    const QString twoLines = QStringLiteral("오늘은 주방 사정으로 대기 시간이 평소보다 길어질 수 있습니다. 순서가 되면 카카오톡으로 알려드립니다.");
    store({tooLong, twoLines});
    auto editor = openEditor();
    // The long rows run past the list's right edge: the owner presses their start.
    QListWidget* list = phraseList(*editor);
    const QRect row = list->visualItemRect(list->item(0));
    test::press(list->viewport(), Qt::LeftButton, QPoint(10, row.center().y()));
    const QStringList shown = chosen(*editor)->text().split(QLatin1Char('\n'));
    EXPECT_GE(shown.size(), 2);
    EXPECT_TRUE(shown.last().endsWith(QChar(0x2026))) << chosen(*editor)->text().toStdString();
    EXPECT_EQ(test::tipText(chosen(*editor)).split(QLatin1Char('\n')).join(QLatin1Char(' ')), tooLong);
    // The tip, as the mouse rests on the label, reads dark on its pale ground in lines of a
    // readable width, not one line across the screen.
    QHelpEvent rest(QEvent::ToolTip, QPoint(10, 10), chosen(*editor)->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(chosen(*editor), &rest);
    QWidget* tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible())
                tip = top;
        return tip != nullptr;
    }));
    EXPECT_GE(test::shownContrast(tip), 4.5);
    EXPECT_LE(tip->width(), 700);
    test::saveGrab(*tip, QStringLiteral("phrase_editor_tip"));
    QToolTip::hideText();
    EXPECT_EQ(box(*editor, "Text2")->text(), tooLong);
    expectWhole(*editor, QStringLiteral("phrase_editor_long"));
    const QRect second = list->visualItemRect(list->item(1));
    test::press(list->viewport(), Qt::LeftButton, QPoint(10, second.center().y()));
    EXPECT_EQ(chosen(*editor)->text().split(QLatin1Char('\n')).join(QLatin1Char(' ')), twoLines);
    EXPECT_TRUE(chosen(*editor)->toolTip().isEmpty());
    closeByArea(*editor);
}

// A window that shows while a press is on its way (the press that opens it goes on) asks for its
// list once the press has ended, never inside it.
TEST_F(PhraseWindowTest, AWindowShownDuringAPressAsksForItsListOnceThePressHasEnded)
{
    test::MessageBoxScript boxes;
    frmCommentLoading picker(session(), QStringLiteral("웨이팅"), nullptr);
    {
        const PressScope press;
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        QTest::qWait(100); // nothing comes: a load inside the press would have gone out by now
        EXPECT_TRUE(requestsTo(kLoad).empty());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed(picker) == QStringList{"X", "Y"}; }));
    EXPECT_EQ(requestsTo(kLoad).size(), 1u);
    EXPECT_TRUE(boxes.shown().empty());
}
