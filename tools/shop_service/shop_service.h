#pragma once

#include <QJsonObject>
#include <QString>

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace shop {

// A file part of a multipart/form-data request.
struct FilePart
{
    QString name;
    QString fileName;
    std::string contentType;
    std::string content;
};

// One request as the service received it.
struct Request
{
    std::string path;
    std::string rawBody;
    std::vector<std::pair<QString, QString>> fields; // decoded, in the order they came
    std::string method = "POST";
    std::string contentType;
    std::vector<FilePart> files;  // the parts with a file name of a multipart request
    // When the request came in and when its answer went out (its delay and its work done; a
    // dripping answer is still on its way then): which requests overlapped, and which one was
    // sent only after another's answer.
    std::chrono::steady_clock::time_point arrived {};
    std::chrono::steady_clock::time_point answered {};

    // The decoded value of the first field with this key ("" when absent).
    QString field(const QString& key) const;
    bool has(const QString& key) const;
    // The keys in the order they came.
    QStringList keys() const;
};

enum class Fault
{
    None,
    Status500,  // a 500 page
    Status403,  // the web server's 403 page: refused before any script ran, nothing done
    Status500WithAnswer, // a 500 page that holds the normal answer (a fault after the work was done)
    GatewayTimeout, // a gateway's 504 page after the work was done (it stopped waiting for the script)
    DropAfterWork,  // do the work, then drop the connection before the answer is whole
    StallAfterWork, // do the work, then hold the connection and send nothing (past any time-out)
    EmptyBody,  // 200 with nothing in it
    Refusal,    // 200 "<result>실패</result>": the service refused the request and changed nothing
    Slow,       // wait before answering normally
    SlowAfterWork, // do the work at once, then wait before the answer goes out (a slow way back)
    Drop,       // start the answer, then drop the connection (after the delay, when one is given)
    Hang,       // accept and never answer (until the service stops)
    Trickle,    // answer normally, 16 bytes at a time with the delay before each piece
    Drip,       // start the answer at once, then send it one byte at a time with the delay before each
    Text,       // 200 with a given text in place of the answer (a PHP warning, say); applies nothing
};

// What PHP prints in place of a page when its database is down and display_errors is on.
inline constexpr const char* kPhpWarningText =
    "<br />\n<b>Warning</b>:  mysqli_connect(): (HY000/2002): Connection refused in "
    "/var/www/html/include/db.php on line 4<br />\n";
// What PHP prints in place of a page that stopped half way through its work, display_errors on.
inline constexpr const char* kPhpFatalErrorText =
    "<br />\n<b>Fatal error</b>:  Uncaught mysqli_sql_exception: MySQL server has gone away in "
    "/var/www/html/include/db.php:12\nStack trace:\n#0 {main}\n  thrown in /var/www/html/include/db.php on line "
    "12<br />\n";

// The local stand-in of the shop's web service: a real HTTP(S) server on 127.0.0.1 holding one
// shop's data in memory, seeded from JSON. Every endpoint the program calls is registered by a
// domain file (login_endpoints.cpp, board_endpoints.cpp, ...), which keeps its own state in
// state<T>(). Handlers run one at a time under the service's lock, so a write is seen by the
// next read.
class ShopService
{
public:
    struct Options
    {
        bool https = true;
        QString certDir;      // ca.pem, server.pem, server.key (made with makeTestCertificates)
        QJsonObject seed;     // one section per domain
        int port = 0;         // 0: an ephemeral port
    };
    using Handler = std::function<std::string(const Request&)>;

    // An answer with bytes and a status of its own (files for download), and how it travels.
    struct RawAnswer
    {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        int chunkDelayMs = 0;    // pause after every 4 KiB chunk: a slow link
        bool stall = false;      // send nothing and hold the connection: a stalled download
    };
    using RawHandler = std::function<RawAnswer(const Request&)>;

    explicit ShopService(Options options);
    ~ShopService();
    ShopService(const ShopService&) = delete;
    ShopService& operator=(const ShopService&) = delete;

    // Registers every endpoint and starts serving in the background. False when it cannot bind.
    bool start();
    // Serves in the calling thread until stop() (the program's own main loop).
    bool runBlocking();
    void stop();

    int port() const { return m_port; }
    // "127.0.0.1:port", the value of the program's Service/Host setting.
    QString hostSetting() const;
    QString baseUrl() const;

    void on(const std::string& path, Handler handler);
    // The handler of path (empty when none): to wrap it in one of a test's own.
    Handler handlerOf(const std::string& path) const;
    void onRaw(const std::string& path, RawHandler handler);
    // For every path that begins with prefix and has no handler of its own.
    void onPrefix(const std::string& prefix, RawHandler handler);

    // Per-path faults (path "*": every path).
    // text: what Fault::Text answers (kPhpWarningText when empty).
    void setFault(const std::string& path, Fault fault, int delayMs = 0, std::string text = {});
    void clearFaults();

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    void clearRequests();

    const QJsonObject& seed() const { return m_options.seed; }

    // The state of one domain, made from the seed on first use. Call it from handlers, or from a
    // test inside withLock().
    template <typename T>
    T& state()
    {
        auto it = m_states.find(std::type_index(typeid(T)));
        if (it == m_states.end())
            it = m_states.emplace(std::type_index(typeid(T)), std::make_shared<T>(T::fromSeed(m_options.seed))).first;
        return *std::static_pointer_cast<T>(it->second);
    }

    template <typename F>
    auto withLock(F&& f)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return f(*this);
    }

private:
    struct Impl;
    bool listen();

    Options m_options;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
    std::map<std::string, Handler> m_handlers;
    std::map<std::string, RawHandler> m_rawHandlers;
    std::vector<std::pair<std::string, RawHandler>> m_prefixHandlers;
    std::map<std::type_index, std::shared_ptr<void>> m_states;
    struct FaultSetting
    {
        Fault fault = Fault::None;
        int delayMs = 0;
        std::string text;
    };
    std::map<std::string, FaultSetting> m_faults;
    std::vector<Request> m_requests;
    quint64 m_received = 0; // the requests received so far, cleared or not
    mutable std::recursive_mutex m_mutex;
};

// Decodes an application/x-www-form-urlencoded body, keeping the order of its fields.
std::vector<std::pair<QString, QString>> decodeForm(const std::string& body);

// The token form of the answers: name + "[" + value + "]" + name.
std::string token(const std::string& name, const QString& value);
std::string token(const std::string& name, long long value);

// Makes a CA and a server certificate for 127.0.0.1 and localhost in dir: ca.pem, server.pem,
// server.key. Keeps existing files. False on failure.
bool makeTestCertificates(const QString& dir, QString* error = nullptr);

// Reads a seed: one JSON file, or every *.json file of a folder with their top-level sections
// merged (each domain keeps its demo data in a file of its own).
bool loadSeed(const QString& path, QJsonObject* seed, QString* error = nullptr);

// Registers the endpoints of every domain (endpoints.cpp).
void registerAllEndpoints(ShopService& service);

} // namespace shop
