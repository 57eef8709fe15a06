/*
 * Owns the one MariaDB server and certificate folder that the patch suites of a test program
 * share. The first call of started() makes both; a failure is kept as text, so that ready() can
 * report it in each test. A global GoogleTest environment stops the server after the last test.
 */
#include "patch_db_support.h"

#include "shop_service/shop_service.h"

#include <QDir>

namespace tn::test {

namespace {

std::unique_ptr<SharedPatchDatabase>& theDatabase()
{
    static std::unique_ptr<SharedPatchDatabase> database;
    return database;
}

// Ends the server after the program's last test, while the application still runs.
class PatchDatabaseEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (theDatabase())
            theDatabase()->stop();
    }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PatchDatabaseEnvironment);

} // namespace

SharedPatchDatabase& SharedPatchDatabase::started()
{
    auto& database = theDatabase();
    // The object is stored before start() runs and stays stored when start() fails, so a failed
    // start is not tried again: later callers get the same object with its error text.
    if (!database) {
        database.reset(new SharedPatchDatabase);
        database->start();
    }
    return *database;
}

void SharedPatchDatabase::start()
{
    m_certs = std::make_unique<QTemporaryDir>();
    if (!shop::makeTestCertificates(m_certs->path())) {
        m_error = QStringLiteral("the test certificates could not be made in ") + m_certs->path();
        return;
    }
    m_server = std::make_unique<MariaServer>();
    if (!m_server->start(m_certs->path())) {
        m_error = QStringLiteral("the MariaDB server did not start: ") + m_server->errorText();
        return;
    }
    m_error = createPatchDatabase(*m_server);
}

QString SharedPatchDatabase::caFile() const
{
    return m_certs ? QDir(m_certs->path()).filePath(QStringLiteral("ca.pem")) : QString();
}

void SharedPatchDatabase::stop()
{
    m_server.reset();
    m_error = QStringLiteral("the MariaDB server was ended after the last test");
}

} // namespace tn::test
