/*
 * Checks the texts, colours and button choices behind the main window, and its refresh of the
 * message points, without building a window. The first three tests feed tables to plain functions.
 * The rest drive MessagePointsRefresh, whose request function is a lambda here, so each test picks
 * the answer, the failure or the exception itself and no network is used. A run sends the request,
 * judges the answer, keeps the points and writes the log, and the tests then read its outcome,
 * points() and the log. What one run leaves behind shapes the next, so the order of runs inside a
 * test matters.
 */
#include "shell/main_window/main_window_logic.h"

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"
#include "foundation/settings/app_state.h"
#include "shell/login.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/service/loaded_checks.h"

#include <gtest/gtest.h>

using namespace tn;

TEST(MessageCounts, WholeMessagesAndTheLoginColourRule)
{
    // The texts are whole quotients with the remainder dropped: 1234 divided by 15, 20 and 45
    // gives 82, 61 and 27. The two big totals sit on either side of the colour change: 22499 still
    // gives 1,499 in red, one point more gives 1,500 in black.
    const struct {
        qint64 points;
        std::array<QString, 3> texts;
        bool red;
    } cases[] = {
        {1234, {QStringLiteral("82"), QStringLiteral("61"), QStringLiteral("27")}, true},
        {0, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, true},
        {22499, {QStringLiteral("1,499"), QStringLiteral("1,124"), QStringLiteral("499")}, true},
        {22500, {QStringLiteral("1,500"), QStringLiteral("1,125"), QStringLiteral("500")}, false},
    };
    for (const auto& c : cases) {
        const MessagePointLabels labels = messagePointLabels(c.points);
        EXPECT_EQ(labels.texts, c.texts) << c.points;
        EXPECT_EQ(labels.colour, c.red ? QColor(255, 0, 0) : QColor(0, 0, 0)) << c.points;
    }
}

TEST(ClockText, MonthDayWeekdaySyllableAnd24HourTime)
{
    // Seconds are cut off, not rounded, so 23:59:59 stays 23:59 on the same day. Month, day, hour
    // and minute keep their leading zeros, as in 07.03 and 09:03.
    const struct {
        QDateTime moment;
        QString text;
    } cases[] = {
        {QDateTime(QDate(2020, 12, 13), QTime(14, 5)), QStringLiteral("12.13 (일) 14:05")},
        {QDateTime(QDate(2024, 3, 2), QTime(23, 59, 59)), QStringLiteral("03.02 (토) 23:59")},
        {QDateTime(QDate(2024, 7, 1), QTime(0, 0)), QStringLiteral("07.01 (월) 00:00")},
        {QDateTime(QDate(2024, 7, 3), QTime(9, 3)), QStringLiteral("07.03 (수) 09:03")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockText(c.moment), c.text);
}

TEST(CurrentWork, OnlyTheFivePageTextsSelectAButton)
{
    // The whole caption has to match: a board text such as "[ 웨이팅 - 수정 ]" selects nothing although
    // it begins like the board's own. An empty caption gives no button either, which is not the
    // same as button 0.
    const struct {
        QString caption;
        std::optional<int> button;
    } cases[] = {
        {QStringLiteral("[ 웨이팅리스트 ]"), 0}, {QStringLiteral("[ 웨이팅설정 ]"), 1},
        {QStringLiteral("[ 상품설정 ]"), 2},     {QStringLiteral("[ 쿠폰설정 ]"), 3},
        {QStringLiteral("[ 웨이팅통계 ]"), 4},   {QStringLiteral("[ 사용자인증 ]"), std::nullopt},
        {QStringLiteral("[ 웨이팅 - 수정 ]"), std::nullopt}, {QString(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(topButtonForCurrentWork(c.caption), c.button) << c.caption.toStdString();
}

namespace {
// An answer that arrived with HTTP 200 and no transport failure; what the text holds then decides
// whether the refresh accepts it.
ServiceAnswer answered(const QString& text)
{
    return {.text = text, .status = 200};
}
} // namespace

class PointsRefreshTest : public tn::test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_login.ServerURL = QStringLiteral("https://127.0.0.1:1");
        m_login.LoginID = QStringLiteral("shop");
        m_login.LoginPW = QStringLiteral("secret-pw");
    }

    // The signed-in shop's login values, as the main window hands them to the refresh.
    LoginValues m_login;
};

TEST_F(PointsRefreshTest, ARunThatStartsWhileOneIsRunningDoesNothing)
{
    int sent = 0;
    // The lambda needs the refresh that is built from it, so it reaches it through this pointer,
    // which is filled in before the first run.
    MessagePointsRefresh* self = nullptr;
    // Stays empty until the first request has made its inner call; the second run further down
    // finds it set and makes none.
    std::optional<Loaded<MessagePointsRefresh::Outcome>> nested;
    MessagePointsRefresh refresh([&](const QString&, const FormBody&, const std::atomic<bool>*) {
        ++sent;
        // A timer tick that fires while the request is waiting.
        if (!nested)
            nested = self->run(m_login);
        return answered(QStringLiteral("smsPoint[900]smsPoint"));
    });
    self = &refresh;
    EXPECT_EQ(refresh.run(m_login), MessagePointsRefresh::Outcome::Refreshed);
    EXPECT_EQ(nested, MessagePointsRefresh::Outcome::Busy);
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(refresh.isBusy());
    EXPECT_EQ(refresh.points(), 900);
    // A second run that really sends shows that the inner Busy run did not leave the object locked
    // or clear anything the outer run needed.
    EXPECT_EQ(refresh.run(m_login), MessagePointsRefresh::Outcome::Refreshed);
    EXPECT_EQ(sent, 2);
}

TEST_F(PointsRefreshTest, TheBusyFlagIsClearedWhenTheRequestThrows)
{
    bool fail = true;
    MessagePointsRefresh refresh([&](const QString&, const FormBody&, const std::atomic<bool>*) -> ServiceAnswer {
        if (fail)
            throw std::runtime_error("transport broke");
        return answered(QStringLiteral("smsPoint[45]smsPoint"));
    });
    // The exception does not leave run(): its text comes back as the reason of a failed load, and
    // the log gets an error entry. The points were never loaded, so they stay unset and do not
    // become 0.
    EXPECT_EQ(test::reasonOf(refresh.run(m_login)), QStringLiteral("transport broke"));
    EXPECT_EQ(refresh.points(), std::nullopt);
    EXPECT_TRUE(readLog().contains(QStringLiteral("e)frmMainMDI->Loop_Timer_Timer")));
    fail = false;
    EXPECT_EQ(refresh.run(m_login), MessagePointsRefresh::Outcome::Refreshed);
    EXPECT_EQ(refresh.points(), 45);
}

TEST_F(PointsRefreshTest, LoggedOutSendsNothing)
{
    int sent = 0;
    MessagePointsRefresh refresh([&](const QString&, const FormBody&, const std::atomic<bool>*) {
        ++sent;
        return answered(QStringLiteral("smsPoint[900]smsPoint"));
    });
    // The login is handed over at each run, so emptying it after the refresh was built is enough
    // to make the next run stop before the request.
    m_login = LoginValues {};
    EXPECT_EQ(refresh.run(m_login), MessagePointsRefresh::Outcome::LoggedOut);
    EXPECT_EQ(sent, 0);
}

// A request that brought no points is no "0 left": the points shown before stay, and the log says
// why. The token alone marks the data, whatever its value reads as.
TEST_F(PointsRefreshTest, AFailedLoadKeepsThePointsItHad)
{
    struct Case
    {
        const char* name;
        ServiceAnswer answer;
        std::optional<qint64> points; // nullopt: the load failed, 900 stays
        const char* logged;
    };
    // The status and the body are judged before the token: "smsPoint[0]smsPoint" counts as a real
    // 0 in a plain 200 answer, but fails with status 500 or behind a PHP warning. "smsPointless"
    // begins like the token and still holds no data.
    const Case cases[] = {
        {"nothing came back", ServiceAnswer {.failure = QStringLiteral("연결 거부"), .fault = TransportFault::Unreached},
         std::nullopt, "(연결 거부)"},
        {"empty 200", answered(QString()), std::nullopt, "(빈 응답)"},
        {"refusal", answered(QStringLiteral("<result>실패</result>")), std::nullopt, "(서비스가 거절함)"},
        {"error page with the token", ServiceAnswer {.text = QStringLiteral("smsPoint[0]smsPoint"), .status = 500},
         std::nullopt, "(HTTP 500)"},
        {"php warning", answered(QStringLiteral("<b>Warning</b>: mysqli_connect() smsPoint[0]smsPoint")), std::nullopt,
         "(서버 오류)"},
        {"no token", answered(QStringLiteral("smsPointless")), std::nullopt, "(자료 없음)"},
        {"a token that reads as 0", answered(QStringLiteral("smsPoint[abc]smsPoint")), 0, nullptr},
        {"a real 0", answered(QStringLiteral("smsPoint[0]smsPoint")), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first run always loads 900, so a failed second run has a known value to keep.
        bool first = true;
        MessagePointsRefresh refresh([&](const QString&, const FormBody&, const std::atomic<bool>*) {
            const ServiceAnswer answer = first ? answered(QStringLiteral("smsPoint[900]smsPoint")) : c.answer;
            first = false;
            return answer;
        });
        ASSERT_EQ(refresh.run(m_login), MessagePointsRefresh::Outcome::Refreshed);
        // The log grows over all cases of the loop, so only the difference counts: a failing case
        // adds exactly one line, an accepted one adds none.
        const int linesBefore = readLog().count(QStringLiteral("남은 문자를 불러오지 못했습니다."));
        const Loaded<MessagePointsRefresh::Outcome> ran = refresh.run(m_login);
        // The reason is put in parentheses to compare it with the same text that the log line ends
        // with.
        if (c.points)
            EXPECT_EQ(ran, MessagePointsRefresh::Outcome::Refreshed);
        else
            EXPECT_EQ(QStringLiteral("(") + test::reasonOf(ran) + QStringLiteral(")"), QString::fromUtf8(c.logged));
        EXPECT_EQ(refresh.points(), c.points ? c.points : std::optional<qint64>(900));
        const QString log = readLog();
        EXPECT_EQ(log.count(QStringLiteral("남은 문자를 불러오지 못했습니다.")) - linesBefore, c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(log.contains(QStringLiteral("Loop_Timer_Timer() ... 남은 문자를 불러오지 못했습니다. ")
                                     + QString::fromUtf8(c.logged)));
        }
    }
}

TEST_F(PointsRefreshTest, AnUnchangedAnswerIsLoggedAsOneShortLine)
{
    QString url;
    MessagePointsRefresh refresh([&](const QString& u, const FormBody&, const std::atomic<bool>*) {
        url = u;
        return answered(QStringLiteral("smsPoint[1234]smsPoint"));
    });
    refresh.run(m_login);
    refresh.run(m_login);
    EXPECT_EQ(url, QStringLiteral("https://127.0.0.1:1/program/alramsavingLoading.php"));
    const QString channel = readLog(QStringLiteral("_WinHttp_1"));
    // Two runs leave one request line and one full answer; the second run adds just the short "직전과
    // 동일" line. The password is masked in the request line and must appear in neither log.
    EXPECT_EQ(channel.count(QStringLiteral("남은문자_알람() ... https://127.0.0.1:1/program/alramsavingLoading.php?ID=shop&PassWord=****")), 1);
    EXPECT_EQ(channel.count(QStringLiteral("남은문자_알람() ... ResponseStr:\r\nsmsPoint[1234]smsPoint")), 1);
    EXPECT_EQ(channel.count(QStringLiteral("남은문자_알람() ... ResponseStr: 직전과 동일. ")), 1);
    EXPECT_TRUE(channel.contains(QStringLiteral("ms 걸림.")));
    EXPECT_EQ(readLog().count(QStringLiteral("남은문자_알람() ... https://")), 1);
    EXPECT_FALSE(channel.contains(QStringLiteral("secret-pw")));
    EXPECT_FALSE(readLog().contains(QStringLiteral("secret-pw")));
}

// Two requests that brought nothing are two failures in the log, never one answer seen twice;
// the next answer is logged whole, whatever came before the failures.
TEST_F(PointsRefreshTest, ARequestThatBroughtNoPointsIsLoggedAsFailed)
{
    bool down = false;
    MessagePointsRefresh refresh([&](const QString&, const FormBody&, const std::atomic<bool>*) {
        return down ? ServiceAnswer {.failure = QStringLiteral("시간 초과")} : answered(QStringLiteral("smsPoint[1234]smsPoint"));
    });
    refresh.run(m_login);
    down = true;
    refresh.run(m_login);
    refresh.run(m_login);
    down = false;
    refresh.run(m_login);
    const QString channel = readLog(QStringLiteral("_WinHttp_1"));
    EXPECT_EQ(channel.count(QStringLiteral("남은문자_알람() ... ResponseStr: 실패. ")), 2) << channel.toStdString();
    // The last answer equals the first one, yet it is not reported as unchanged, because failures
    // came in between; hence two full answers below.
    EXPECT_EQ(channel.count(QStringLiteral("직전과 동일")), 0);
    EXPECT_EQ(channel.count(QStringLiteral("남은문자_알람() ... ResponseStr:\r\nsmsPoint[1234]smsPoint")), 2);
}
