/*
 * Runs the service as a child process and waits until it accepts connections. start() writes the
 * seed into the folder, finds a free port, starts the program that lies beside the test's own and
 * then tries to connect; a step found to fail fills why, which must not be null, and ends it with
 * false. hostSetting() and caFile() are built from the port and folder kept there, so they are of
 * use only after a successful start.
 */
#include "testsupport/service/service_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace tn::test {

bool ServiceProcess::start(QByteArrayView seed, const QString& folder, QString* why)
{
    m_folder = folder;
    QDir().mkpath(folder);
    const QString seedFile = QDir(folder).filePath(QStringLiteral("seed.json"));
    QFile file(seedFile);
    // Unbuffered: no copy of the seed in a buffer of the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(seed.data(), seed.size()) != seed.size()) {
        *why = file.errorString();
        return false;
    }
    file.close();
    // Listening without naming a port makes the system choose a free one. The probe is closed
    // before the child starts, since the child has to bind the same port.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) {
        *why = probe.errorString();
        return false;
    }
    m_port = probe.serverPort();
    probe.close();
    m_process = std::make_unique<TiedProcess>();
    // Merged, so that the readAll() in the failure text below also holds what the child wrote to
    // its error output.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("shop_service")),
                     {QStringLiteral("--seed"), seedFile, QStringLiteral("--certs"), folder, QStringLiteral("--port"),
                      QString::number(m_port)});
    if (!m_process->waitForStarted(10000)) {
        *why = m_process->errorString();
        return false;
    }
    const bool listening = QTest::qWaitFor(
        [this] {
            // A child that has ended will not listen any more: true only stops the wait early, and
            // the state is checked again afterwards to tell this from success.
            if (m_process->state() != QProcess::Running)
                return true;
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            return socket.waitForConnected(200);
        },
        60000);
    if (!listening || m_process->state() != QProcess::Running) {
        *why = QStringLiteral("shop_service did not listen: ") + QString::fromLocal8Bit(m_process->readAll());
        return false;
    }
    return true;
}

QString ServiceProcess::hostSetting() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

QString ServiceProcess::caFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("ca.pem"));
}

} // namespace tn::test
