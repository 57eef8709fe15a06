#include "shop_service/shop_service.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringList>
#include <QUrl>

// Every request of a round of the board is on its way at once, beside the other windows' and the
// history's: the pool serves them all at the same moment, none waits for a thread.
#define CPPHTTPLIB_THREAD_POOL_COUNT 32
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace shop {

namespace {
QString decodeComponent(std::string_view text)
{
    QByteArray bytes(text.data(), qsizetype(text.size()));
    // The plus signs go first; the other way round an encoded plus would turn into a space too.
    // "a+b%2Bc" gives "a b+c".
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}
} // namespace

// The first match wins when a key comes twice. A missing key reads like an empty value; has()
// tells the two apart.
QString Request::field(const QString& key) const
{
    for (const auto& [k, v] : fields) {
        if (k == key)
            return v;
    }
    return {};
}

bool Request::has(const QString& key) const
{
    for (const auto& field : fields) {
        if (field.first == key)
            return true;
    }
    return false;
}

QStringList Request::keys() const
{
    QStringList out;
    for (const auto& field : fields)
        out.append(field.first);
    return out;
}

// Splits at "&" and at the first "=" before decoding, so an encoded one stays part of its text.
// "a=1&b&&c=x=y" gives (a, 1), (b, empty) and (c, x=y): order and duplicates are kept, empty pairs
// are skipped.
std::vector<std::pair<QString, QString>> decodeForm(const std::string& body)
{
    std::vector<std::pair<QString, QString>> out;
    std::string_view rest(body);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        if (!pair.empty()) {
            if (eq == std::string_view::npos)
                out.emplace_back(decodeComponent(pair), QString());
            else
                out.emplace_back(decodeComponent(pair.substr(0, eq)), decodeComponent(pair.substr(eq + 1)));
        }
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return out;
}

// The value goes in unescaped: the name "num" with "7" gives "num[7]num".
std::string token(const std::string& name, const QString& value)
{
    return name + "[" + value.toStdString() + "]" + name;
}

std::string token(const std::string& name, long long value)
{
    return name + "[" + std::to_string(value) + "]" + name;
}

// Merges the top-level keys of one file, or of a folder's *.json files in name order, into *seed.
// A key found again replaces the earlier value whole; nested objects are not merged. On failure
// *seed keeps what the files before the bad one gave.
bool loadSeed(const QString& path, QJsonObject* seed, QString* error)
{
    QStringList files;
    if (QFileInfo(path).isDir()) {
        const QDir dir(path);
        for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            files.append(dir.filePath(name));
    } else {
        files.append(path);
    }
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read ") + name;
            return false;
        }
        QJsonParseError parseError {};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (!doc.isObject()) {
            if (error)
                *error = name + QStringLiteral(": ") + parseError.errorString();
            return false;
        }
        const QJsonObject object = doc.object();
        for (auto it = object.begin(); it != object.end(); ++it)
            seed->insert(it.key(), it.value());
    }
    return true;
}

struct ShopService::Impl
{
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Written by stop() and read by the waits on the pool threads, hence atomic.
    std::atomic<bool> stopping {false};
};

ShopService::ShopService(Options options)
    : m_options(std::move(options))
    , m_impl(std::make_unique<Impl>())
{
}

ShopService::~ShopService()
{
    // Must come before the members go: the handlers use this object, and destroying a std::thread
    // that is still joinable ends the program.
    stop();
}

// Prefixes are tried in the order of registration, after the exact paths, so a narrow prefix must
// be registered before a wider one.
void ShopService::onPrefix(const std::string& prefix, RawHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_prefixHandlers.emplace_back(prefix, std::move(handler));
}

void ShopService::on(const std::string& path, Handler handler)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_handlers[path] = std::move(handler);
}

// Looks among the plain handlers only. An unknown path gives an empty function, which throws when
// called, so test it first.
ShopService::Handler ShopService::handlerOf(const std::string& path) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto it = m_handlers.find(path);
    return it == m_handlers.end() ? Handler() : it->second;
}

void ShopService::onRaw(const std::string& path, RawHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_rawHandlers[path] = std::move(handler);
}

// Replaces the path's earlier fault. The path "*" stands for every path without a fault of its
// own.
void ShopService::setFault(const std::string& path, Fault fault, int delayMs, std::string text)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (fault == Fault::Text && text.empty())
        text = kPhpWarningText;
    m_faults[path] = {fault, delayMs, std::move(text)};
}

void ShopService::clearFaults()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_faults.clear();
}

std::vector<Request> ShopService::requests() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_requests;
}

std::vector<Request> ShopService::requestsTo(const std::string& path) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::vector<Request> out;
    for (const Request& request : m_requests) {
        if (request.path == path)
            out.push_back(request);
    }
    return out;
}

void ShopService::clearRequests()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_requests.clear();
}

QString ShopService::hostSetting() const
{
    // m_port is settled by listen(), which matters when the system picks the port.
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

QString ShopService::baseUrl() const
{
    return (m_options.https ? QStringLiteral("https://") : QStringLiteral("http://")) + hostSetting();
}

bool ShopService::listen()
{
    if (m_options.https) {
        const QDir dir(m_options.certDir);
        const std::string cert = QDir::toNativeSeparators(dir.filePath(QStringLiteral("server.pem"))).toStdString();
        const std::string key = QDir::toNativeSeparators(dir.filePath(QStringLiteral("server.key"))).toStdString();
        m_impl->server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    } else {
        m_impl->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *m_impl->server;
    // With https, a certificate or key that cannot be loaded shows here, before a port is bound.
    if (!server.is_valid())
        return false;

    auto handle = [this](const httplib::Request& httpRequest, httplib::Response& response) {
        Request request;
        request.path = httpRequest.path;
        request.rawBody = httpRequest.body;
        request.fields = decodeForm(httpRequest.body);
        request.method = httpRequest.method;
        request.contentType = httpRequest.get_header_value("Content-Type");
        // A multipart body is no "&" list, so the fields decoded from it are dropped. A part with
        // a file name goes to files, one without to fields.
        if (httpRequest.is_multipart_form_data()) {
            request.fields.clear();
            for (const auto& [name, part] : httpRequest.files) {
                if (part.filename.empty())
                    request.fields.emplace_back(QString::fromStdString(name), QString::fromStdString(part.content));
                else
                    request.files.push_back({QString::fromStdString(name), QString::fromStdString(part.filename),
                                             part.content_type, part.content});
            }
        }
        request.arrived = std::chrono::steady_clock::now();
        FaultSetting fault;
        Handler handler;
        RawHandler rawHandler;
        quint64 number = 0;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            // The request is recorded before its fault is looked up, so requests() also shows
            // those a fault swallowed. Fault and handler are copied out, since the maps may change
            // once the lock is released.
            number = ++m_received;
            m_requests.push_back(request);
            if (auto it = m_faults.find(request.path); it != m_faults.end())
                fault = it->second;
            else if (auto all = m_faults.find("*"); all != m_faults.end())
                fault = all->second;
            if (auto it = m_handlers.find(request.path); it != m_handlers.end())
                handler = it->second;
            else if (auto raw = m_rawHandlers.find(request.path); raw != m_rawHandlers.end())
                rawHandler = raw->second;
            else {
                for (const auto& [prefix, prefixHandler] : m_prefixHandlers) {
                    if (request.path.rfind(prefix, 0) == 0) {
                        rawHandler = prefixHandler;
                        break;
                    }
                }
            }
        }
        // However the answer goes out, the moment it does is kept with the request (unless the
        // requests were cleared meanwhile).
        struct AnsweredMark
        {
            ShopService& service;
            quint64 number;
            ~AnsweredMark()
            {
                std::lock_guard<std::recursive_mutex> lock(service.m_mutex);
                // The number keeps counting when the requests are cleared, so the entry is found
                // from the end. With 5 received and 5 kept, number 3 lies 2 from the end, at index
                // 2. With only 2 kept after a clear, 2 is not below 2 and nothing is marked.
                const size_t back = size_t(service.m_received - number);
                if (back < service.m_requests.size())
                    service.m_requests[service.m_requests.size() - 1 - back].answered = std::chrono::steady_clock::now();
            }
        } answeredMark {*this, number};
        auto waitFor = [this](int ms) {
            // Sleeps in steps of 10 ms, so that stop() soon ends even a day-long wait.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            while (!m_impl->stopping && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
        // The cases that return here answer without running the handler, so it changes nothing in
        // the shop's state. Slow only delays and then goes on to the work.
        switch (fault.fault) {
        case Fault::Status500:
            response.status = 500;
            response.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html");
            return;
        case Fault::Status403:
            response.status = 403;
            response.set_content("<html><head><title>403 Forbidden</title></head><body><h1>Forbidden</h1></body></html>",
                                 "text/html");
            return;
        case Fault::EmptyBody:
            response.status = 200;
            response.set_content("", "text/html; charset=utf-8");
            return;
        case Fault::Refusal:
            response.status = 200;
            response.set_content("<result>실패</result>", "text/html; charset=utf-8");
            return;
        case Fault::Text:
            response.status = 200;
            response.set_content(fault.text, "text/html; charset=utf-8");
            return;
        case Fault::Hang:
            waitFor(24 * 3600 * 1000);
            return;
        case Fault::Drop:
            waitFor(fault.delayMs);
            response.set_chunked_content_provider("text/html", [](size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::Slow:
            waitFor(fault.delayMs);
            break;
        case Fault::SlowAfterWork:
        case Fault::Trickle:
        case Fault::Drip:
        case Fault::Status500WithAnswer:
        case Fault::GatewayTimeout:
        case Fault::DropAfterWork:
        case Fault::StallAfterWork:
        case Fault::None:
            break;
        }
        // The work is done; its answer does not come back whole: a connection dropped before the
        // answer is whole (the status line and the headers go out, the body never does), one held
        // with nothing sent, a 500 page after the answer (a script that died after its work), or a
        // gateway's 504 (it stopped waiting for the script). True when one of them was told.
        auto lostAfterWork = [&](const std::string& body) {
            switch (fault.fault) {
            case Fault::DropAfterWork:
                response.set_chunked_content_provider("text/html", [](size_t, httplib::DataSink&) { return false; });
                return true;
            case Fault::StallAfterWork:
                waitFor(24 * 3600 * 1000);
                return true;
            case Fault::Status500WithAnswer:
                response.status = 500;
                response.set_content("<html><body>" + body + "<br><b>Fatal error</b></body></html>", "text/html");
                return true;
            case Fault::GatewayTimeout:
                response.status = 504;
                response.set_content("<html><head><title>504 Gateway Time-out</title></head><body><center><h1>504 "
                                     "Gateway Time-out</h1></center></body></html>",
                                     "text/html");
                return true;
            default:
                return false;
            }
        };
        if (rawHandler) {
            RawAnswer answer;
            {
                // Handlers run one at a time under this lock, so they need none of their own for
                // the shop's state. The mutex is recursive, which lets them call the service's
                // locking methods.
                std::lock_guard<std::recursive_mutex> lock(m_mutex);
                answer = rawHandler(request);
            }
            // Of the faults that come after the work, a raw answer heeds only those of
            // lostAfterWork; SlowAfterWork, Trickle and Drip leave it as it is.
            if (lostAfterWork(answer.body))
                return;
            if (answer.stall) {
                waitFor(24 * 3600 * 1000);
                return;
            }
            response.status = answer.status;
            if (answer.chunkDelayMs <= 0) {
                response.set_content(answer.body, answer.contentType);
                return;
            }
            // The provider runs after this lambda has returned, so it shares ownership of the
            // bytes.
            auto body = std::make_shared<std::string>(std::move(answer.body));
            const int delay = answer.chunkDelayMs;
            response.set_content_provider(
                body->size(), answer.contentType,
                [body, delay, waitFor](size_t offset, size_t length, httplib::DataSink& sink) {
                    // 10000 bytes go out as 4096, 4096 and 1808, with a pause after each.
                    const size_t chunk = std::min<size_t>(length, 4096);
                    if (!sink.write(body->data() + offset, chunk))
                        return false;
                    waitFor(delay);
                    return true;
                });
            return;
        }
        if (!handler) {
            response.status = 404;
            response.set_content("<html><body>404 Not Found</body></html>", "text/html");
            return;
        }
        std::string body;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            body = handler(request);
        }
        response.status = 200;
        if (lostAfterWork(body))
            return;
        // The handler's change is already made: a client that gives up during this wait has still
        // had its request carried out.
        if (fault.fault == Fault::SlowAfterWork)
            waitFor(fault.delayMs);
        if (fault.fault == Fault::Trickle || fault.fault == Fault::Drip) {
            const int delayMs = fault.delayMs;
            // A 40-byte answer trickles as 16, 16 and 8 bytes with a wait before each; dripping,
            // it takes 40 writes and 39 waits.
            const size_t piece = fault.fault == Fault::Drip ? 1 : 16;
            // A dripping answer has begun when its first byte is out: the status line and the
            // headers go with it, before the first delay.
            auto begun = std::make_shared<bool>(fault.fault != Fault::Drip);
            response.set_content_provider(
                body.size(), "text/html; charset=utf-8",
                [this, body, delayMs, piece, begun, waitFor](size_t offset, size_t length, httplib::DataSink& sink) {
                    if (*begun)
                        waitFor(delayMs);
                    *begun = true;
                    // A stop cuts the waits short; without this check the rest would go out in a
                    // rush instead of the answer ending here.
                    if (m_impl->stopping)
                        return false;
                    return sink.write(body.data() + offset, std::min<size_t>(piece, length));
                });
            return;
        }
        response.set_content(body, "text/html; charset=utf-8");
    };
    server.Post(R"(/.*)", handle);
    server.Get(R"(/.*)", handle);
    // Each connection carries one request, so no idle client keeps a pool thread busy.
    server.set_keep_alive_max_count(1);

    // A port of 0 or less lets the system pick a free one. A failed bind gives -1, which makes the
    // result false.
    m_port = m_options.port > 0 ? (server.bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1)
                                : server.bind_to_any_port("127.0.0.1");
    return m_port > 0;
}

bool ShopService::start()
{
    registerAllEndpoints(*this);
    if (!listen())
        return false;
    // The port is bound already, so the thread only has to accept. Waiting for is_running() makes
    // sure that a stop() right after start() finds a loop to end.
    m_impl->thread = std::thread([this] { m_impl->server->listen_after_bind(); });
    while (!m_impl->server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
}

// Serves on the calling thread and returns when the server has ended, so stop() has to come from
// another thread and finds none to join.
bool ShopService::runBlocking()
{
    registerAllEndpoints(*this);
    if (!listen())
        return false;
    return m_impl->server->listen_after_bind();
}

void ShopService::stop()
{
    // Lets a second call, such as the destructor's after an explicit stop(), return at once: the
    // first one has reset the server.
    if (!m_impl || !m_impl->server)
        return;
    // The flag goes first: the join waits for handlers still running, and a Hang would otherwise
    // keep it waiting for up to a day.
    m_impl->stopping = true;
    m_impl->server->stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
    m_impl->server.reset();
}

} // namespace shop
