/*
 * Runs the board's service calls, without a board window, against the test service and checks
 * three sides of each: the requests that arrived, the state the service or the local store ends
 * in, and what the log files and message boxes say. A list travels from the client as joined text
 * into fillWaitingStore, and the ticks and state changes then work on entry numbers taken from
 * that store. The tests share the seeded parties, which are addressed as 1 to 6 in seeding order,
 * so expected numbers, counts and row orders all depend on that seed. Several tests load once or
 * twice before measuring, because the first list answer differs from the later ones.
 */
#include "foundation/log.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "shop_service/waiting.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"
#include "waiting_board/alarm_sound.h"
#include "waiting_board/board_loader.h"
#include "waiting_board/service_switches.h"
#include "waiting_board/state_changes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tn;

namespace {

// Builds one seeded party. Persons and channel are the same for every party, so a test tells
// parties apart by state, phone and age; the two men and one woman are what the store later shows
// as "남 2\r\n여 1".
QJsonObject partyJson(const char* state, const char* phone, int minutesAgo)
{
    return QJsonObject {{QStringLiteral("state"), QString::fromUtf8(state)},
                        {QStringLiteral("phone"), QString::fromUtf8(phone)},
                        {QStringLiteral("minutesAgo"), minutesAgo},
                        {QStringLiteral("persons"), QJsonObject {{QStringLiteral("type"), 1}, {QStringLiteral("men"), 2},
                                                                 {QStringLiteral("women"), 1}}},
                        {QStringLiteral("channel"), QStringLiteral("웹주문")}};
}

// What a load that must have come back brought (the settings' text, a list's UTF-8); "" (and a
// failure) when it did not.
template <typename Text>
Text loadedText(const Loaded<Text>& loaded)
{
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failure the test therefore goes on with an empty text.
    EXPECT_TRUE(loaded.has_value()) << test::reasonOf(loaded).toStdString();
    return loaded.value_or(Text());
}

} // namespace

class BoardServiceTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        // The order matters: tests name parties by position, such as 4 for the 호출 party and 5 for
        // the 완료 one. Four are in a live state and two are finished, and the ages make party 2 the
        // newest of the live ones. Adding or moving a party changes the expected counts and orders
        // below.
        QJsonArray parties;
        parties.append(partyJson("접수", "010-1111-0001", 30));
        parties.append(partyJson("접수", "010-1111-0002", 20));
        parties.append(partyJson("안내", "010-1111-0003", 40));
        parties.append(partyJson("호출", "010-1111-0004", 50));
        parties.append(partyJson("완료", "010-1111-0005", 90));
        parties.append(partyJson("취소", "010-1111-0006", 95));
        // alarmPending gives the first list answer its new-entry marker. The two settings are the
        // values that the option and switch tests read back.
        return QJsonObject {{QStringLiteral("waiting"),
                             QJsonObject {{QStringLiteral("parties"), parties}, {QStringLiteral("alarmPending"), true},
                                          {QStringLiteral("settings"), QJsonObject {{QStringLiteral("persontype"), QStringLiteral("1")},
                                                                                    {QStringLiteral("WaitDirectin"), QStringLiteral("Y")}}}}}};
    }

    QString stateOf(long long num)
    {
        // The lambda returns the state by value, so the text is copied while the lock is held and
        // can be compared after it is released. The result of find is used directly, so num must
        // be an entry the service holds.
        return service().withLock([num](shop::ShopService& s) { return s.state<shop::WaitingState>().find(num)->state; });
    }
    QString setting(const char* name)
    {
        // Reads the setting as the service holds it, so a test can tell a saved switch from one
        // that only changed in the client.
        return service().withLock([name](shop::ShopService& s) {
            return s.state<shop::WaitingState>().setting(QString::fromUtf8(name));
        });
    }

    test::MessageBoxScript boxes;
};

TEST_F(BoardServiceTest, ThreeListsAskForEachLiveStateAndJoinTheAnswers)
{
    WaitingListClient client;
    const QByteArray joined = loadedText(client.requestThreeLists(session().login()));
    // The three go at once, in any order; each asks for its own state.
    const auto sent = requestsTo("/vbPHP/waittingorderload.php");
    ASSERT_EQ(sent.size(), 3u);
    QStringList selects;
    for (const shop::Request& request : sent) {
        EXPECT_EQ(request.keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("day"),
                                                QStringLiteral("day2"), QStringLiteral("noshowt"), QStringLiteral("select")}));
        EXPECT_EQ(request.field(QStringLiteral("day")), QStringLiteral("all"));
        EXPECT_EQ(request.field(QStringLiteral("noshowt")), QStringLiteral("N"));
        selects.append(request.field(QStringLiteral("select")));
    }
    // Sorting removes the order of arrival from the comparison; the expected list is written in
    // the sorted order of the three words.
    selects.sort();
    EXPECT_EQ(selects, (QStringList {QStringLiteral("안내"), QStringLiteral("접수"), QStringLiteral("호출")}));

    WaitingStore store;
    StoreFillOptions options;
    options.today = QDate::currentDate();
    // Four of the six seeded parties are listed: two 접수, one 안내 and one 호출. The finished two
    // appear in no live list, yet the counts on the next line still cover them, with 6 as the
    // first figure.
    EXPECT_EQ(fillWaitingStore(joined, options, store), 4);
    EXPECT_EQ(readBoardCounts(joined), (BoardCounts {6, 2, 1, 1, 1, 0, 1, 0}));
    // Row 0 is the newest live party, number 2 at 20 minutes, which its phone on the next line
    // confirms. Rows of the store count from 0 here.
    EXPECT_EQ(store.row(0)[board::Col_인원], QStringLiteral("남 2\r\n여 1"));
    EXPECT_EQ(store.row(0)[board::Col_연락처], QStringLiteral("1111-0002"));
    // The service marks the new entry once, in the first of the three answers.
    EXPECT_EQ(newEntryAlarmCount(joined), 1);
    // The first load used up the pending alarm, so a second load of the same lists must not ring
    // again.
    EXPECT_EQ(newEntryAlarmCount(loadedText(client.requestThreeLists(session().login()))), 0);

    const QString log = readLog(QStringLiteral("_WinHttp_2"));
    // The request is logged with its address and the start of its query, but the login password
    // must not appear anywhere in that log.
    EXPECT_TRUE(log.contains(QStringLiteral("Load_검색(2-3) ... ") + session().login().ServerURL
                             + QStringLiteral("/vbPHP/waittingorderload.php?ID=")));
    EXPECT_FALSE(log.contains(session().login().LoginPW));
}

TEST_F(BoardServiceTest, PeriodOptionsAskFromTheirFirstDay)
{
    // A fixed date keeps the expected days constant and puts a month boundary inside the ranges.
    // From 4 March, option 0 goes back one day, option 1 seven days to 25 February, and option 2
    // to 4 February, which is both one month and 28 days earlier in this year. Option 3 sends
    // "all" for both ends.
    const QDate today(2026, 3, 4);
    struct Case
    {
        int option;
        const char* day;
        const char* day2;
    } cases[] = {{0, "2026-03-03", "2099-12-31"}, {1, "2026-02-25", "2099-12-31"},
                 {2, "2026-02-04", "2099-12-31"}, {3, "all", "all"}};
    WaitingListClient client;
    for (const Case& c : cases) {
        // Each option is checked as the single request of its own turn, so the requests of the
        // previous one must be dropped first.
        service().clearRequests();
        client.requestPeriod(session().login(), c.option, today);
        const auto sent = requestsTo("/vbPHP/waittingorderload.php");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field(QStringLiteral("day")), QString::fromUtf8(c.day)) << c.option;
        EXPECT_EQ(sent[0].field(QStringLiteral("day2")), QString::fromUtf8(c.day2)) << c.option;
        EXPECT_EQ(sent[0].field(QStringLiteral("select")), QStringLiteral("all"));
    }
}

// Each load of the board is judged by its answer and says why it did not come: a list always
// carries its counts, the options are read for their tokens.
TEST_F(BoardServiceTest, ALoadThatDidNotComeGivesAndLogsItsReason)
{
    // Each row pairs a fault with the reason a list load must give; an empty reason means the load
    // succeeds. The last row is a readable page that still fails as a list, since it carries no
    // counts.
    const struct
    {
        const char* name;
        shop::Fault fault;
        const char* text;
        const char* reason;
    } cases[] = {
        {"ordinary", shop::Fault::None, "", ""},
        {"error_page", shop::Fault::Status500, "", "HTTP 500"},
        {"empty_answer", shop::Fault::EmptyBody, "", "빈 응답"},
        {"refusal", shop::Fault::Refusal, "", "서비스가 거절함"},
        {"php_warning", shop::Fault::Text, "", "서버 오류"},
        {"page_without_counts", shop::Fault::Text, "<html><body>점검 중</body></html>", "자료 없음"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reason = QString::fromUtf8(c.reason);
        service().clearFaults();
        // The lines are counted per case, so the log must start empty each time or the failures of
        // earlier cases would be added in.
        QFile::remove(logFilePath(QString()));
        WaitingListClient client;
        service().setFault("/vbPHP/waittingorderload.php", c.fault, 0, c.text);
        EXPECT_EQ(test::reasonOf(client.requestThreeLists(session().login())), reason);
        EXPECT_EQ(test::reasonOf(client.requestPeriod(session().login(), 3, QDate::currentDate())), reason);
        // Once for each load, under the board's procedure.
        const QString line = QStringLiteral("Load_검색() ... 목록을 불러오지 못했습니다. (") + reason + QStringLiteral(")");
        // Two loads ran against the fault, the three lists and the period, so 2 also shows that
        // the three parallel requests of one load report a single failure between them.
        EXPECT_EQ(readLog().count(line), reason.isEmpty() ? 0 : 2) << readLog().toStdString();

        service().clearFaults();
        if (c.fault != shop::Fault::Text || !*c.text) // the options have no counts to miss
            service().setFault("/program/waitloading.php", c.fault, 0, c.text);
        // The options of a shop that set none come as the empty text: nothing to apply.
        const bool settingsLoad = (c.fault == shop::Fault::Text && *c.text) || c.fault == shop::Fault::EmptyBody;
        // Settings succeed in two cases where the list fails: an empty answer, and the page
        // without counts, for which no fault is put on the settings path at all. In the other
        // cases both loads share the same reason.
        const QString settingsReason = settingsLoad ? QString() : reason;
        EXPECT_EQ(test::reasonOf(client.requestSettings(session().login())), settingsReason);
        EXPECT_EQ(readLog().count(QStringLiteral("Load_검색() ... 설정을 불러오지 못했습니다. (") + settingsReason
                                  + QStringLiteral(")")),
                  settingsReason.isEmpty() ? 0 : 1);
    }
}

// A settings-only load asks for no list, and a load cancelled after its options sends no list
// request: neither is an empty list.
TEST_F(BoardServiceTest, ALoadWithoutItsListHasNoList)
{
    WaitingListClient client;
    BoardLoadRequest request;
    request.settingsOnly = true;
    // The settings arrive while the list holds no value, which lets a caller tell "not asked for"
    // from a list with no parties.
    BoardLoadAnswers answers = client.load(session().login(), request);
    EXPECT_TRUE(answers.settings.has_value());
    EXPECT_FALSE(answers.list.has_value());
    EXPECT_TRUE(requestsTo("/vbPHP/waittingorderload.php").empty());

    request.settingsOnly = false;
    // The flag is already set when the load starts, so the list request is held back without
    // depending on timing. The request count is not cleared between the two loads, so the last
    // check covers both.
    const std::atomic<bool> cancelled {true};
    answers = client.load(session().login(), request, &cancelled);
    EXPECT_EQ(test::reasonOf(answers.list), QStringLiteral("취소됨"));
    EXPECT_TRUE(requestsTo("/vbPHP/waittingorderload.php").empty());
}

TEST_F(BoardServiceTest, RepeatedAnswersAreLoggedShort)
{
    WaitingListClient client;
    const QString first = loadedText(client.requestSettings(session().login()));
    WaitSettings settings;
    applyWaitSettings(first, settings);
    // The seeded "1" and "Y" come back as a number and a flag, which shows the text was parsed and
    // not just received.
    EXPECT_EQ(settings.인원구분, 1);
    EXPECT_TRUE(settings.바로입장);
    client.requestSettings(session().login());
    // The first list answer carries the new-entry marker, the next two are alike.
    for (int i = 0; i < 3; ++i)
        client.requestPeriod(session().login(), 3, QDate::currentDate());
    const QString log = readLog(QStringLiteral("_WinHttp_2"));
    // Of two equal settings answers the first is logged whole and the second as the short line.
    // For the lists, three requests give one short line: the second answer lacks the marker of the
    // first and so differs from it, and only the third repeats its predecessor.
    EXPECT_EQ(log.count(QStringLiteral("Load_검색(1) ... ResponseStr:\r\n")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Load_검색(1) ... ResponseStr: 직전과 동일. ")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Load_검색(3-2) ... ResponseStr: 직전과 동일. ")), 1);
    EXPECT_TRUE(readLog().contains(QStringLiteral("Load_검색(1) ... ")));
}

TEST_F(BoardServiceTest, NewEntrySoundRingsOncePerLoadAndOnlyWithTheAlarmOn)
{
    QStringList played;
    // The hook receives the file name of each sound, so ringing can be counted. It captures a
    // local by reference and must be taken out again before the test ends.
    setNewEntrySoundHookForTest([&](const QString& file) { played.append(file); });
    // Three new entries with the alarm on give one sound; the alarm off, or no new entry, gives
    // none and returns false.
    EXPECT_TRUE(ringForNewEntries(true, 3));
    EXPECT_FALSE(ringForNewEntries(false, 3));
    EXPECT_FALSE(ringForNewEntries(true, 0));
    setNewEntrySoundHookForTest({});
    ASSERT_EQ(played.size(), 1);
    EXPECT_TRUE(played.first().endsWith(QStringLiteral("/EE.wav")));
}

TEST_F(BoardServiceTest, SwitchesPostTheirBodiesAndRepaintFromTheService)
{
    ServiceSwitches switches;
    ASSERT_TRUE(switches.loadFunctionState(session().login()));
    EXPECT_TRUE(switches.OnOff[0]);
    EXPECT_TRUE(switches.OnOff[1]);

    ASSERT_TRUE(switches.toggle(session().login(), 0));
    // Switch 1 is turned twice, so it ends where it began and the third request carries ON. This
    // shows that each toggle starts from the value the previous one left.
    ASSERT_TRUE(switches.toggle(session().login(), 1));
    ASSERT_TRUE(switches.toggle(session().login(), 1));
    const auto edits = requestsTo("/Admin/functionedit.php");
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_TRUE(QString::fromStdString(edits[0].rawBody).endsWith(QStringLiteral("&CheckT1=Wait&CheckT2=OFF")));
    EXPECT_TRUE(QString::fromStdString(edits[2].rawBody).endsWith(QStringLiteral("&CheckT1=Wait2&CheckT2=ON")));
    EXPECT_EQ(setting("WaitYN"), QStringLiteral("N"));

    // A new object has no memory of the toggles, so its values can only come from what the service
    // saved.
    ServiceSwitches fresh;
    ASSERT_TRUE(fresh.loadFunctionState(session().login()));
    EXPECT_FALSE(fresh.OnOff[0]);
    EXPECT_TRUE(fresh.OnOff[1]);

    // Set by hand to agree with the seeded "Y", so the toggle has to send N. This switch is saved
    // through a page of its own, not the one used by the first two.
    switches.OnOff[2] = true;
    ASSERT_TRUE(switches.toggle(session().login(), 2));
    const auto direct = requestsTo("/program/waitsaveDirect.php");
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(direct[0].rawBody).endsWith(QStringLiteral("&WaitDirectin=N")));
    EXPECT_EQ(setting("WaitDirectin"), QStringLiteral("N"));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(BoardServiceTest, RefusedSaveKeepsTheSwitchAndSaysSo)
{
    // One index for each save page. The starting values differ, true for 0 and false for 2, so a
    // switch left unchanged is checked in both positions.
    for (int index : {0, 2}) {
        const std::string path = index == 2 ? "/program/waitsaveDirect.php" : "/Admin/functionedit.php";
        service().setFault(path, shop::Fault::EmptyBody);
        ServiceSwitches switches;
        switches.OnOff = {true, true, false};
        boxes.clear();
        EXPECT_FALSE(switches.toggle(session().login(), index));
        EXPECT_EQ(switches.OnOff, (std::array<bool, 3> {true, true, false})) << index;
        EXPECT_EQ(boxes.texts(), QStringList {switchSaveFailedText()}) << index;
        service().clearFaults();
    }
}

TEST_F(BoardServiceTest, FunctionCheckWithoutItsMarkerChangesNothing)
{
    // The answer lacks the zzimYN part and would turn switches off if it were read. All three
    // start as true, so even a partly applied answer would show.
    service().on("/Admin/functioncheck.php", [](const shop::Request&) { return std::string("WaitYN[N]WaitYN WaitYN2[y]WaitYN2"); });
    ServiceSwitches switches;
    switches.OnOff = {true, true, true};
    EXPECT_EQ(test::reasonOf(switches.loadFunctionState(session().login())), QStringLiteral("자료 없음"));
    EXPECT_EQ(switches.OnOff, (std::array<bool, 3> {true, true, true}));
    EXPECT_TRUE(readLog().contains(QStringLiteral("Load_기능상태() ... 불러오지 못했습니다. (자료 없음)")));
    // With the marker present the same kind of text is read. A capital Y counts as on, while the
    // lower-case y of WaitYN2 gives false.
    EXPECT_EQ(readReceptionSwitches(QStringLiteral("zzimYN[Y]zzimYN WaitYN[Y]WaitYN WaitYN2[y]WaitYN2")),
              (std::array<bool, 2> {true, false}));
}

TEST_F(BoardServiceTest, ViewChoiceIsKeptInTheConfiguration)
{
    // With nothing written yet the choice reads as true. The stored value is inverted: choosing
    // false writes "1" under ViewWaitTypeA.
    EXPECT_TRUE(readViewWaitType());
    writeViewWaitType(false);
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), QStringLiteral("")), QStringLiteral("1"));
    ServiceSwitches switches;
    // Loading the switches also takes the view choice from the configuration, so the false written
    // above must reach the object.
    switches.loadFunctionState(session().login());
    EXPECT_FALSE(switches.ViewWaitType);
    writeViewWaitType(true);
    EXPECT_TRUE(readViewWaitType());
}

TEST_F(BoardServiceTest, StateChangesAreSentInOrderAndFailuresCounted)
{
    // 99 is no entry of the shop: the service refuses it.
    const StateChangeOutcome outcome = sendStateChanges(session().login(), 1, {1, 99, 2});
    // The refused number stands in the middle on purpose: party 2 must still be sent and changed
    // after it. The failures are told in one box with their count, not one box per entry.
    EXPECT_EQ(outcome.successes, 2);
    EXPECT_EQ(outcome.failures, 1);
    const auto sent = requestsTo("/Admin/waitstatechange.php");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("msgt"), QStringLiteral("zzimnum")}));
    EXPECT_EQ(sent[1].field(QStringLiteral("msgt")), QStringLiteral("호출"));
    EXPECT_EQ(sent[1].field(QStringLiteral("zzimnum")), QStringLiteral("99"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("1건의 변경에 실패했습니다!")});
    EXPECT_EQ(stateOf(1), QStringLiteral("호출"));
    EXPECT_EQ(stateOf(2), QStringLiteral("호출"));
}

TEST_F(BoardServiceTest, EntryCompletionSendsAnEmptyTable)
{
    // Change 2 is the entry to 완료; unlike the 호출 change, its body ends with a table field, which
    // is present but empty.
    sendStateChanges(session().login(), 2, {3});
    const auto sent = requestsTo("/Admin/waitstatechange.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(sent[0].rawBody).endsWith(QStringLiteral("&zzimnum=3&table=")));
    EXPECT_EQ(stateOf(3), QStringLiteral("완료"));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(BoardServiceTest, EachLiveListIsComparedWithItsOwnPreviousAnswer)
{
    WaitingListClient client;
    // Two loads are needed before measuring. The second still differs from the first by the
    // marker, and only from the third on does every list equal its own previous answer.
    client.requestThreeLists(session().login()); // the first answer carries the new-entry marker
    client.requestThreeLists(session().login());
    QFile::remove(logFilePath(QStringLiteral("_WinHttp_2")));
    // Unchanged reloads: one short line per list, no answer logged again.
    for (int reload = 0; reload < 3; ++reload)
        client.requestThreeLists(session().login());
    const QString log = readLog(QStringLiteral("_WinHttp_2"));
    // If the lists shared one previous answer, each would differ from the one before it and be
    // logged whole. Three reloads of three lists give 9 short lines, and the newline count shows
    // nothing else was written.
    EXPECT_EQ(log.count(QStringLiteral("ResponseStr:\r\n")), 0) << log.toStdString();
    for (int list = 1; list <= 3; ++list)
        EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-%1) ... ResponseStr: 직전과 동일. ").arg(list)), 3) << list;
    EXPECT_EQ(log.count(QStringLiteral("\n")), 9);
}

TEST_F(BoardServiceTest, NothingTickedSendsNothing)
{
    WaitingStore store;
    StoreFillOptions options;
    options.today = QDate::currentDate();
    fillWaitingStore(loadedText(WaitingListClient().requestThreeLists(session().login())), options, store);
    CheckedEntries ticks;
    ticks.set(QStringLiteral("0"), true); // an empty number cell names no entry
    ticks.set(QString(), true);
    // Neither tick matches a listed entry, so the numbers passed on are empty: no request goes
    // out, and the user is told that nothing is selected.
    const StateChangeOutcome outcome = sendStateChanges(session().login(), 0, ticks.inStoreOrder(store));
    EXPECT_TRUE(outcome.nothingChecked);
    EXPECT_TRUE(requestsTo("/Admin/waitstatechange.php").empty());
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("선택된 주문이 없습니다.")});
}

TEST_F(BoardServiceTest, TicksSurviveAReloadByNumber)
{
    WaitingStore store;
    StoreFillOptions options;
    options.today = QDate::currentDate();
    WaitingListClient client;
    fillWaitingStore(loadedText(client.requestThreeLists(session().login())), options, store);
    CheckedEntries ticks;
    // Ticked as 4, 1, 5, so that the result has to be reordered by the store and not simply
    // returned in ticking order.
    ticks.toggle(QStringLiteral("4"));
    ticks.toggle(QStringLiteral("1"));
    ticks.toggle(QStringLiteral("5")); // entered: not in the live lists
    fillWaitingStore(loadedText(client.requestThreeLists(session().login())), options, store);
    // Ticks are kept by number, not by row, so refilling the store does not move them. This step
    // then drops those whose entry is no longer listed, here 5, and must run after the refill.
    ticks.keepListed(store);
    EXPECT_FALSE(ticks.contains(QStringLiteral("5")));
    // Store order is newest first: party 1 (30 minutes ago) before party 4 (50 minutes ago).
    EXPECT_EQ(ticks.inStoreOrder(store), (QVector<int> {1, 4}));
}

TEST_F(BoardServiceTest, UndoTakesBackTheLastChange)
{
    // Change 0 moves party 2 from 접수 to 안내 and gives the undo something to take back.
    sendStateChanges(session().login(), 0, {2});
    ASSERT_EQ(stateOf(2), QStringLiteral("안내"));
    EXPECT_EQ(requestUndo(session().login()), UndoOutcome::Undone);
    EXPECT_EQ(stateOf(2), QStringLiteral("접수"));
    const auto sent = requestsTo("/Admin/waitstateOldNew.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field(QStringLiteral("checkname")), QStringLiteral("웨이팅"));

    // Only one change was made, so a second undo finds nothing. That is an outcome of its own with
    // its own message, separate from the failed request below.
    EXPECT_EQ(requestUndo(session().login()), UndoOutcome::NothingToUndo);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("이전 내용이 없습니다!")});

    service().setFault("/Admin/waitstateOldNew.php", shop::Fault::EmptyBody);
    // Removes the "nothing to undo" text, so the single box counted next belongs to the failure.
    boxes.clear();
    EXPECT_EQ(requestUndo(session().login()), UndoOutcome::Failed);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("실패")));
}
