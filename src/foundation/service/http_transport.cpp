#include "foundation/service/http_transport.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/service/curl_library.h"
#include "foundation/service/server_answer.h"
#include "foundation/service/transfer_drive.h"
#include "foundation/service/transfers.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tn {

namespace {
std::optional<int>& timeoutOverride()
{
    static std::optional<int> ms;
    return ms;
}

TransportTimeouts effective(const TransportTimeouts& timeouts)
{
    if (!timeoutOverride())
        return timeouts;
    const int ms = *timeoutOverride();
    return {ms, ms, ms, ms, timeouts.totalMs, timeouts.firstByteMs > 0 ? ms : 0};
}

// The opened library; called only once a handle was had from preparedCurl.
const CurlLibrary& libcurl()
{
    return *curlLibrary();
}

bool isLoopbackHost(const QString& host)
{
    return host == QLatin1String("localhost") || host.startsWith(QLatin1String("127."))
        || host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

size_t collectBody(char* data, size_t size, size_t count, void* userData)
{
    static_cast<QByteArray*>(userData)->append(data, qsizetype(size * count));
    return size * count;
}

size_t passBody(char* data, size_t size, size_t count, void* userData)
{
    (*static_cast<const BodySink*>(userData))(QByteArrayView(data, qsizetype(size * count)));
    return size * count;
}

size_t writeFile(char* data, size_t size, size_t count, void* userData)
{
    auto* file = static_cast<QFile*>(userData);
    return size_t(file->write(data, qint64(size * count)));
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 500 Internal Server Error").
size_t collectStatusText(char* data, size_t size, size_t count, void* userData)
{
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        *static_cast<QString*>(userData) = QString::fromLatin1(parts.mid(2).join(' '));
    }
    return size * count;
}

// The receive time-out of a transfer that waits longer for its answer's first byte than between
// two: libcurl's own rule (CURLOPT_LOW_SPEED_TIME) cannot tell the two waits apart, so such a
// transfer keeps the rule here, from libcurl's progress calls (about one a second while nothing
// moves). A wait that ran out ends the transfer as libcurl's rule would.
struct ByteWatch
{
    qint64 firstByteMs = 0;
    qint64 betweenMs = 0;
    QElapsedTimer sinceLastByte;
    curl_off_t received = 0;
    std::atomic<bool> ranOut {false};
};

int watchBytes(void* data, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* watch = static_cast<ByteWatch*>(data);
    if (received != watch->received) {
        watch->received = received;
        watch->sinceLastByte.restart();
        return 0;
    }
    const qint64 allowed = received == 0 ? watch->firstByteMs : watch->betweenMs;
    watch->ranOut = watch->sinceLastByte.elapsed() >= allowed;
    return watch->ranOut ? 1 : 0;
}

// Sets what every request shares: time-outs, protocol version, TLS verification, proxy rule.
// A transfer that waits longer for its first byte is watched by watch, which then lives as long
// as the transfer.
void configureCommon(CURL* curl, const QByteArray& url, const TransportTimeouts& timeouts, ByteWatch& watch)
{
    libcurl().easy_setopt(curl, CURLOPT_URL, url.constData());
    libcurl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    libcurl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.resolveMs + timeouts.connectMs));
    // The receive time-out: no byte for this long ends the attempt.
    const int betweenBytesS = qMax(1, (timeouts.sendMs + timeouts.receiveMs) / 2000);
    if (timeouts.firstByteMs > 0) {
        watch.firstByteMs = timeouts.firstByteMs;
        watch.betweenMs = betweenBytesS * 1000;
        watch.sinceLastByte.start();
        libcurl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watchBytes);
        libcurl().easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
        libcurl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    } else {
        libcurl().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        libcurl().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(betweenBytesS));
    }
    // The whole attempt is bounded too: an answer that keeps coming a byte at a time would
    // otherwise hold its caller for as long as it drips.
    libcurl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeouts.boundMs()));
    // The service has always been reached over HTTP/1.1, whose status line carries the reason
    // phrase the failure lines show.
    libcurl().easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    libcurl().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    libcurl().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // An extra authority file is trusted beside the system's store (libcurl copies the strings).
    const QString caFile = gCfg.ReadValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QString());
    if (!caFile.isEmpty()) {
        libcurl().easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(caFile).constData());
        libcurl().easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    // Traffic to this machine stays on it, whatever proxy the environment names; other hosts
    // follow the environment (http_proxy, https_proxy, no_proxy) as libcurl reads it.
    if (isLoopbackHost(QUrl(QString::fromUtf8(url)).host()))
        libcurl().easy_setopt(curl, CURLOPT_NOPROXY, "*");
}

struct CurlCleanup
{
    void operator()(CURL* curl) const { libcurl().easy_cleanup(curl); }
};

// A handle for one request (the first opens libcurl), set up with what every request shares;
// without a handle, why none could be made.
struct PreparedCurl
{
    std::unique_ptr<CURL, CurlCleanup> curl;
    QString failure;
    TransportFault fault = TransportFault::None;
    std::unique_ptr<ByteWatch> watch = std::make_unique<ByteWatch>();

    // The result of an attempt that never had a handle.
    HttpResult unmade() const
    {
        HttpResult result;
        result.errorText = failure;
        result.fault = fault;
        return result;
    }
};

PreparedCurl preparedCurl(const QString& url, const TransportTimeouts& timeouts)
{
    QString failure;
    const CurlLibrary* library = curlLibrary(&failure);
    if (!library)
        return {nullptr, failure, TransportFault::LibraryMissing};
    std::unique_ptr<CURL, CurlCleanup> curl(library->easy_init());
    if (!curl)
        return {nullptr, QStringLiteral("curl_easy_init failed"), TransportFault::Unreached};
    PreparedCurl prepared {std::move(curl), {}, TransportFault::None};
    configureCommon(prepared.curl.get(), url.toUtf8(), effective(timeouts), *prepared.watch);
    return prepared;
}

// True when the attempt failed before any byte of the request went out: the name could not be
// resolved, the connection was refused or timed out, or the TLS handshake failed. Only such an
// attempt may be repeated; anything later may already have been applied by the service.
bool failedBeforeSending(CURLcode code, long requestSize)
{
    if (requestSize > 0)
        return false;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return true;
    default:
        return false;
    }
}

// The peer's certificate, or the authorities it is checked against, did not pass: the peer may
// not be the service. A handshake that fails otherwise (a host that speaks no TLS) is no such
// refusal.
bool certificateRefused(CURLcode code)
{
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return true;
    default:
        return false;
    }
}

// Whether the service may have had the request: a status line came back, or some of the
// request's bytes were written to the line (libcurl counts them as they go). A cancel before
// any byte went out reached nothing; any other failure with nothing counted is taken as sent
// unless it is one that comes before sending, so that a doubt never makes a write look refused.
bool mayHaveReachedService(CURLcode code, long requestSize)
{
    if (code == CURLE_OK || requestSize > 0)
        return true;
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return false;
    return !failedBeforeSending(code, requestSize);
}

// The host answered the TLS hello with bytes that are no TLS record: a web server that speaks
// plain HTTP on the port sends its error page (OpenSSL: "wrong version number"). A reset, a
// connection closed in the handshake or a time-out is no answer of the host: anyone between
// could have made it.
bool plainHttpAnswer(CURLcode code, const char* detail)
{
    return code == CURLE_SSL_CONNECT_ERROR && std::strstr(detail, "wrong version number");
}

// A status line came back, or the transport's error of the attempt (detail: libcurl's own words
// for it).
void recordOutcome(HttpResult& result, CURLcode code, long status, const char* detail = "")
{
    if (code == CURLE_OK && status > 0) {
        result.answered = true;
        result.status = int(status);
    } else {
        result.errorCode = int(code);
        result.errorText = QString::fromUtf8(libcurl().easy_strerror(code));
        result.fault = certificateRefused(code)       ? TransportFault::CertificateRefused
            : plainHttpAnswer(code, detail) ? TransportFault::PlainHttpAnswer
                                            : TransportFault::Unreached;
    }
}

// Runs a prepared transfer and reads its answer, or its failure, into result; with a sink the
// body goes there instead of into result.body.
void performInto(CURL* curl, HttpResult& result, const BodySink* sink = nullptr,
                 const std::atomic<bool>* cancel = nullptr, const ByteWatch* watch = nullptr)
{
    if (sink && *sink) {
        libcurl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, passBody);
        libcurl().easy_setopt(curl, CURLOPT_WRITEDATA, sink);
    } else {
        libcurl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
        libcurl().easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    }
    libcurl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectStatusText);
    libcurl().easy_setopt(curl, CURLOPT_HEADERDATA, &result.statusText);
    char detail[CURL_ERROR_SIZE] = {};
    libcurl().easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

    CURLcode code = runTransfer(curl, cancel);
    if (code == CURLE_ABORTED_BY_CALLBACK && watch && watch->ranOut)
        code = CURLE_OPERATION_TIMEDOUT;
    libcurl().easy_setopt(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    long status = 0;
    libcurl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    long requestSize = 0;
    libcurl().easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &requestSize);
    result.sendStarted = mayHaveReachedService(code, requestSize);
    recordOutcome(result, code, status, detail);
    if (!result.answered)
        result.body.clear();
}

QString masked(const QString& url, const FormBody& params)
{
    return url + QStringLiteral("?") + params.forLog();
}

ServiceAnswer sendWithLog(const QString& procedure, const QString& url, const FormBody& params, int attempts,
                          const TransportTimeouts& timeouts, bool once, const BodySink& sink = {},
                          const std::atomic<bool>* cancel = nullptr, AnswerForm form = AnswerForm::Text)
{
    const QString channel = QStringLiteral("_WinHttp");
    HttpRequest request {url, params.encoded(), "application/x-www-form-urlencoded", timeouts, sink, cancel};
    // The body holds the password: wiped once the attempts are over, whichever way they end.
    const auto wipeBody = qScopeGuard([&request] { wipeSecret(request.body); });
    for (int attempt = 1;; ++attempt) {
        const int32_t start = GetTickCountEx();
        const HttpResult result = httpPerform(request);
        const uint32_t elapsed = elapsedTicks(start, GetTickCountEx());
        if (result.answered) {
            if (result.status != 200) {
                MsgLog(procedure + QStringLiteral(" ... <실패> (") + QString::number(result.status) + QStringLiteral("): ")
                           + QString::number(elapsed) + QStringLiteral("ms 걸림. (") + result.statusText
                           + QStringLiteral(")\r\n") + masked(url, params),
                       channel);
            } else if (once) {
                MsgLog(procedure + QStringLiteral(" ... 성공: ") + QString::number(elapsed) + QStringLiteral("ms 걸림."),
                       channel);
            }
            return answerOf(result, form);
        }
        // A cancelled attempt is never repeated, whatever had gone out.
        if (transferCancelled(cancel) || result.errorCode == CURLE_ABORTED_BY_CALLBACK) {
            MsgLog(procedure + QStringLiteral(" ... <취소>: ") + QString::number(elapsed) + QStringLiteral("ms 걸림. ")
                       + (result.sendStarted ? QStringLiteral("(보낸 뒤) ") : QString()) + masked(url, params),
                   channel);
            return cancelledAnswer(result);
        }
        logError(QStringLiteral("lib_misc"), procedure, 0, result.errorCode, result.errorText, channel);
        MsgLog(procedure + QStringLiteral(" ... <실패2>: ") + QString::number(elapsed) + QStringLiteral("ms 걸림. ")
                   + (once ? url + QStringLiteral("?<params>") : masked(url, params)),
               channel);
        // Once the request began to go out, the service may have applied it: never send it twice.
        if (attempt >= attempts || result.sendStarted)
            return answerOf(result, form);
        MsgLog(procedure + QStringLiteral(" ... 재시도"), channel);
    }
}
} // namespace

ServiceAnswer answerOf(const HttpResult& result, AnswerForm form)
{
    if (!result.answered)
        return {{}, 0, result.errorText, result.fault, result.sendStarted};
    if (form == AnswerForm::Utf8)
        return {{}, result.status, {}, TransportFault::None, true, result.body};
    return {QString::fromUtf8(result.body), result.status, {}, TransportFault::None, true};
}

ServiceAnswer cancelledAnswer(const HttpResult& result)
{
    return {{}, 0, QStringLiteral("취소됨"), TransportFault::Unreached, result.sendStarted};
}

HttpResult httpPerform(const HttpRequest& request, const QByteArray& method)
{
    HttpResult result;
    const PreparedCurl handle = preparedCurl(request.url, request.timeouts);
    if (!handle.curl)
        return handle.unmade();
    CURL* curl = handle.curl.get();
    curl_slist* headers = nullptr;
    headers = libcurl().slist_append(headers, QByteArray("Content-Type: " + request.contentType).constData());
    headers = libcurl().slist_append(headers, "User-Agent: Firefox 3.6.4");
    headers = libcurl().slist_append(headers, "Expect:");
    libcurl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (method == "POST") {
        libcurl().easy_setopt(curl, CURLOPT_POST, 1L);
        libcurl().easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        libcurl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    performInto(curl, result, &request.sink, request.cancel, handle.watch.get());
    libcurl().slist_free_all(headers);
    return result;
}

bool httpDownload(const QString& url, const QString& filePath, const TransportTimeouts& timeouts, QString* error,
                  const std::function<bool(const QString& downloaded)>& accept, const std::atomic<bool>* cancel)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // The body is written beside the target, so the rename at the end stays on one file system.
    QTemporaryFile temporary(filePath + QStringLiteral(".XXXXXX.part"));
    if (!temporary.open())
        return fail(temporary.errorString());
    const PreparedCurl handle = preparedCurl(url, timeouts);
    if (!handle.curl)
        return fail(handle.failure);
    CURL* curl = handle.curl.get();
    libcurl().easy_setopt(curl, CURLOPT_USERAGENT, "Firefox 3.6.4");
    libcurl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
    libcurl().easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<QFile*>(&temporary));
    const CURLcode code = runTransfer(curl, cancel);
    long status = 0;
    libcurl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK)
        return fail(QString::fromUtf8(libcurl().easy_strerror(code)));
    if (status != 200)
        return fail(QStringLiteral("HTTP ") + QString::number(status));
    if (!temporary.flush())
        return fail(temporary.errorString());
    temporary.close();
    if (accept && !accept(temporary.fileName()))
        return fail(QStringLiteral("the downloaded body was refused"));
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename() replaces the target in one step: a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(filePath).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
    return true;
}

HttpResult httpUpload(const QString& url, const FormBody& fields, const UploadPart& file, const QByteArray& userAgent,
                      const TransportTimeouts& timeouts)
{
    HttpResult result;
    const PreparedCurl handle = preparedCurl(url, timeouts);
    if (!handle.curl)
        return handle.unmade();
    CURL* curl = handle.curl.get();
    curl_mime* mime = libcurl().mime_init(curl);
    for (const auto& [key, value] : fields.pairs()) {
        curl_mimepart* part = libcurl().mime_addpart(mime);
        libcurl().mime_name(part, key.toUtf8().constData());
        // libcurl keeps a copy of its own; ours may be the password.
        QByteArray data = value.toUtf8();
        libcurl().mime_data(part, data.constData(), size_t(data.size()));
        wipeSecret(data);
    }
    curl_mimepart* part = libcurl().mime_addpart(mime);
    libcurl().mime_name(part, file.partName.toUtf8().constData());
    libcurl().mime_filename(part, file.fileName.toUtf8().constData());
    libcurl().mime_type(part, file.mimeType.constData());
    libcurl().mime_data(part, file.bytes.constData(), size_t(file.bytes.size()));
    libcurl().easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_slist* headers = libcurl().slist_append(nullptr, "Expect:");
    libcurl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    libcurl().easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());
    performInto(curl, result);
    libcurl().slist_free_all(headers);
    libcurl().mime_free(mime);
    return result;
}

HttpResult httpFetchToFile(const QString& url, const QString& filePath, const std::atomic<bool>* cancel)
{
    HttpResult result;
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.errorText = file.errorString();
        return result;
    }
    const PreparedCurl handle = preparedCurl(url, TransportTimeouts {});
    if (!handle.curl)
        return handle.unmade();
    CURL* curl = handle.curl.get();
    libcurl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, 0L);
    libcurl().easy_setopt(curl, CURLOPT_USERAGENT, "Firefox 3.6.4");
    libcurl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
    libcurl().easy_setopt(curl, CURLOPT_WRITEDATA, &file);
    const CURLcode code = runTransfer(curl, cancel);
    long status = 0;
    libcurl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    file.close();
    recordOutcome(result, code, status);
    return result;
}

ServiceAnswer GetWinHttp(const QString& url, const FormBody& params, bool, const std::atomic<bool>* cancel,
                         AnswerForm form)
{
    return sendWithLog(QStringLiteral("GetWinHttp"), url, params, 3, TransportTimeouts {}, false, {}, cancel, form);
}

ServiceAnswer GetWinHttpOnce(const QString& url, const FormBody& params, bool)
{
    return sendWithLog(QStringLiteral("GetWinHttpOnce"), url, params, 1, TransportTimeouts {60000, 60000, 60000, 60000},
                       true);
}

QString serviceUrl(const LoginValues& login, const QString& path)
{
    return login.ServerURL + path;
}

namespace {
// "name()", or the name as it stands when it already names its call ("Load_회원_전체(1)").
QString callName(const QString& procedure)
{
    return procedure.endsWith(QLatin1Char(')')) ? procedure : procedure + QStringLiteral("()");
}
} // namespace

namespace {
// The bytes of text in UTF-8.
qint64 utf8Size(QStringView text)
{
    qint64 bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    return bytes;
}

// How many of text's UTF-16 units make at most bytes of UTF-8, a surrogate pair never halved.
qsizetype unitsWithin(QStringView text, qint64 bytes)
{
    qint64 used = 0;
    qsizetype units = 0;
    while (units < text.size()) {
        const char16_t c = text[units].unicode();
        const bool pair = QChar::isHighSurrogate(c) && units + 1 < text.size();
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
        if (used + size > bytes)
            break;
        used += size;
        units += pair ? 2 : 1;
    }
    return units;
}

// A secret is never this long: the room past the head that is masked with it.
constexpr qsizetype kMaskMargin = 256;
} // namespace

QString answerSizeNote(qint64 bytes, const QString& counts)
{
    QString note = QStringLiteral("\r\n... 응답 ") + QString::number(bytes) + QStringLiteral("바이트");
    if (!counts.isEmpty())
        note += QStringLiteral(", ") + counts;
    if (bytes > kLoggedAnswerHead)
        note += QStringLiteral(" (앞 ") + QString::number(kLoggedAnswerHead) + QStringLiteral("바이트만 기록)");
    return note;
}

QString answerForLog(const QString& answer, const std::function<QString(const QString&)>& mask)
{
    const auto masked = [&mask](const QString& text) { return mask ? mask(text) : text; };
    // Every unit is at least a byte: a text this short is within the head.
    if (answer.size() * 3 <= kLoggedAnswerHead)
        return masked(answer);
    const qint64 bytes = utf8Size(answer);
    if (bytes <= kLoggedAnswerHead)
        return masked(answer);
    QString head = masked(answer.left(kLoggedAnswerHead + kMaskMargin));
    head.truncate(unitsWithin(head, kLoggedAnswerHead));
    return head + answerSizeNote(bytes);
}

QString answerForLog(QByteArrayView answer, const std::function<QString(const QString&)>& mask)
{
    const auto masked = [&mask](const QString& text) { return mask ? mask(text) : text; };
    if (answer.size() <= kLoggedAnswerHead)
        return masked(QString::fromUtf8(answer));
    // Only the head is decoded, cut before a character, with room past it for a secret the
    // head would halve. The cut steps back over continuation bytes, never before the answer's
    // start: an answer that is nothing but continuation bytes keeps no head.
    qsizetype cut = std::min(answer.size(), kLoggedAnswerHead + kMaskMargin);
    while (cut > 0 && cut < answer.size() && (quint8(answer[cut]) & 0xC0) == 0x80)
        --cut;
    QString head = masked(QString::fromUtf8(answer.first(cut)));
    head.truncate(unitsWithin(head, kLoggedAnswerHead));
    return head + answerSizeNote(answer.size());
}

void logRequest(const QString& procedure, const QString& url, const FormBody& body, const QString& channel)
{
    MsgLog(callName(procedure) + QStringLiteral(" ... ") + masked(url, body), channel);
}

void logAnswer(const LoginValues& login, const QString& procedure, const QString& answer, const QString& channel)
{
    MsgLog(callName(procedure) + QStringLiteral(" ... ResponseStr:\r\n")
               + answerForLog(answer, [&login](const QString& text) { return maskLoginPassword(text, login.LoginPW); }),
           channel);
}

void logAnswer(const LoginValues& login, const QString& procedure, const ServiceAnswer& answer, const QString& channel)
{
    if (answer.bytes.isEmpty()) {
        logAnswer(login, procedure, answer.text, channel);
        return;
    }
    MsgLog(callName(procedure) + QStringLiteral(" ... ResponseStr:\r\n")
               + answerForLog(QByteArrayView(answer.bytes),
                              [&login](const QString& text) { return maskLoginPassword(text, login.LoginPW); }),
           channel);
}

ServiceAnswer postAndLog(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                         const QString& channel, const std::atomic<bool>* cancel, AnswerForm form)
{
    const QString url = login.ServerURL + path;
    logRequest(procedure, url, body, channel);
    ServiceAnswer answer = GetWinHttp(url, body, true, cancel, form);
    logAnswer(login, procedure, answer, channel);
    return answer;
}

ServiceAnswer postAndLogList(const LoginValues& login, const QString& procedure, const QString& path,
                             const FormBody& body, const QString& channel)
{
    return postAndLog(login, procedure, path, body, channel, nullptr, AnswerForm::Utf8);
}

ServiceAnswer postAndLogStreamed(const LoginValues& login, const QString& procedure, const QString& path,
                                 const FormBody& body, const BodySink& sink, const QString& channel,
                                 const std::atomic<bool>* cancel)
{
    const QString url = login.ServerURL + path;
    logRequest(procedure, url, body, channel);
    // The whole answer of a shop's history runs to hundreds of megabytes of guests' phones and
    // names: the line keeps its head, where the list's counts stand, and says how long it was.
    StreamedLogLine line(callName(procedure) + QStringLiteral(" ... ResponseStr:\r\n"), channel);
    qsizetype logged = 0;
    QByteArray head;
    const auto keep = [&](QByteArrayView bytes) {
        qsizetype part = std::min(kLoggedAnswerHead - logged, bytes.size());
        // The cut falls before a character, never inside its UTF-8 bytes.
        while (part > 0 && part < bytes.size() && (quint8(bytes[part]) & 0xC0) == 0x80)
            --part;
        line.append(bytes.first(part));
        head.append(bytes.first(part));
        logged = part < bytes.size() ? kLoggedAnswerHead : logged + part;
    };
    // The shop's password is masked by value as in every logged answer; a piece boundary may
    // cut it, so the bytes that could begin it wait for the next piece.
    QByteArray password = login.LoginPW.size() >= 4 ? login.LoginPW.toUtf8() : QByteArray();
    const auto wipePassword = qScopeGuard([&password] { wipeSecret(password); });
    QByteArray pending;
    qint64 size = 0;
    qint64 records = 0;
    static constexpr QByteArrayView recordTag = "<menuvlrs>";
    QByteArray tagTail; // the end of the pieces so far, where a tag cut by a boundary begins
    const BodySink both = [&](QByteArrayView piece) {
        sink(piece);
        size += piece.size();
        const qsizetype edge = std::min(piece.size(), recordTag.size() - 1);
        records += tokenCount(piece, recordTag) + tokenCount(QByteArray(tagTail + piece.first(edge)), recordTag);
        tagTail = QByteArray(tagTail + piece.last(edge)).right(recordTag.size() - 1);
        if (logged >= kLoggedAnswerHead)
            return;
        if (password.isEmpty()) {
            keep(piece);
            return;
        }
        pending.append(piece);
        pending.replace(password, "****");
        const qsizetype held = std::min(pending.size(), password.size() - 1);
        keep(QByteArrayView(pending).first(pending.size() - held));
        pending.remove(0, pending.size() - held);
    };
    // The service may build the whole list before it sends a byte of it: the first byte is
    // waited for as long as the list's own bound; after it, the receive time-out still ends an
    // answer that stops coming for 10 seconds.
    TransportTimeouts timeouts;
    timeouts.totalMs = 30 * 60 * 1000;
    timeouts.firstByteMs = timeouts.totalMs;
    ServiceAnswer answer = sendWithLog(QStringLiteral("GetWinHttp"), url, body, 3, timeouts, false, both, cancel);
    keep(pending);
    line.append(answerSizeNote(size, QStringLiteral("<menuvlrs> ") + QString::number(records) + QStringLiteral("건")).toUtf8());
    line.finish();
    answer.text = QString::fromUtf8(head);
    return answer;
}

int requestBoundMs()
{
    return effective(TransportTimeouts {}).boundMs();
}

void setTimeoutOverrideForTest(std::optional<int> ms)
{
    timeoutOverride() = ms;
}

} // namespace tn
