#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace tn {

struct LoginValues;

struct TransportTimeouts
{
    int resolveMs = 10000;
    int connectMs = 10000;
    int sendMs = 10000;
    int receiveMs = 10000;
    int totalMs = 0; // the whole attempt at most; 0: the sum of the four time-outs
    // The wait for the answer's first byte, when it is longer than the receive time-out between
    // two bytes (a page that builds its whole answer before it sends any); 0: the receive time-out.
    int firstByteMs = 0;

    // The longest an attempt waits on its time-outs alone: resolving, connecting, sending and
    // waiting for the answer's bytes.
    constexpr int waitsMs() const { return resolveMs + connectMs + sendMs + receiveMs; }
    // The bound on the whole attempt: an answer that keeps dripping in ends there as a failure.
    constexpr int boundMs() const { return totalMs > 0 ? totalMs : waitsMs(); }
};

// The outcome of one HTTP attempt.
struct HttpResult
{
    bool answered = false;     // a status line came back
    bool sendStarted = false;  // the request may have reached the peer (ServiceAnswer::sent): never retried
    int status = 0;
    QString statusText;
    QByteArray body;
    int errorCode = 0;         // the transport's error number, 0 when answered
    QString errorText;
    TransportFault fault = TransportFault::None;
};

// Takes the body of an answer piece by piece as it arrives (an answer too long to hold whole).
using BodySink = std::function<void(QByteArrayView piece)>;

struct HttpRequest
{
    QString url;
    QByteArray body;
    QByteArray contentType = "application/x-www-form-urlencoded";
    TransportTimeouts timeouts;
    BodySink sink; // when set, the body goes here instead of HttpResult::body
    const std::atomic<bool>* cancel = nullptr; // when set and true, the attempt ends early
};

// The answer value of one attempt: the text and status when a status line came back, else the
// transport's reason.
// In the form Utf8 the body is kept as it came, in bytes, and no text is made of it.
ServiceAnswer answerOf(const HttpResult& result, AnswerForm form = AnswerForm::Text);
// The answer value of an attempt that a cancel ended (the end, a logout, a worker's stop): no
// status, the reason "취소됨", and whether the request had gone out before it was cut.
ServiceAnswer cancelledAnswer(const HttpResult& result);

// One POST (or GET with an empty body and method "GET"), the answer awaited: on the window's
// thread in a GuardedWait while the transfer runs on a thread of its own, elsewhere on the
// calling thread (transfer_drive.h). Every function here sends through that one road. HTTPS
// always verifies the peer; Service/CAFile adds authorities. Loopback addresses never use a proxy.
HttpResult httpPerform(const HttpRequest& request, const QByteArray& method = "POST");

// Downloads url into a file. The body goes to a temporary file beside it, which replaces the
// file only on status 200 with the whole body written and, when accept is given, accept(the
// temporary file's path) true; otherwise the old file stays whole. true when replaced.
// Setting *cancel ends it at once (with wakeTransfers), the old file whole.
bool httpDownload(const QString& url, const QString& filePath, const TransportTimeouts& timeouts = {},
                  QString* error = nullptr, const std::function<bool(const QString& downloaded)>& accept = {},
                  const std::atomic<bool>* cancel = nullptr);

// One file uploaded as a multipart/form-data POST: the text parts of fields in order, then the
// part partName with fileName, mimeType and the bytes exactly. One attempt, never repeated.
struct UploadPart
{
    QString partName;
    QString fileName;
    QByteArray mimeType;
    QByteArray bytes;
};
HttpResult httpUpload(const QString& url, const FormBody& fields, const UploadPart& file,
                      const QByteArray& userAgent, const TransportTimeouts& timeouts = {});

// GET of a large file straight into filePath (replaced), over the same verified HTTPS and proxy
// rule as every request and, alone of them, with no overall time cap: a transfer that still moves goes on. Setting
// *cancel ends it within a tenth of a second (at once with wakeTransfers). The result's body stays empty.
HttpResult httpFetchToFile(const QString& url, const QString& filePath, const std::atomic<bool>* cancel = nullptr);

// POST with 10-second time-outs and 40 seconds for the whole attempt; retried (up to three
// attempts) only when the request cannot have reached the service. The answer holds the text
// whatever the status; status 0 and the transport's reason when nothing came back. Setting
// *cancel ends it within a tenth of a second (at once with wakeTransfers), with no retry, as
// cancelAllTransfers ends every request.
// The answer's body comes in the form asked for: a list read from its bytes takes AnswerForm::Utf8.
ServiceAnswer GetWinHttp(const QString& url, const FormBody& params, bool async = true,
                         const std::atomic<bool>* cancel = nullptr, AnswerForm form = AnswerForm::Text);

// One attempt with 60-second time-outs and 240 seconds in all (bulk text messages).
ServiceAnswer GetWinHttpOnce(const QString& url, const FormBody& params, bool async = true);

// login.ServerURL + path.
QString serviceUrl(const LoginValues& login, const QString& path);

// The most of an answer that a log line holds: a shop's lists run to hundreds of megabytes of
// guests' phones and names, which the log keeps the head of and the size.
inline constexpr qsizetype kLoggedAnswerHead = 64 * 1024;

// An answer as a log line shows it: whole when its UTF-8 is at most kLoggedAnswerHead bytes, else
// its first kLoggedAnswerHead bytes (cut before a character) and answerSizeNote. mask (the
// caller's masking of secrets) runs before the cut, so that a secret the cut would halve is
// masked whole.
QString answerForLog(const QString& answer, const std::function<QString(const QString&)>& mask = {});
// The same for an answer's UTF-8 as it came (ServiceAnswer::bytes): only the head is decoded.
QString answerForLog(QByteArrayView answer, const std::function<QString(const QString&)>& mask = {});
// The closing line of an answer's log line: "\r\n... 응답 " + bytes + "바이트", then ", " + counts
// when given, then " (앞 65536바이트만 기록)" when the answer was longer than the head.
QString answerSizeNote(qint64 bytes, const QString& counts = {});

// The request and answer log lines of a caller:
// procedure + "() ... " + url + "?" + body (masked), procedure + "() ... ResponseStr:" CR LF
// answerForLog(answer, password masked);
// a procedure that already names its call ("Load_회원_전체(1)") gets no "()". The answer's line
// masks the password of login, the values the request was sent with.
void logRequest(const QString& procedure, const QString& url, const FormBody& body,
                const QString& channel = QStringLiteral("_WinHttp"));
void logAnswer(const LoginValues& login, const QString& procedure, const QString& answer, const QString& channel);
// The answer's line of a caller, in whichever form the answer came.
void logAnswer(const LoginValues& login, const QString& procedure, const ServiceAnswer& answer, const QString& channel);

// The usual road of a caller: log the request, send it with GetWinHttp, log the answer. The
// service's address and the password masked in the log come from login (a worker's own copy
// off the window's thread); *cancel ends the request at once, with no retry.
ServiceAnswer postAndLog(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                         const QString& channel = QStringLiteral("_WinHttp"), const std::atomic<bool>* cancel = nullptr,
                         AnswerForm form = AnswerForm::Text);
// postAndLog for a list read from the answer's bytes: the answer's UTF-8 is kept as it came
// (ServiceAnswer::bytes) and no text is made of the whole of it.
ServiceAnswer postAndLogList(const LoginValues& login, const QString& procedure, const QString& path,
                             const FormBody& body, const QString& channel = QStringLiteral("_WinHttp"));

// postAndLog for a list answer too long to hold as one text: the body goes to sink as it
// arrives, nothing is kept. It reads no shared value of the login: the service's address and
// the password masked in the log come from login, a copy the caller took, so that it may run
// off the window's thread while a logout empties the shared values. The answer's log line holds its first kLoggedAnswerHead bytes, then
// its size and its number of "<menuvlrs>" records. GetWinHttp's time-outs, but a long answer
// that keeps coming may take up to 30 minutes in all. The retry rule is GetWinHttp's; an attempt
// that is retried never reached the sink (the sink runs on the thread that drives the transfer). Setting *cancel ends the fetch at once, with
// no retry. The answer's text is the head the log line kept (password masked), all of a short
// answer: enough to judge an answer that handed out no record (a refusal, a server's warning, an
// empty body). The caller must not take the pieces for an answer unless its status is 200.
ServiceAnswer postAndLogStreamed(const LoginValues& login, const QString& procedure, const QString& path,
                                 const FormBody& body, const BodySink& sink, const QString& channel = QStringLiteral("_WinHttp"),
                                 const std::atomic<bool>* cancel = nullptr);

// Tests shorten every time-out to this many milliseconds (nothing: the real ones); the bound on
// the whole attempt is then their sum, unless the caller set one of its own.
void setTimeoutOverrideForTest(std::optional<int> ms);

} // namespace tn
