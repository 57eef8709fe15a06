/*
 * Runs a private MariaDB server for a test in a temporary folder that holds its data, socket and
 * logs. The first start creates the data folder, and each start then picks a port, launches the
 * server and polls it through the command line client until a query succeeds. Stopping ends the
 * process but keeps the folder, so a later start finds the same databases; the destructor removes
 * it. The error text has a meaning only after a call that returned false, because the polling
 * writes to it as well.
 */
#include "testsupport/maria_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <unistd.h>

namespace tn::test {

namespace {

// Port 0 lets the system choose a free port. The probe stops listening when it is destroyed on
// return, which leaves the port for the server to bind. Gives 0 when listening fails.
int freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Tries PATH first, then the system folders, since /usr/sbin is often not in an ordinary user's
// PATH. Empty when neither has the program.
QString findProgram(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return path;
}

} // namespace

MariaServer::MariaServer() = default;

MariaServer::~MariaServer()
{
    // The server must be gone before its data folder is removed under it.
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
    const QString installDb = findProgram(QStringLiteral("mariadb-install-db"));
    const QString server = findProgram(QStringLiteral("mariadbd"));
    if (installDb.isEmpty() || server.isEmpty()) {
        m_error = QStringLiteral("mariadbd or mariadb-install-db not found");
        return false;
    }
    // Process id and object address together keep the folders of parallel test processes, and of
    // several servers in one process, apart.
    if (m_dir.isEmpty()) {
        // A short path: the server's socket path must stay under the unix socket limit.
        m_dir = QDir::tempPath() + QStringLiteral("/tnmdb-") + QString::number(getpid()) + QStringLiteral("-")
            + QString::number(quintptr(this), 16);
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(installDb, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir + QStringLiteral("/data"),
                                  QStringLiteral("--user=") + qEnvironmentVariable("USER", QStringLiteral("root")),
                                  QStringLiteral("--auth-root-authentication-method=socket"),
                                  QStringLiteral("--skip-test-db")});
        if (!install.waitForFinished(120000) || install.exitCode() != 0) {
            m_error = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
            return false;
        }
    }
    m_port = freeLoopbackPort();
    m_socket = m_dir + QStringLiteral("/sock");
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_dir + QStringLiteral("/server.out"));
    QStringList args {QStringLiteral("--no-defaults"),
                      QStringLiteral("--datadir=") + m_dir + QStringLiteral("/data"),
                      QStringLiteral("--bind-address=127.0.0.1"),
                      QStringLiteral("--port=") + QString::number(m_port),
                      QStringLiteral("--socket=") + m_socket,
                      QStringLiteral("--pid-file=") + m_dir + QStringLiteral("/pid"),
                      QStringLiteral("--log-error=") + m_dir + QStringLiteral("/error.log"),
                      QStringLiteral("--innodb-buffer-pool-size=16M"),
                      QStringLiteral("--skip-name-resolve")};
    // The server refuses to run as root unless told so by name.
    if (getuid() == 0)
        args << QStringLiteral("--user=root");
    if (!certDir.isEmpty()) {
        args << QStringLiteral("--ssl-ca=") + certDir + QStringLiteral("/ca.pem")
             << QStringLiteral("--ssl-cert=") + certDir + QStringLiteral("/server.pem")
             << QStringLiteral("--ssl-key=") + certDir + QStringLiteral("/server.key");
    }
    m_process->start(server, args);
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("mariadbd did not start");
        return false;
    }
    // The process runs before it accepts connections, so only an answered query counts as ready.
    // The deadline is checked between tries, and a try in progress is not cut short by it.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (m_process->state() != QProcess::Running) {
            QFile log(m_dir + QStringLiteral("/error.log"));
            log.open(QIODevice::ReadOnly);
            // Only the last 2000 bytes of the log are kept, where the reason for the end is to be
            // expected.
            m_error = QStringLiteral("mariadbd ended: ") + QString::fromLocal8Bit(log.readAll().right(2000));
            return false;
        }
        if (sql(QStringLiteral("SELECT 1")))
            return true;
        QThread::msleep(100);
    }
    m_error = QStringLiteral("mariadbd did not answer in time");
    return false;
}

void MariaServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Running) {
        // The polite signal lets the server close its data files in order; it is killed only after
        // 20 seconds without an end.
        m_process->terminate();
        if (!m_process->waitForFinished(20000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

// Connects through the unix socket, so it does not depend on the port or the TLS options. The list
// is cleared and filled only on success and is left as it was on failure.
bool MariaServer::sql(const QString& statements, QStringList* rows, const QString& database)
{
    const QString client = findProgram(QStringLiteral("mariadb"));
    if (client.isEmpty())
        return false;
    QProcess process;
    // -N drops the column names and -B separates columns by tabs, one row to a line, so each entry
    // of the list is a whole row.
    QStringList args {QStringLiteral("--no-defaults"), QStringLiteral("-uroot"), QStringLiteral("-S"), m_socket,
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
        // The output "1\t2\n3\t4\n" gives two entries; skipping empty parts drops the piece after
        // the last line break, and also a row whose single column is empty.
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows->append(line);
    }
    return true;
}

} // namespace tn::test
