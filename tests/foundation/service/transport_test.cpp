#include "foundation/log.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/raw_peer.h"
#include "testsupport/service/service_test.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace tn;
using tn::test::RawPeer;
using tn::test::reasonOf;

namespace {

const QString kPointsPath = QStringLiteral("/program/alramsavingLoading.php");
const QString kPage500 = QStringLiteral("<html><body><h1>500 Internal Server Error</h1></body></html>");

// An answer as the transport gives it in form: its text, or its UTF-8 bytes and no text.
ServiceAnswer formed(const char* utf8, int status, AnswerForm form)
{
    HttpResult result;
    result.answered = status != 0;
    result.status = status;
    result.body = QByteArray(utf8);
    return answerOf(result, form);
}

int occurrences(const QString& text, const QString& what)
{
    return int(text.count(what));
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment
{
public:
    void set(const char* name, const QByteArray& value)
    {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

class TransportTest : public test::ServiceTest
{
protected:
    void TearDown() override
    {
        setTimeoutOverrideForTest(std::nullopt);
        test::ServiceTest::TearDown();
    }

    QString httpLog() const { return readLog(QStringLiteral("_WinHttp")); }
    QString pointsUrl() { return serviceUrl(session().login(), kPointsPath); }
};

TEST_F(TransportTest, PostsOverVerifiedHttpsAndKeepsFieldOrder)
{
    FormBody body = FormBody::withLogin(session().login());
    body.add(QStringLiteral("memo"), QStringLiteral("a&b=c+d%e\r\nf"));
    const ServiceAnswer answer = GetWinHttp(serviceUrl(session().login(), QStringLiteral("/program/alramsavingLoading.php")), body);
    EXPECT_EQ(answer.text, QStringLiteral("smsPoint[1234]smsPoint"));
    EXPECT_EQ(answer.status, 200);
    const auto received = requestsTo("/program/alramsavingLoading.php");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("memo")}));
    EXPECT_EQ(received[0].field(QStringLiteral("memo")), QStringLiteral("a&b=c+d%e\r\nf"));
    EXPECT_TRUE(httpLog().isEmpty()) << "a plain success logs nothing of the transport's own";
}

// What the service did with the request decides whether it is sent again: once it was answered
// (whatever the status) or could have been applied, it never is.
TEST_F(TransportTest, AnAttemptThatReachedTheServiceIsNeverRepeated)
{
    const struct {
        const char* name;
        shop::Fault fault;
        int delayMs;
        QString answer;
        int failLines;   // "<실패> ("
        int fail2Lines;  // "<실패2>"
        int status;      // what the caller is told: 0 when no answer came back
    } cases[] = {
        {"500 page", shop::Fault::Status500, 0, kPage500, 1, 0, 500},
        {"empty body", shop::Fault::EmptyBody, 0, QString(), 0, 0, 200},
        {"slow answer", shop::Fault::Slow, 150, QStringLiteral("smsPoint[1234]smsPoint"), 0, 0, 200},
        {"dropped mid-answer", shop::Fault::Drop, 0, QString(), 0, 1, 0},
        {"never answers", shop::Fault::Hang, 0, QString(), 0, 1, 0},
    };
    setTimeoutOverrideForTest(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
        service().clearRequests();
        service().setFault(kPointsPath.toStdString(), c.fault, c.delayMs);

        const ServiceAnswer answer = GetWinHttp(pointsUrl(), FormBody::withLogin(session().login()));
        EXPECT_EQ(answer.text, c.answer);
        EXPECT_EQ(answer.status, c.status);
        // Only an answer that never came carries the transport's reason.
        EXPECT_EQ(answer.failure.isEmpty(), c.status != 0) << answer.failure.toStdString();

        EXPECT_EQ(requestsTo(kPointsPath.toStdString()).size(), 1u);
        const QString log = httpLog();
        EXPECT_EQ(occurrences(log, QStringLiteral("GetWinHttp ... <실패> (")), c.failLines) << log.toStdString();
        EXPECT_EQ(occurrences(log, QStringLiteral("GetWinHttp ... <실패2>: ")), c.fail2Lines) << log.toStdString();
        EXPECT_EQ(occurrences(log, QStringLiteral("e)lib_misc->GetWinHttp[Erl:=")), c.fail2Lines);
        EXPECT_FALSE(log.contains(QStringLiteral("재시도"))) << log.toStdString();
    }
}

TEST_F(TransportTest, AnAnswerThatArrivesInPiecesWithinItsBoundIsReadWhole)
{
    // Scaled down: with 1.5 s time-outs the attempt may take 6 s in all, and this answer takes
    // about two seconds to arrive, a piece every 100 ms.
    setTimeoutOverrideForTest(1500);
    QString expected;
    for (int i = 0; i < 20; ++i)
        expected += QStringLiteral("<vlr>%1</vlr>").arg(i, 5, 10, QLatin1Char('0'));
    service().on("/test/long.php", [expected](const shop::Request&) { return expected.toStdString(); });
    service().setFault("/test/long.php", shop::Fault::Trickle, 100);
    const ServiceAnswer answer = GetWinHttp(serviceUrl(session().login(), QStringLiteral("/test/long.php")), FormBody::withLogin(session().login()));
    EXPECT_EQ(answer.text, expected);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(requestsTo("/test/long.php").size(), 1u);
    EXPECT_TRUE(httpLog().isEmpty()) << httpLog().toStdString();
}

// An answer begun and then sent a byte at a time never stops arriving: the bound on the whole
// attempt (the sum of its time-outs, 1 s here) ends it as a failure, never sent again.
TEST_F(TransportTest, ADrippingAnswerFailsAtTheBoundOfTheAttempt)
{
    setTimeoutOverrideForTest(250);
    // 400 bytes at one every 50 ms: 20 s to the end of the answer.
    service().on("/test/drip.php", [](const shop::Request&) { return std::string(400, 'x'); });
    service().setFault("/test/drip.php", shop::Fault::Drip, 50);
    QElapsedTimer clock;
    clock.start();
    const ServiceAnswer answer = GetWinHttp(serviceUrl(session().login(), QStringLiteral("/test/drip.php")), FormBody::withLogin(session().login()));
    EXPECT_LT(clock.elapsed(), 10000) << "the attempt waited for the dripping answer";
    EXPECT_EQ(answer.status, 0);
    EXPECT_TRUE(answer.text.isEmpty());
    EXPECT_FALSE(answer.failure.isEmpty());
    EXPECT_EQ(requestsTo("/test/drip.php").size(), 1u);
    const QString log = httpLog();
    EXPECT_EQ(occurrences(log, QStringLiteral("GetWinHttp ... <실패2>: ")), 1) << log.toStdString();
}

// The work off the window's thread ends its request early when it is stopped.
TEST_F(TransportTest, ACancelledRequestEndsWithinASecondAndIsNotRetried)
{
    service().setFault(kPointsPath.toStdString(), shop::Fault::Hang);
    std::atomic<bool> cancel {false};
    // Stopped once the request has reached the stand-in, which never answers it.
    std::thread stopper([&] {
        QElapsedTimer bound;
        bound.start();
        while (requestsTo(kPointsPath.toStdString()).empty() && bound.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cancel = true;
    });
    QElapsedTimer clock;
    clock.start();
    const ServiceAnswer answer = GetWinHttp(pointsUrl(), FormBody::withLogin(session().login()), true, &cancel);
    const qint64 took = clock.elapsed();
    stopper.join();
    EXPECT_LT(took, 5000);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(requestsTo(kPointsPath.toStdString()).size(), 1u);
    EXPECT_TRUE(httpLog().contains(QStringLiteral("GetWinHttp ... <취소>: "))) << httpLog().toStdString();
}

TEST(ServiceAnswerRule, EachAnswerIsJudgedByOneRule)
{
    // The loads below are read for a member record ("name[") or a count ("num[").
    const DataMarks data {u"name[", u"num["};
    const struct {
        const char* text;
        int status;
        bool succeeded;   // a write with a success word
        bool answered;    // a write without one
        const char* load; // the reason of loaded(data), "" when it loaded
        const char* list; // the reason of listLoaded(data)
    } cases[] = {
        {"처리 성공", 200, true, true, "", ""},
        {"<result>실패</result>", 200, false, false, "서비스가 거절함", "서비스가 거절함"},
        // The word of success outweighs a "실패" beside it in a write ("실패 0건, 성공 3건"); a
        // load holding none of its data is refused whatever else it says.
        {"실패 0건 성공 3건", 200, true, true, "서비스가 거절함", "서비스가 거절함"},
        {"num[3]num", 200, false, true, "", ""},
        // "실패" inside the load's own data is data, not a refusal; to a write it is one.
        {"name[김하나]name memo[연락 실패 - 노쇼]memo", 200, false, false, "", ""},
        {"num[1]num MSG[전송 실패]MSG", 200, false, false, "", ""},
        // The empty text is the list with nothing in it, and no other load.
        {"", 200, false, false, "빈 응답", ""},
        {"<html>성공</html>", 500, false, false, "HTTP 500", "HTTP 500"},
        {"<html>실패</html>", 500, false, false, "HTTP 500", "HTTP 500"},
        {"<html>num[3]num</html>", 500, false, false, "HTTP 500", "HTTP 500"},
        {"", 0, false, false, "응답 없음", "응답 없음"},
        // A PHP error line in place of the data: no load and no write, whatever follows it.
        {"<br />\n<b>Warning</b>:  mysqli_connect(): (HY000/2002) in /www/list.php on line 3<br />\nnum[3]num", 200,
         false, false, "서버 오류", "서버 오류"},
        {"<b>Fatal error</b>:  Uncaught Error in /www/a.php", 200, false, false, "서버 오류", "서버 오류"},
        {"<b>Parse error</b>: syntax error", 200, false, false, "서버 오류", "서버 오류"},
        {"<b>Notice</b>: Undefined index: a", 200, false, false, "서버 오류", "서버 오류"},
    };
    for (const auto& c : cases) {
        // The same answer judged alike whether it came as its text or as its UTF-8 bytes.
        for (const AnswerForm form : {AnswerForm::Text, AnswerForm::Utf8}) {
            const ServiceAnswer answer = formed(c.text, c.status, form);
            SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.status) + (form == AnswerForm::Utf8 ? " bytes" : ""));
            EXPECT_EQ(answer.writeSucceeded(), c.succeeded);
            EXPECT_EQ(answer.writeAnswered(), c.answered);
            EXPECT_EQ(reasonOf(answer.loaded(data)), QString::fromUtf8(c.load));
            EXPECT_EQ(reasonOf(answer.listLoaded(data)), QString::fromUtf8(c.list));
            EXPECT_EQ(answer.answered(), c.status != 0);
        }
    }
    // Nothing came back: the transport's own reason.
    EXPECT_EQ(reasonOf((ServiceAnswer {{}, 0, QStringLiteral("Couldn't connect to server")}).loaded(data)),
              QStringLiteral("Couldn't connect to server"));

    // A load whose reader tells whether its data came: a "실패" inside what it found is data.
    const struct {
        const char* text;
        int status;
        bool found;
        const char* load;
    } read[] = {
        {"couponname[실패 없는 쿠폰]couponname", 200, true, ""},
        {"실패", 200, false, "서비스가 거절함"},
        {"toptext[a]toptext", 200, false, "자료 없음"},
        {"couponname[a]couponname", 500, true, "HTTP 500"},
        {"<b>Warning</b>: x couponname[a]couponname", 200, true, "서버 오류"},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.text);
        for (const AnswerForm form : {AnswerForm::Text, AnswerForm::Utf8})
            EXPECT_EQ(reasonOf(formed(c.text, c.status, form).loaded({}, c.found)), QString::fromUtf8(c.load));
    }
    // A list read the same way: the empty text is still the empty list.
    EXPECT_TRUE((ServiceAnswer {{}, 200, {}}).listLoaded({}, false));
    EXPECT_EQ(reasonOf((ServiceAnswer {QStringLiteral("x"), 200, {}}).listLoaded({}, false)), QStringLiteral("자료 없음"));
}

// The rules of the answers that are neither a success nor a load: a word the service says, an
// answer that leaves a write's outcome open, and a list read as it arrived.
TEST(ServiceAnswerRule, WordsOpenOutcomesAndStreamsAreJudgedByOneRule)
{
    const struct {
        const char* text;
        int status;
        bool says;           // says(u"이미")
        bool nothing;        // confirmsNothing()
        const char* stream;  // the reason of streamLoaded(true)
    } cases[] = {
        {"이미 신청된 번호", 200, true, false, ""},
        // The word counts whatever stands beside it; which word outweighs which is the caller's.
        {"이미 성공", 200, true, false, ""},
        {"실패 이미", 200, true, false, ""},
        {"<b>Warning</b>: x 이미", 200, true, false, ""},
        // An error page that holds the word does not say it.
        {"<html>이미</html>", 500, false, false, "HTTP 500"},
        {"처리 성공", 200, false, false, ""},
        {"", 200, false, true, ""},
        // Blanks confirm nothing.
        {" \r\n\t", 200, false, true, ""},
        {"", 0, false, true, "응답 없음"},
        {"", 500, false, false, "HTTP 500"},
        {" ", 500, false, false, "HTTP 500"},
        {"실패", 200, false, false, ""},
    };
    for (const auto& c : cases) {
        for (const AnswerForm form : {AnswerForm::Text, AnswerForm::Utf8}) {
            const ServiceAnswer answer = formed(c.text, c.status, form);
            SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.status) + (form == AnswerForm::Utf8 ? " bytes" : ""));
            EXPECT_EQ(answer.says(u"이미"), c.says);
            EXPECT_EQ(answer.confirmsNothing(), c.nothing);
            EXPECT_EQ(reasonOf(answer.streamLoaded(true)), QString::fromUtf8(c.stream));
        }
    }
    // A stream whose reader found nothing is no load.
    EXPECT_EQ(reasonOf((ServiceAnswer {{}, 200, {}}).streamLoaded(false)), QStringLiteral("자료 없음"));
    // A transport failure with its reason confirms nothing all the same.
    EXPECT_TRUE((ServiceAnswer {{}, 0, QStringLiteral("Couldn't connect to server")}).confirmsNothing());
}

TEST_F(TransportTest, TheFailureLineOfA500ShowsStatusReasonAndMaskedRequest)
{
    service().setFault(kPointsPath.toStdString(), shop::Fault::Status500);
    FormBody body = FormBody::withLogin(session().login());
    body.add(QStringLiteral("memo"), QStringLiteral("a&b"));
    EXPECT_EQ(GetWinHttp(pointsUrl(), body).text, kPage500);
    const QRegularExpression line(QStringLiteral("^\\[[0-9:.]+\\]GetWinHttp \\.\\.\\. <실패> \\(500\\): \\d+ms 걸림\\. "
                                                 "\\(Internal Server Error\\)\r\n")
                                  + QRegularExpression::escape(pointsUrl() + QStringLiteral("?ID=demo&PassWord=****&memo=a&b"))
                                  + QStringLiteral("\r?\n$"));
    EXPECT_TRUE(line.match(httpLog()).hasMatch()) << httpLog().toStdString();
}

TEST_F(TransportTest, ARefusedConnectionIsTriedThreeTimes)
{
    const QString url = QStringLiteral("https://127.0.0.1:%1%2").arg(refusedPort()).arg(kPointsPath);
    EXPECT_EQ(GetWinHttp(url, FormBody::withLogin(session().login())).text, QString());
    const QString log = httpLog();
    EXPECT_EQ(occurrences(log, QStringLiteral("e)lib_misc->GetWinHttp[Erl:=")), 3) << log.toStdString();
    EXPECT_EQ(occurrences(log, QStringLiteral("GetWinHttp ... <실패2>: ")), 3);
    EXPECT_EQ(occurrences(log, QStringLiteral("ms 걸림. ") + url + QStringLiteral("?ID=demo&PassWord=****")), 3);
    EXPECT_EQ(occurrences(log, QStringLiteral("GetWinHttp ... 재시도")), 2);
    // The retry line follows a failure and never the last one.
    EXPECT_LT(log.lastIndexOf(QStringLiteral("재시도")), log.lastIndexOf(QStringLiteral("<실패2>")));
}

TEST_F(TransportTest, ACertificateFromAnUntrustedAuthorityIsRefusedBeforeAnythingIsSent)
{
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QString());
    EXPECT_EQ(GetWinHttp(pointsUrl(), FormBody::withLogin(session().login())).text, QString());
    EXPECT_TRUE(service().requests().empty());
    // A failed handshake cannot have reached the service, so it is tried again.
    EXPECT_EQ(occurrences(httpLog(), QStringLiteral("<실패2>")), 3);
}

TEST_F(TransportTest, AConnectionClosedWithoutAnswerAfterTheRequestIsNotRepeated)
{
    RawPeer peer(RawPeer::Mode::CloseAfterRequest);
    const QString url = QStringLiteral("http://127.0.0.1:%1/vbPHP/Waittingorder.php").arg(peer.port());
    EXPECT_EQ(GetWinHttp(url, FormBody::withLogin(session().login()).add(QStringLiteral("hp"), QStringLiteral("01012345678"))).text, QString());
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_EQ(occurrences(httpLog(), QStringLiteral("<실패2>")), 1);
    EXPECT_FALSE(httpLog().contains(QStringLiteral("재시도")));
}

TEST_F(TransportTest, SingleAttemptTwinLogsSuccessAndHidesTheBodyOnTransportFailure)
{
    setTimeoutOverrideForTest(400);
    const std::string path = kPointsPath.toStdString();
    const struct {
        const char* name;
        shop::Fault fault;
        QString answer;
        QString expectedLine;
    } cases[] = {
        {"answered", shop::Fault::None, QStringLiteral("smsPoint[1234]smsPoint"), QStringLiteral("GetWinHttpOnce ... 성공: ")},
        {"500 page", shop::Fault::Status500, kPage500,
         QStringLiteral("(Internal Server Error)\r\n") + pointsUrl() + QStringLiteral("?ID=demo&PassWord=****")},
        {"never answers", shop::Fault::Hang, QString(),
         QStringLiteral("ms 걸림. ") + pointsUrl() + QStringLiteral("?<params>\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
        service().clearRequests();
        service().setFault(path, c.fault);
        EXPECT_EQ(GetWinHttpOnce(pointsUrl(), FormBody::withLogin(session().login())).text, c.answer);
        EXPECT_EQ(requestsTo(path).size(), 1u);
        EXPECT_TRUE(httpLog().contains(c.expectedLine)) << httpLog().toStdString();
        EXPECT_EQ(occurrences(httpLog(), QStringLiteral("GetWinHttpOnce ... ")), 1) << httpLog().toStdString();
    }

    QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
    const QString refused = QStringLiteral("https://127.0.0.1:%1%2").arg(refusedPort()).arg(kPointsPath);
    EXPECT_EQ(GetWinHttpOnce(refused, FormBody::withLogin(session().login())).text, QString());
    EXPECT_TRUE(httpLog().contains(QStringLiteral("e)lib_misc->GetWinHttpOnce[Erl:=")));
    EXPECT_EQ(occurrences(httpLog(), QStringLiteral("GetWinHttpOnce ... <실패2>: ")), 1);
    EXPECT_TRUE(httpLog().contains(refused + QStringLiteral("?<params>")));
    EXPECT_FALSE(httpLog().contains(QStringLiteral("재시도")));
}

TEST_F(TransportTest, LoopbackNeverGoesThroughTheEnvironmentsProxyOtherHostsDo)
{
    RawPeer proxy(RawPeer::Mode::AnswerOk);
    const QByteArray proxyUrl = "http://127.0.0.1:" + QByteArray::number(proxy.port());
    ScopedEnvironment environment;
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.set(name, proxyUrl);
    environment.unset("no_proxy");
    environment.unset("NO_PROXY");

    EXPECT_EQ(GetWinHttp(pointsUrl(), FormBody::withLogin(session().login())).text, QStringLiteral("smsPoint[1234]smsPoint"));
    EXPECT_EQ(proxy.connections(), 0);

    EXPECT_EQ(GetWinHttp(QStringLiteral("http://shop.example.invalid/program/logins.php"), FormBody::withLogin(session().login())).text,
              QStringLiteral("ok"));
    EXPECT_EQ(proxy.requestLines(), QStringList {QStringLiteral("POST http://shop.example.invalid/program/logins.php HTTP/1.1")});
}

class PasswordTransportTest : public TransportTest
{
protected:
    static QString typedPassword() { return QStringLiteral("p&w=1+2%3B 비번"); }
    static QString adminPassword() { return QStringLiteral("adm%26n=+&x"); }

    QJsonObject seed() const override
    {
        return QJsonObject {{QStringLiteral("account"), QJsonObject {{QStringLiteral("password"), typedPassword()}}}};
    }

    // Every file of the program folder, logs and settings alike, as raw bytes.
    QList<QPair<QString, QByteArray>> everyFile() const
    {
        QList<QPair<QString, QByteArray>> files;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files.append({file.fileName(), file.readAll()});
        }
        return files;
    }
};

TEST_F(PasswordTransportTest, APasswordWithFormCharactersArrivesAsTypedAndIsLoggedNowhere)
{
    ASSERT_EQ(session().login().LoginPW, typedPassword());
    const std::string path = kPointsPath.toStdString();

    // The usual road logs request and answer; the answer proves the service accepted the password.
    EXPECT_EQ(postAndLog(session().login(), QStringLiteral("VLM_남은문자"), kPointsPath, FormBody::withLogin(session().login())).text,
              QStringLiteral("smsPoint[1234]smsPoint"));
    const auto received = requestsTo(path);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord")}));
    EXPECT_EQ(received[0].field(QStringLiteral("PassWord")), typedPassword());

    // Every failure line that shows a body, with the shop's and an administrative password.
    setTimeoutOverrideForTest(400);
    service().setFault(path, shop::Fault::Status500);
    GetWinHttp(pointsUrl(), FormBody::withLogin(session().login()).add(QStringLiteral("memo"), QStringLiteral("pw: ") + typedPassword()));
    FormBody admin = FormBody::withCredentials(QStringLiteral("admin"), adminPassword(), QStringLiteral("AdminID"),
                                               QStringLiteral("AdminPW"));
    admin.add(QStringLiteral("note"), adminPassword());
    logRequest(QStringLiteral("VLM_관리"), pointsUrl(), admin);
    GetWinHttp(pointsUrl(), admin);
    service().setFault(path, shop::Fault::Hang);
    GetWinHttp(pointsUrl(), FormBody::withLogin(session().login()));
    GetWinHttpOnce(pointsUrl(), FormBody::withLogin(session().login()));
    const QString refused = QStringLiteral("https://127.0.0.1:%1%2").arg(refusedPort()).arg(kPointsPath);
    GetWinHttp(refused, FormBody::withLogin(session().login()));

    const QString log = httpLog();
    EXPECT_TRUE(log.contains(QStringLiteral("VLM_남은문자() ... ") + pointsUrl() + QStringLiteral("?ID=demo&PassWord=****")));
    EXPECT_TRUE(log.contains(QStringLiteral("?ID=demo&PassWord=****&memo=pw: ****")));
    EXPECT_TRUE(log.contains(QStringLiteral("?AdminID=admin&AdminPW=****&note=****")));
    EXPECT_EQ(occurrences(log, QStringLiteral("<실패2>")), 5);

    const QList<QByteArray> forbidden {typedPassword().toUtf8(), adminPassword().toUtf8(),
                                       QUrl::toPercentEncoding(typedPassword()), QUrl::toPercentEncoding(adminPassword())};
    const auto files = everyFile();
    ASSERT_FALSE(files.isEmpty());
    for (const auto& [name, bytes] : files) {
        for (const QByteArray& secret : forbidden)
            EXPECT_FALSE(bytes.contains(secret)) << name.toStdString() << " holds " << secret.toStdString();
    }
}

// A worker logs its request's body on its own thread while the window's thread logs another
// body: each log masks the password its own body carries wherever it stands, and reads no
// shared login value.
TEST(FormBodyLog, OnAWorkersThreadItMasksItsOwnCopyAndNoOtherBodysPassword)
{
    const QString copied = QStringLiteral("copied-pw");
    QString logged;
    std::atomic<bool> logging {true};
    std::thread worker([&] {
        FormBody body = FormBody::withCredentials(QStringLiteral("shop"), copied);
        body.add(QStringLiteral("memo"), QStringLiteral("pw: ") + copied);
        for (int i = 0; i < 200; ++i)
            logged = body.forLog();
        logging = false;
    });
    QString windowLogged;
    for (int i = 0; logging; ++i) {
        const QString password = QStringLiteral("window-%1").arg(i);
        FormBody body = FormBody::withCredentials(QStringLiteral("shop"), password);
        body.add(QStringLiteral("memo"), password + QStringLiteral(" ") + copied);
        windowLogged = body.forLog();
        EXPECT_EQ(windowLogged, QStringLiteral("ID=shop&PassWord=****&memo=**** ") + copied);
    }
    worker.join();
    EXPECT_EQ(logged, QStringLiteral("ID=shop&PassWord=****&memo=pw: ****"));
}

} // namespace
