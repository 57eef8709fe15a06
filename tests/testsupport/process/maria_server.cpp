#include "testsupport/process/maria_server.h"

#include "testsupport/process/child_program.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace tn::test {

namespace {

int freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// The account of the user the tests run as: mariadb-install-db makes it, as root's, an
// all-privilege account reached over the server's socket by that user alone (root's own account
// is root's only).
QString accountName()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root");
}

QString findProgram(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return path;
}

// The folders that servers of test processes that no longer run have left: a process killed
// (by ctest's timeout, say) takes its server with it but cannot remove the server's folder.
void removeFoldersOfEndedRuns()
{
    const QDir temp(QDir::tempPath());
    for (const QString& name : temp.entryList({QStringLiteral("tnmdb-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const pid_t owner = pid_t(name.section(QLatin1Char('-'), 1, 1).toLongLong(&ok));
        if (ok && owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
            QDir(temp.filePath(name)).removeRecursively();
    }
}

// Generous: under a full parallel suite (or a sanitizer build) the first start of InnoDB is slow.
constexpr int kInstallMs = 180000;
constexpr int kStartedMs = 20000;
constexpr int kReadyMs = 120000;
constexpr int kStartAttempts = 5;

} // namespace

MariaServer::MariaServer() = default;

MariaServer::~MariaServer()
{
    stop();
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively();
}

bool MariaServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool MariaServer::start(const QString& certDir)
{
    m_error.clear();
    const QString installDb = findProgram(QStringLiteral("mariadb-install-db"));
    const QString server = findProgram(QStringLiteral("mariadbd"));
    if (installDb.isEmpty() || server.isEmpty()) {
        m_error = QStringLiteral("mariadbd or mariadb-install-db not found (scripts/install-deps installs them)");
        return false;
    }
    if (m_dir.isEmpty()) {
        removeFoldersOfEndedRuns();
        // A short path: the server's socket path must stay under the unix socket limit.
        m_dir = QDir::tempPath() + QStringLiteral("/tnmdb-") + QString::number(getpid()) + QStringLiteral("-")
            + QString::number(quintptr(this), 16);
        QDir(m_dir).removeRecursively();
        // A temporary folder of its own: a starting server deletes every "#sql" file in its
        // temporary folder, so a shared /tmp lets one server wipe another's work tables (a
        // bootstrap then fails on "Unknown table 'mysql.tmp_user_sys'").
        QDir().mkpath(m_dir + QStringLiteral("/tmp"));
        TiedProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(installDb, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir + QStringLiteral("/data"),
                                  QStringLiteral("--user=") + accountName(),
                                  QStringLiteral("--auth-root-authentication-method=socket"),
                                  QStringLiteral("--skip-test-db"), QStringLiteral("--tmpdir=") + m_dir + QStringLiteral("/tmp")});
        if (!install.waitForFinished(kInstallMs) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
            m_error = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
            QDir(m_dir).removeRecursively();
            m_dir.clear();
            return false;
        }
    }
    m_socket = m_dir + QStringLiteral("/sock");
    // The free port is found by binding port 0 and letting it go, so another process may take it
    // before the server binds it: a clash is retried on another port.
    for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
        switch (startOnce(server, certDir)) {
        case Start::Ready:
            return true;
        case Start::PortTaken:
            m_error = QStringLiteral("port %1 was taken %2 times; last server log:\n").arg(m_port).arg(attempt)
                + serverLog();
            continue;
        case Start::Failed:
            return false;
        }
    }
    return false;
}

QString MariaServer::serverLog() const
{
    QFile log(m_dir + QStringLiteral("/error.log"));
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("(no server log)");
    const QByteArray text = log.readAll();
    return QString::fromLocal8Bit(text.size() > 4000 ? text.right(4000) : text);
}

MariaServer::Start MariaServer::startOnce(const QString& server, const QString& certDir)
{
    stop();
    QFile::remove(m_dir + QStringLiteral("/error.log"));
    m_port = freeLoopbackPort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free loopback port");
        return Start::Failed;
    }
    m_process = std::make_unique<TiedProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_dir + QStringLiteral("/server.out"));
    QStringList args {QStringLiteral("--no-defaults"),
                      QStringLiteral("--datadir=") + m_dir + QStringLiteral("/data"),
                      QStringLiteral("--bind-address=127.0.0.1"),
                      QStringLiteral("--port=") + QString::number(m_port),
                      QStringLiteral("--socket=") + m_socket,
                      QStringLiteral("--pid-file=") + m_dir + QStringLiteral("/pid"),
                      QStringLiteral("--log-error=") + m_dir + QStringLiteral("/error.log"),
                      QStringLiteral("--tmpdir=") + m_dir + QStringLiteral("/tmp"),
                      QStringLiteral("--innodb-buffer-pool-size=16M"),
                      QStringLiteral("--skip-name-resolve")};
    if (getuid() == 0)
        args << QStringLiteral("--user=root");
    if (!certDir.isEmpty()) {
        args << QStringLiteral("--ssl-ca=") + certDir + QStringLiteral("/ca.pem")
             << QStringLiteral("--ssl-cert=") + certDir + QStringLiteral("/server.pem")
             << QStringLiteral("--ssl-key=") + certDir + QStringLiteral("/server.key");
    }
    m_process->start(server, args);
    if (!m_process->waitForStarted(kStartedMs)) {
        m_error = QStringLiteral("mariadbd did not start: ") + m_process->errorString();
        return Start::Failed;
    }
    // Ready when the server has said so in its log (it listens on the port and the socket by
    // then) and the account's client gets an answer over the socket.
    const QDeadlineTimer deadline(kReadyMs);
    while (!deadline.hasExpired()) {
        if (m_process->waitForFinished(100) || m_process->state() != QProcess::Running) {
            const QString log = serverLog();
            if (log.contains(QLatin1String("Address already in use")) || log.contains(QLatin1String("Bind on TCP/IP port")))
                return Start::PortTaken;
            m_error = QStringLiteral("mariadbd ended (exit code %1) on port %2; server log:\n")
                          .arg(m_process->exitCode())
                          .arg(m_port)
                + log;
            return Start::Failed;
        }
        if (serverLog().contains(QLatin1String("ready for connections")) && sql(QStringLiteral("SELECT 1"))) {
            m_error.clear();
            return Start::Ready;
        }
    }
    const QString lastClientError = m_error;
    stop();
    m_error = QStringLiteral("mariadbd did not answer within %1 s on port %2 (last client error: %3); server log:\n")
                  .arg(kReadyMs / 1000)
                  .arg(m_port)
                  .arg(lastClientError.trimmed())
        + serverLog();
    return Start::Failed;
}

void MariaServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Running) {
        m_process->terminate();
        if (!m_process->waitForFinished(20000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

bool MariaServer::sql(const QString& statements, QStringList* rows, const QString& database)
{
    const QString client = findProgram(QStringLiteral("mariadb"));
    if (client.isEmpty())
        return false;
    TiedProcess process;
    QStringList args {QStringLiteral("--no-defaults"), QStringLiteral("-u") + accountName(), QStringLiteral("-S"), m_socket,
                      QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-N"), QStringLiteral("-B")};
    if (!database.isEmpty())
        args << QStringLiteral("-D") << database;
    args << QStringLiteral("-e") << statements;
    process.start(client, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    if (rows) {
        rows->clear();
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows->append(line);
    }
    return true;
}

} // namespace tn::test
