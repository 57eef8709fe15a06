#include "foundation/log.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/settings/app_state.h"

#include "testsupport/service/service_test.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tn;

namespace {

QStringList readWhole(const QString& answer)
{
    QStringList out;
    RecordReader records(answer, u"<menuvlrs>", u"</menuvlrs>");
    while (auto record = records.next())
        out.append(record->toString());
    return out;
}

QStringList readInPieces(const QString& answer, qsizetype pieceSize)
{
    QStringList out;
    RecordStream records(u"<menuvlrs>", u"</menuvlrs>", [&](QByteArrayView record) { out.append(QString::fromUtf8(record)); });
    const QByteArray bytes = answer.toUtf8();
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        records.feed(QByteArrayView(bytes).sliced(at, std::min(pieceSize, bytes.size() - at)));
    records.finish();
    return out;
}

} // namespace

// Whatever the pieces, the streamed records are those the whole-answer reader gives, tags and
// Hangul cut across pieces included.
TEST(RecordStream, GivesTheRecordsOfTheWholeAnswerWhateverThePieces)
{
    const QString answers[] = {
        QStringLiteral("allcount[3]allcount<menuvlrs>num[1]num YN[완료]YN</menuvlrs><menuvlrs>num[2]num</menuvlrs>"),
        QStringLiteral("<menuvlrs>num[1]num 이름[김민준]이름<menuvlrs>num[2]num</menuvlrs>꼬리<menuvlrs>num[3]num"),
        QStringLiteral("<menuvlrs></menuvlrs><menuvlrs>"),
        QStringLiteral("로그인 실패"),
        QString(),
    };
    for (const QString& answer : answers) {
        const QStringList whole = readWhole(answer);
        for (qsizetype piece : {1, 2, 3, 7, 11, 4096}) {
            SCOPED_TRACE(answer.toStdString() + " / " + std::to_string(piece));
            EXPECT_EQ(readInPieces(answer, piece), whole);
        }
    }
}

// The marker is found wherever the answer is cut in two, and in pieces of any size; a marker
// cut short or absent is not.
TEST(MarkerSearch, FindsTheMarkerSplitAtEveryPoint)
{
    const QByteArray marker = "allcount[";
    const struct {
        QByteArray answer;
        bool found;
    } cases[] = {
        {"allcount[2]allcount" + marker + "num[1]num", true},
        {marker, true},
        {"<menuvlrs>num[1]num</menuvlrs>" + marker + "1]allcount", true},
        {marker.left(marker.size() - 1) + "num[1]num" + marker.mid(1), false},
        {"num[1]num" + marker.left(marker.size() - 1), false},
        {QByteArray(), false},
    };
    for (const auto& c : cases) {
        for (qsizetype split = 0; split <= c.answer.size(); ++split) {
            MarkerSearch search(marker);
            search.feed(QByteArrayView(c.answer).first(split));
            search.feed(QByteArrayView(c.answer).sliced(split));
            EXPECT_EQ(search.found(), c.found) << c.answer.toStdString() << " cut at " << split;
        }
        for (qsizetype piece : {1, 2, 3}) {
            MarkerSearch search(marker);
            for (qsizetype at = 0; at < c.answer.size(); at += piece)
                search.feed(QByteArrayView(c.answer).sliced(at, std::min(piece, c.answer.size() - at)));
            EXPECT_EQ(search.found(), c.found) << c.answer.toStdString() << " in pieces of " << piece;
        }
    }
    MarkerSearch none({});
    none.feed("anything");
    EXPECT_FALSE(none.found()) << "an empty marker is never found";
}

class StreamedAnswerTest : public test::ServiceTest
{
};

TEST_F(StreamedAnswerTest, TheAnswerIsLoggedAsOneLineWithThePasswordMasked)
{
    // The stand-in echoes nothing of the password, so an answer that does is made up here.
    service().on("/test/echo.php", [](const shop::Request& request) -> std::string {
        std::string out;
        for (int i = 0; i < 2000; ++i)
            out += "<menuvlrs>num[" + std::to_string(i) + "]num pw[" + request.field(QStringLiteral("PassWord")).toStdString()
                + "]pw</menuvlrs>";
        return out;
    });
    int records = 0;
    QByteArray received;
    RecordStream stream(u"<menuvlrs>", u"</menuvlrs>", [&](QByteArrayView) { ++records; });
    const ServiceAnswer answer = postAndLogStreamed(session().login(), QStringLiteral("Echo"), QStringLiteral("/test/echo.php"),
                                                    FormBody::withLogin(session().login()), [&](QByteArrayView piece) {
                                                        received.append(piece);
                                                        stream.feed(piece);
                                                    });
    stream.finish();
    EXPECT_EQ(answer.status, 200);
    // The text is only the head the log kept, password masked: the pieces went to the sink.
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("<menuvlrs>num[0]num pw[****]pw</menuvlrs>")));
    EXPECT_LE(answer.text.toUtf8().size(), kLoggedAnswerHead);
    EXPECT_FALSE(answer.text.contains(session().login().LoginPW));
    EXPECT_EQ(records, 2000);
    EXPECT_TRUE(received.contains(session().login().LoginPW.toUtf8()));

    // The line holds the answer's head, its size and its record count, not the whole answer.
    const QString log = readLog(QStringLiteral("_WinHttp"));
    EXPECT_FALSE(log.contains(session().login().LoginPW));
    EXPECT_TRUE(log.contains(QStringLiteral("]Echo() ... ResponseStr:\r\n<menuvlrs>num[0]num pw[****]pw</menuvlrs>")));
    EXPECT_GT(log.count(QStringLiteral("pw[****]pw")), 1000);
    EXPECT_LT(log.count(QStringLiteral("pw[****]pw")), 2000);
    EXPECT_LT(QFileInfo(logFilePath(QStringLiteral("_WinHttp"))).size(), kLoggedAnswerHead + 2000);
    EXPECT_TRUE(log.endsWith(QStringLiteral("\r\n... 응답 ") + QString::number(received.size())
                             + QStringLiteral("바이트, <menuvlrs> 2000건 (앞 65536바이트만 기록)\r\n")))
        << log.right(200).toStdString();

    // A short answer is logged whole, with the same closing line.
    service().on("/test/short.php", [](const shop::Request&) -> std::string {
        return "allcount[2]allcount<menuvlrs>num[1]num</menuvlrs><menuvlrs>num[2]num</menuvlrs>";
    });
    QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
    EXPECT_EQ(postAndLogStreamed(session().login(), QStringLiteral("Short"), QStringLiteral("/test/short.php"), FormBody::withLogin(session().login()),
                                 [](QByteArrayView) {})
                  .status,
              200);
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp"))
                    .endsWith(QStringLiteral("]Short() ... ResponseStr:\r\nallcount[2]allcount<menuvlrs>num[1]num</menuvlrs>"
                                             "<menuvlrs>num[2]num</menuvlrs>\r\n... 응답 79바이트, <menuvlrs> 2건\r\n")))
        << readLog(QStringLiteral("_WinHttp")).toStdString();

    // No answer at all: status 0 and nothing handed out.
    service().setFault("/test/echo.php", shop::Fault::Drop);
    received.clear();
    const ServiceAnswer dropped =
        postAndLogStreamed(session().login(), QStringLiteral("Echo"), QStringLiteral("/test/echo.php"), FormBody::withLogin(session().login()),
                           [&](QByteArrayView piece) { received.append(piece); });
    EXPECT_EQ(dropped.status, 0);

    // The address and the password masked come from the login given, a copy taken by work off
    // the window's thread.
    const LoginValues login = session().login();
    service().clearFaults();
    QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
    EXPECT_EQ(postAndLogStreamed(login, QStringLiteral("Echo"), QStringLiteral("/test/echo.php"),
                                 FormBody::withCredentials(login.LoginID, login.LoginPW),
                                 [](QByteArrayView) {})
                  .status,
              200);
    const QString copied = readLog(QStringLiteral("_WinHttp"));
    EXPECT_FALSE(copied.contains(login.LoginPW));
    EXPECT_TRUE(copied.contains(QStringLiteral("]Echo() ... ResponseStr:\r\n<menuvlrs>num[0]num pw[****]pw</menuvlrs>")));
}

// An answer held whole is logged as a streamed one is: its head and its size, never all of it.
TEST(AnswerForLogTest, KeepsTheHeadCutBeforeACharacterAndTellsTheSize)
{
    struct Case
    {
        const char* what;
        QString answer;
        qsizetype headUnits; // the units of the answer the line keeps
        qint64 bytes;        // the size it tells; 0: none, the answer whole
    };
    const QString ascii(kLoggedAnswerHead, QLatin1Char('a'));
    // Three bytes a character: the head ends on a whole one, 21845 of them.
    const QString hangul(kLoggedAnswerHead, QChar(0xD55C));
    // Four bytes a pair: a pair is never halved.
    QString pairs;
    for (int i = 0; i < kLoggedAnswerHead; ++i)
        pairs += QString::fromUcs4(U"😀", 1);
    const Case cases[] = {
        {"exactly the head", ascii, ascii.size(), 0},
        {"a byte past it", ascii + QLatin1Char('b'), ascii.size(), kLoggedAnswerHead + 1},
        {"three-byte characters", hangul, kLoggedAnswerHead / 3, 3 * kLoggedAnswerHead},
        {"surrogate pairs", QLatin1Char('x') + pairs, 1 + 2 * ((kLoggedAnswerHead - 1) / 4), 1 + 4 * qint64(kLoggedAnswerHead)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString logged = answerForLog(c.answer);
        if (c.bytes == 0) {
            EXPECT_EQ(logged, c.answer);
            continue;
        }
        EXPECT_EQ(logged, c.answer.left(c.headUnits) + QStringLiteral("\r\n... 응답 ") + QString::number(c.bytes)
                              + QStringLiteral("바이트 (앞 65536바이트만 기록)"));
        EXPECT_LE(logged.left(c.headUnits).toUtf8().size(), kLoggedAnswerHead);
    }
    // An answer that came as bytes is cut the same way, before a character and never before
    // its own start, whatever bytes it holds.
    struct BytesCase
    {
        const char* what;
        QByteArray answer;
        QString head; // what the line keeps of it
    };
    const QByteArray hangulBytes = hangul.toUtf8();
    const BytesCase byteCases[] = {
        {"three-byte characters", hangulBytes, hangul.left(kLoggedAnswerHead / 3)},
        // No character starts anywhere in it: nothing is kept but its size.
        {"continuation bytes only", QByteArray(2 * kLoggedAnswerHead, char(0x80)), QString()},
    };
    for (const BytesCase& c : byteCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answerForLog(QByteArrayView(c.answer)), c.head + QStringLiteral("\r\n... 응답 ") + QString::number(c.answer.size())
                                                             + QStringLiteral("바이트 (앞 65536바이트만 기록)"));
    }
    // A secret the cut would halve is masked whole, before the cut.
    const QString secret = QStringLiteral("s3cret-pw");
    const QString straddling = QString(kLoggedAnswerHead - 4, QLatin1Char('a')) + secret + QString(100, QLatin1Char('z'));
    const QString logged = answerForLog(straddling, [&](const QString& text) { return maskSecret(text, secret); });
    EXPECT_FALSE(logged.contains(QStringLiteral("s3c"))) << logged.right(200).toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("aaaa****\r\n... 응답 ") + QString::number(straddling.size()) + QStringLiteral("바이트"))) << logged.right(200).toStdString();
}

// Two answers of 100 MB once added 210 MB to the day's request log.
TEST_F(StreamedAnswerTest, ALongAnswerHeldWholeAddsItsHeadAndSizeToTheLog)
{
    const std::string long_(8 << 20, 'r');
    service().on("/test/long.php", [&long_](const shop::Request&) { return long_; });
    QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
    const ServiceAnswer answer = postAndLog(session().login(), QStringLiteral("Long"), QStringLiteral("/test/long.php"), FormBody::withLogin(session().login()));
    EXPECT_EQ(answer.text.size(), qsizetype(long_.size())) << "the caller still reads all of it";
    const QString log = readLog(QStringLiteral("_WinHttp"));
    EXPECT_LT(QFileInfo(logFilePath(QStringLiteral("_WinHttp"))).size(), kLoggedAnswerHead + 2000);
    EXPECT_TRUE(log.contains(QStringLiteral("]Long() ... ResponseStr:\r\nrrrr")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("r\r\n... 응답 8388608바이트 (앞 65536바이트만 기록)\r\n")))
        << log.right(200).toStdString();
}
