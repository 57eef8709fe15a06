/*
 * Plays a bare server on a loopback TCP port, with one background thread that takes connections
 * one after another and treats each as the mode says. The constructor binds, learns the port and
 * starts the thread; the destructor raises the stop flag, joins, and only then closes the
 * listening socket. The test and the serving thread share the flag and the connection count as
 * atomics, and the request lines under a mutex.
 */
#include "testsupport/service/raw_peer.h"

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace tn::test {

RawPeer::RawPeer(Mode mode)
    : m_mode(mode)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    // sin_port stays 0 from the braces, so the system picks a free port at bind; getsockname reads
    // back which one.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listen, 8);
    socklen_t size = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    // Started last, since serve() polls m_listen from its first step.
    m_thread = std::thread([this] { serve(); });
}

RawPeer::~RawPeer()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

QStringList RawPeer::requestLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

void RawPeer::serve()
{
    std::vector<int> held; // the connections a silent peer keeps open
    while (!m_stop) {
        pollfd ready {m_listen, POLLIN, 0};
        // A wait of at most 20 ms, so that the stop flag is looked at again; blocking in accept
        // would leave the destructor's join hanging.
        if (::poll(&ready, 1, 20) <= 0)
            continue;
        const int peer = ::accept(m_listen, nullptr, nullptr);
        if (peer < 0)
            continue;
        // Counted before the mode acts, so connections that are reset or held count too.
        ++m_connections;
        switch (m_mode) {
        case Mode::Silent:
            held.push_back(peer);
            continue;
        case Mode::ResetAtOnce: {
            // Closing with a zero linger sends a reset in place of the orderly end.
            const linger now {1, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &now, sizeof now);
            ::close(peer);
            continue;
        }
        case Mode::CloseAtHello: {
            pollfd hello {peer, POLLIN, 0};
            char buffer[4096];
            if (::poll(&hello, 1, 2000) > 0)
                ::recv(peer, buffer, sizeof buffer, 0);
            ::close(peer);
            continue;
        }
        case Mode::CloseAfterRequest:
        case Mode::AnswerOk:
            break;
        }
        const QByteArray request = readRequest(peer);
        {
            // The line is kept before the answer goes out: a client that has its answer finds its
            // request in requestLines().
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.append(QString::fromUtf8(request.left(request.indexOf("\r\n"))));
        }
        if (m_mode == Mode::AnswerOk) {
            // sizeof answer - 1 leaves out the closing zero, so the body is the two bytes
            // Content-Length names. MSG_NOSIGNAL keeps a client that has already gone from ending
            // the test program with SIGPIPE.
            const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(peer, answer, sizeof answer - 1, MSG_NOSIGNAL);
        }
        ::close(peer);
    }
    for (const int peer : held)
        ::close(peer);
}

// Gathers bytes until the headers and the body they declare are in. After 2 seconds of silence, an
// error or the client's close it returns what came so far, possibly nothing.
QByteArray RawPeer::readRequest(int peer)
{
    QByteArray data;
    char buffer[4096];
    for (;;) {
        const qsizetype headerEnd = data.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            const qsizetype lengthAt = data.toLower().indexOf("content-length:");
            // 15 is the length of "content-length:". With "Content-Length: 12" at 40 its line ends
            // at 58, so 58 - 40 - 15 = 3 bytes are taken, " 12", which trims to 12. No such header
            // means no body.
            const qsizetype length = lengthAt < 0 ? 0 : data.mid(lengthAt + 15, data.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
            if (data.size() >= headerEnd + 4 + length)
                return data;
        }
        pollfd ready {peer, POLLIN, 0};
        if (::poll(&ready, 1, 2000) <= 0)
            return data;
        const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
        if (got <= 0)
            return data;
        data.append(buffer, got);
    }
}

} // namespace tn::test
