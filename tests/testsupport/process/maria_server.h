#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace tn::test {

// A real MariaDB server for the tests: mariadbd on a free loopback port, in a temporary
// folder of its own, initialised by mariadb-install-db and never installed as a service. It
// speaks TLS with a certificate of the tests' CA (the one the stand-in service uses), so a
// client that verifies the server can reach it. The user who runs the tests has an all-privilege
// account of the same name over the server's own socket.
class MariaServer
{
public:
    MariaServer();
    ~MariaServer();
    MariaServer(const MariaServer&) = delete;
    MariaServer& operator=(const MariaServer&) = delete;

    // certDir holds ca.pem, server.pem and server.key. True once the server answers; false, with
    // errorText holding why and the server's own log, when it cannot run.
    bool start(const QString& certDir);
    void stop();
    bool isRunning() const;

    int port() const { return m_port; }
    QString errorText() const { return m_error; }
    // The tail of the server's own error log.
    QString serverLog() const;

    // Runs SQL as that account through the command-line client; the rows come back tab-separated,
    // without the header line. False when the client failed.
    bool sql(const QString& statements, QStringList* rows = nullptr, const QString& database = {});

private:
    enum class Start { Ready, PortTaken, Failed };
    Start startOnce(const QString& server, const QString& certDir);

    QString m_dir;
    QString m_socket;
    int m_port = 0;
    QString m_error;
    std::unique_ptr<QProcess> m_process;
};

} // namespace tn::test
