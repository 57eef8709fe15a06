#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "testsupport/data/history_seed.h"
#include "testsupport/process/file_access.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_rebuild.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/waiting_history.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

using namespace tn;

class HistoryServiceTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override { return test::historySeed(); }
    // One preparation as the window hears of it: run, then taken on this (the window's) thread,
    // the counts of a ready one kept as the session keeps them; *prepared, when given, gets what
    // it came to.
    bool prepare(HistoryResult* prepared = nullptr) { return prepareAs(session().login(), prepared); }
    bool prepareAs(const LoginValues& login, HistoryResult* prepared = nullptr)
    {
        const std::atomic<bool> running {false};
        HistoryResult result = prepareHistory(login, running);
        const bool taken = takeHistoryResult(result);
        if (taken)
            m_counts = result.counts();
        if (prepared)
            *prepared = std::move(result);
        return taken;
    }
    QByteArray historyFile() const
    {
        QFile file(historyDatabasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::MessageBoxScript m_boxes;
    HistoryCounts m_counts {-1, -1, -1};
};

TEST_F(HistoryServiceTest, RebuildsTheHistoryFromEveryMemberAndEveryEntry)
{
    // A party registered at the counter and admitted since is part of the history too.
    ASSERT_TRUE(postAndLog(session().login(), QStringLiteral("Test"), QStringLiteral("/vbPHP/Waittingorder.php"),
                           FormBody::withLogin(session().login())
                               .add(QStringLiteral("personcount"),
                                    QStringLiteral("<persontype>0</persontype><totalcount>2</totalcount>"))
                               .add(QStringLiteral("phone"), QStringLiteral("01030304040")))
                    .writeSucceeded());
    ASSERT_TRUE(postAndLog(session().login(), QStringLiteral("Test"), QStringLiteral("/Admin/waitstatechange.php"),
                           FormBody::withLogin(session().login())
                               .add(QStringLiteral("zzimnum"), QStringLiteral("9"))
                               .add(QStringLiteral("msgt"), QStringLiteral("완료")))
                    .writeSucceeded());

    HistoryResult prepared;
    ASSERT_TRUE(prepare(&prepared));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QStringList expected = test::historySeedRows();
    expected.append(QStringLiteral("9|%1|01030304040|-||(미)|-|-|-|-|미등록|%1|1").arg(today));
    EXPECT_EQ(test::storedHistoryRows().join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(m_counts.fullMembers, 2);
    EXPECT_EQ(m_counts.tempMembers, 1);
    EXPECT_EQ(m_counts.unregisteredGuests, 3);
    EXPECT_EQ(prepared.members.rows.size(), 3);
    EXPECT_EQ(prepared.members.index.size(), 3);
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    const auto full = requestsTo("/vbPHP/MemberAnalyzeLoading1.php");
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].keys(), QStringList({QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("SettingText1"),
                                           QStringLiteral("SettingText2"), QStringLiteral("RegT1"), QStringLiteral("RegT2")}));
    EXPECT_EQ(full[0].field(QStringLiteral("SettingText2")), QStringLiteral("전체회원 분석"));
    EXPECT_EQ(full[0].field(QStringLiteral("RegT1")), QString());
    const auto associates = requestsTo("/program/SearchMember1.php");
    ASSERT_EQ(associates.size(), 1u);
    EXPECT_EQ(associates[0].keys(), QStringList({QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("textz")}));
    EXPECT_EQ(associates[0].field(QStringLiteral("textz")), QStringLiteral("임시"));
    const auto lists = requestsTo("/vbPHP/waittingorderload.php");
    ASSERT_EQ(lists.size(), 1u);
    const LoginValues& login = session().login();
    EXPECT_EQ(lists[0].rawBody, "ID=" + login.LoginID.toStdString() + "&PassWord=" + login.LoginPW.toStdString()
                                    + "&day=all&day2=all&noshowt=N&select=all");

    // Each procedure logs its request, password masked, and its answer.
    const QString log = readLog(QStringLiteral("_WinHttp"));
    for (const char* line : {"Load_회원_전체(1) ... ", "Load_회원_전체(1) ... ResponseStr:\r\n<menuvlrs>",
                             "Load_회원_전체(2) ... ", "Load_웨이팅_전체() ... ", "Load_웨이팅_전체() ... ResponseStr:\r\n"}) {
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
    }
    EXPECT_FALSE(log.contains(QStringLiteral("PassWord=") + login.LoginPW));
}

// A service that builds a long list whole before it sends a byte of it (a large shop's history):
// the list's first byte is waited for past the 10 seconds allowed between two of its bytes, and
// the preparation is made.
TEST_F(HistoryServiceTest, AListWhoseFirstByteComesAfterTheReceiveTimeOutIsWaitedFor)
{
    service().setFault("/vbPHP/waittingorderload.php", shop::Fault::Slow, 12000);
    HistoryResult prepared;
    ASSERT_TRUE(prepare(&prepared));
    EXPECT_EQ(requestsTo("/vbPHP/waittingorderload.php").size(), 1u) << "waited for, not tried again";
    EXPECT_EQ(test::storedHistoryRows(), test::historySeedRows());
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

// The preparation posts with the login it was given: a logout that ends the session while it
// runs changes none of its requests.
TEST_F(HistoryServiceTest, ThePreparationPostsWithTheLoginItWasGiven)
{
    const LoginValues login = session().login();
    m_session.reset();
    const std::atomic<bool> running {false};
    ASSERT_TRUE(takeHistoryResult(prepareHistory(login, running)));
    for (const char* listPath : {"/vbPHP/MemberAnalyzeLoading1.php", "/program/SearchMember1.php",
                                 "/vbPHP/waittingorderload.php"}) {
        const auto requests = requestsTo(listPath);
        ASSERT_EQ(requests.size(), 1u) << listPath;
        EXPECT_EQ(requests[0].field(QStringLiteral("ID")), login.LoginID) << listPath;
        EXPECT_EQ(requests[0].field(QStringLiteral("PassWord")), login.LoginPW) << listPath;
    }
    const QString log = readLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(login.ServerURL + QStringLiteral("/vbPHP/waittingorderload.php?ID=") + login.LoginID));
    EXPECT_FALSE(log.contains(login.LoginPW));
}

// A copy left by a preparation cut short (a crash, a refused rename) goes when the next one
// begins, not only once its lists are in; a removal that fails is logged.
TEST_F(HistoryServiceTest, ACopyLeftByARunCutShortIsRemovedWhenTheNextBegins)
{
    const QString leftover = path(QStringLiteral("tnHallOrder.building.db"));
    writeFile(QStringLiteral("tnHallOrder.building.db"), QByteArray(64 * 1024, 'x'));
    service().setFault("/vbPHP/MemberAnalyzeLoading1.php", shop::Fault::Status500);
    EXPECT_FALSE(prepare());
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_FALSE(readLog().contains(QStringLiteral("DB REMOVE Error")));

    // A folder with a file in it stands where the copy goes: it cannot be removed, and the copy
    // cannot be made there.
    ASSERT_TRUE(QDir().mkpath(leftover + QStringLiteral("/inside")));
    service().clearFaults();
    m_boxes.clear();
    EXPECT_FALSE(prepare());
    EXPECT_TRUE(readLog().contains(QStringLiteral("E)lib_VLM_WaitDesk->Load_웨이팅_전체 DB REMOVE Error: '") + leftover
                                   + QStringLiteral("' ")))
        << readLog().toStdString();
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("통계 자료를 준비하지 못했습니다.\r\n잠시 후 다시 시도해 주세요.")}));
}

// A program folder that cannot be written stays so: the user is told which folder to mend, not
// to try again later, and the history and the counts stay as they were.
TEST_F(HistoryServiceTest, AReadOnlyProgramFolderIsToldAsSuch)
{
    ASSERT_TRUE(prepare());
    const QByteArray before = historyFile();
    const QString folder = QFileInfo(programFolder()).absoluteFilePath();
    const QFileDevice::Permissions writable = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    m_boxes.clear();
    {
        test::WithoutReadOverride asAnotherUser;
        EXPECT_FALSE(prepare());
    }
    QFile::setPermissions(folder, writable);
    // The log's own box, for the log files of the folder, says the same.
    QCoreApplication::sendPostedEvents();
    const QString told = QStringLiteral("프로그램 폴더에 쓸 수 없습니다: ") + folder;
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_EQ(m_boxes.texts(), QStringList(m_boxes.texts().size(), told));
    EXPECT_EQ(historyFile(), before);
    EXPECT_EQ(m_counts.fullMembers, 2);
    // Writable again, the next preparation goes through.
    resetLogWarningsForTest();
    m_boxes.clear();
    EXPECT_TRUE(prepare());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(HistoryServiceTest, AFailedFetchKeepsThePreviousHistoryAndCounts)
{
    ASSERT_TRUE(prepare());
    const QByteArray before = historyFile();
    ASSERT_FALSE(before.isEmpty());

    // Each with the line the load logs (a dropped answer's reason is the transport's own).
    const struct {
        const char* path;
        shop::Fault fault;
        const char* logged;
    } failures[] = {
        {"/vbPHP/waittingorderload.php", shop::Fault::EmptyBody, "Load_웨이팅_전체() ... 웨이팅 목록을 불러오지 못했습니다. (자료 없음)"},
        {"/vbPHP/waittingorderload.php", shop::Fault::Status500, "Load_웨이팅_전체() ... 웨이팅 목록을 불러오지 못했습니다. (HTTP 500)"},
        {"/vbPHP/waittingorderload.php", shop::Fault::Drop, "Load_웨이팅_전체() ... 웨이팅 목록을 불러오지 못했습니다. ("},
        {"/vbPHP/MemberAnalyzeLoading1.php", shop::Fault::Status500, "Load_회원_전체() ... 정회원 목록을 불러오지 못했습니다. (HTTP 500)"},
        {"/program/SearchMember1.php", shop::Fault::Drop, "Load_회원_전체() ... 준회원 목록을 불러오지 못했습니다. ("},
        // A member list without records is judged by its head: a refusal and a server's
        // warning are no list of members.
        {"/vbPHP/MemberAnalyzeLoading1.php", shop::Fault::Refusal, "Load_회원_전체() ... 정회원 목록을 불러오지 못했습니다. (서비스가 거절함)"},
        {"/vbPHP/MemberAnalyzeLoading1.php", shop::Fault::Text, "Load_회원_전체() ... 정회원 목록을 불러오지 못했습니다. (서버 오류)"},
        {"/program/SearchMember1.php", shop::Fault::Refusal, "Load_회원_전체() ... 준회원 목록을 불러오지 못했습니다. (서비스가 거절함)"},
        {"/program/SearchMember1.php", shop::Fault::Text, "Load_회원_전체() ... 준회원 목록을 불러오지 못했습니다. (서버 오류)"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(std::string(f.path) + " " + std::to_string(int(f.fault)));
        service().clearFaults();
        service().setFault(f.path, f.fault);
        m_boxes.clear();
        QFile::remove(logFilePath(QString()));
        EXPECT_FALSE(prepare());
        EXPECT_EQ(readLog().count(QString::fromUtf8(f.logged)), 1) << readLog().toStdString();
        EXPECT_EQ(historyFile(), before);
        EXPECT_EQ(m_counts.fullMembers, 2);
        EXPECT_EQ(m_counts.unregisteredGuests, 2);
        EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("통계 자료를 준비하지 못했습니다.\r\n잠시 후 다시 시도해 주세요.")}));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
    }

    // An answer without a single entry is no history either (a refused login, for one).
    service().clearFaults();
    LoginValues refused = session().login();
    refused.LoginPW = QStringLiteral("wrong-password");
    EXPECT_FALSE(prepareAs(refused));
    EXPECT_EQ(historyFile(), before);
}

// Stopped in the middle of a slow answer, the preparation ends soon and leaves the earlier history and counts as they were.
TEST_F(HistoryServiceTest, AStoppedPreparationLeavesTheEarlierHistoryReadableAndUnchanged)
{
    ASSERT_TRUE(prepare());
    const QByteArray before = historyFile();
    const QStringList rowsBefore = test::storedHistoryRows();
    ASSERT_FALSE(rowsBefore.isEmpty());

    for (const char* slowed : {"/vbPHP/MemberAnalyzeLoading1.php", "/vbPHP/waittingorderload.php"}) {
        SCOPED_TRACE(slowed);
        // 16 bytes a second: the answer alone would take minutes.
        service().clearFaults();
        service().clearRequests();
        service().setFault(slowed, shop::Fault::Trickle, 1000);
        m_boxes.clear();
        std::atomic<bool> cancel {false};
        std::atomic<bool> done {false};
        HistoryResult result;
        result.outcome = HistoryResult::Outcome::Ready;
        std::thread worker([&, login = session().login()] {
            result = prepareHistory(login, cancel);
            done = true;
        });
        // Stopped while the slowed answer is on its way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service().requestsTo(slowed).empty(); }, 10000));
        EXPECT_FALSE(done.load());
        cancel = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000)) << "the stop did not end the fetch";
        worker.join();
        EXPECT_EQ(result.outcome, HistoryResult::Outcome::Cancelled);
        EXPECT_FALSE(takeHistoryResult(result));
        EXPECT_TRUE(m_boxes.shown().isEmpty());
        EXPECT_EQ(historyFile(), before);
        EXPECT_EQ(test::storedHistoryRows(), rowsBefore);
        EXPECT_EQ(m_counts.fullMembers, 2);
        EXPECT_EQ(m_counts.unregisteredGuests, 2);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
        EXPECT_TRUE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral(" ... <취소>: ")));
        EXPECT_TRUE(readLog().contains(QStringLiteral("목록을 불러오지 못했습니다. (취소됨)"))) << readLog().toStdString();
    }
}
