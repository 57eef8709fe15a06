#pragma once

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

namespace tn::test {

// A bare TCP peer on 127.0.0.1 for what the stand-in cannot do. It counts connections and keeps
// the first line of each request it read.
class RawPeer
{
public:
    enum class Mode
    {
        CloseAfterRequest, // reads one request, then closes without a word
        AnswerOk,          // reads one request and answers 200 "ok" (the environment's proxy)
        ResetAtOnce,       // resets each connection as soon as it is taken (no byte read)
        CloseAtHello,      // reads the client's first bytes (a TLS hello), then closes
        Silent,            // takes each connection and never answers while the peer lives
    };

    explicit RawPeer(Mode mode);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    int port() const { return m_port; }
    int connections() const { return m_connections; }
    QStringList requestLines() const;

private:
    void serve();
    QByteArray readRequest(int peer);

    Mode m_mode;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_connections {0};
    mutable std::mutex m_mutex;
    QStringList m_lines;
    std::thread m_thread;
};

} // namespace tn::test
