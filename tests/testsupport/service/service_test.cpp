/*
 * Runs the service inside the test's process, started before each test and stopped after it.
 * SetUp() makes sure of the certificates, starts the service with seed(), writes its host and CA
 * file to gCfg and signs in last, because the login values are read from the service's account
 * state. The session handed to windows is built from those values.
 */
#include "testsupport/service/service_test.h"

#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "shop_service/account.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tn::test {

// The result becomes part of a test's name, so the names in one table must differ and keep to
// letters and digits.
std::string writeFaultName(const ::testing::TestParamInfo<WriteFault>& info)
{
    return info.param.name;
}

void ServiceTest::setWriteFault(const std::string& path, const WriteFault& fault)
{
    m_service->setFault(path, fault.fault, 0, fault.text);
}

QString ServiceTest::caFile()
{
    // Both statics are made at the first call and shared by all later tests of the program, so the
    // certificates are generated once. If that failed, each call gives an empty path, on which
    // SetUp() stops.
    static QTemporaryDir dir;
    static const bool made = shop::makeTestCertificates(dir.path());
    return made ? QDir(dir.path()).filePath(QStringLiteral("ca.pem")) : QString();
}

int ServiceTest::refusedPort()
{
    // Bound to port 0 for a free number but never listened on. The number must be read before the
    // socket is closed.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

QJsonObject ServiceTest::demoShopSeed()
{
    QJsonObject demo;
    QString error;
    // EXPECT, because ASSERT cannot be used in a function that returns a value: after a failed
    // load the test is marked failed and goes on with demo as it is.
    EXPECT_TRUE(shop::loadSeed(QStringLiteral(TNHALL_DEMO_SEED), &demo, &error)) << error.toStdString();
    return demo;
}

void ServiceTest::SetUp()
{
    ProgramFolderTest::SetUp();
    const QString ca = caFile();
    ASSERT_FALSE(ca.isEmpty());
    shop::ShopService::Options options;
    options.certDir = QFileInfo(ca).path();
    options.seed = seed();
    m_service = std::make_unique<shop::ShopService>(options);
    ASSERT_TRUE(m_service->start());
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("Host"), m_service->hostSetting());
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), ca);
    signIn();
}

void ServiceTest::TearDown()
{
    // A failed ASSERT in SetUp() may have left before the service was made.
    if (m_service)
        m_service->stop();
    m_service.reset();
    ProgramFolderTest::TearDown();
}

LoginValues ServiceTest::accountLogin() const
{
    LoginValues login;
    // The fields are copied while the lock is held, so they belong to one state of the account.
    m_service->withLock([&login](shop::ShopService& service) {
        const shop::AccountState& account = service.state<shop::AccountState>();
        login.LoginID = account.id;
        login.LoginPW = account.password;
        login.ShopNum = account.shopNumber;
        login.StoreName = account.storeName;
        login.QRURL = account.qrUrl;
    });
    login.ServerURL = m_service->baseUrl();
    return login;
}

void ServiceTest::signIn()
{
    // Replaces the former session: a reference taken from session() before this call is no longer
    // valid.
    m_session = newSession();
}

} // namespace tn::test
