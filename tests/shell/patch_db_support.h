#pragma once

#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "testsupport/process/maria_server.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace tn::test {

// The vendor's patch database for a test suite: its two tables from the schema the demo uses
// and an account that may read the published versions and write the history, nothing more.
inline constexpr char kPatchAccountPassword[] = "p&t=ch 1";

// Empty when the database and its account were made, otherwise why not.
inline QString createPatchDatabase(MariaServer& server)
{
    QFile schema(QStringLiteral(TNHALL_PATCH_DB_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + schema.fileName();
    if (!server.sql(QStringLiteral("CREATE DATABASE mgmt CHARACTER SET euckr;")))
        return QStringLiteral("CREATE DATABASE failed: ") + server.errorText();
    if (!server.sql(QString::fromUtf8(schema.readAll()), nullptr, QStringLiteral("mgmt")))
        return QStringLiteral("the schema failed: ") + server.errorText();
    if (!server.sql(QStringLiteral(
            "CREATE USER 'patch'@'127.0.0.1' IDENTIFIED BY '%1';"
            "GRANT SELECT ON mgmt.VLM_QM_PatchTB TO 'patch'@'127.0.0.1';"
            "GRANT SELECT, INSERT, UPDATE (P_DOWN_OK) ON mgmt.VLM_QM_PatchItemTB TO 'patch'@'127.0.0.1';")
                        .arg(QString::fromUtf8(kPatchAccountPassword))))
        return QStringLiteral("the patch account failed: ") + server.errorText();
    return {};
}

// The server of a test program with the patch database on it and a CA of its own: made by the
// first suite that needs it (from its SetUpTestSuite) and ended after the program's last test.
// The suites that use it run in one process (tests/shell/CMakeLists.txt), so the server starts
// once for them all; each test begins on empty tables (clearPatchDatabase).
// GoogleTest turns a fatal failure in SetUpTestSuite into skipped tests, and a test that needs the
// database must fail instead (under CI above all): start() keeps why it failed, and each test's
// SetUp asserts ready(), which says why with the server's own log.
class SharedPatchDatabase
{
public:
    // The program's one database, started on the first call.
    static SharedPatchDatabase& started();

    ::testing::AssertionResult ready() const
    {
        if (!m_error.isEmpty())
            return ::testing::AssertionFailure() << m_error.toStdString();
        if (!m_server || !m_server->isRunning())
            return ::testing::AssertionFailure() << "the MariaDB server has ended; its log:\n"
                                                 << (m_server ? m_server->serverLog().toStdString() : std::string());
        return ::testing::AssertionSuccess();
    }

    MariaServer& server() const { return *m_server; }
    // The CA that the server's certificate comes from.
    QString caFile() const;

    void stop();

private:
    void start();

    std::unique_ptr<QTemporaryDir> m_certs;
    std::unique_ptr<MariaServer> m_server;
    QString m_error;
};

// [PatchDB] of Tnhall.cfg pointing at the server, the password protected.
inline void configurePatchDatabase(const MariaServer& server, const QString& caFile)
{
    const QString section = QStringLiteral("PatchDB");
    gCfg.WriteValue(section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    gCfg.WriteValue(section, QStringLiteral("Port"), server.port());
    gCfg.WriteValue(section, QStringLiteral("Account"), QStringLiteral("patch"));
    gCfg.WriteValue(section, QStringLiteral("Password"), protectSecret(QString::fromUtf8(kPatchAccountPassword)));
    gCfg.WriteValue(section, QStringLiteral("CAFile"), caFile);
}

inline void clearPatchDatabase(MariaServer& server)
{
    // TRUNCATE, not DELETE: the row numbers start again too, as on a database of the test's own.
    ASSERT_TRUE(server.sql(QStringLiteral("TRUNCATE TABLE VLM_QM_PatchTB; TRUNCATE TABLE VLM_QM_PatchItemTB;"), nullptr,
                           QStringLiteral("mgmt")));
}

// The history as "version|branch|road|outcome" rows, oldest first.
inline QStringList patchHistory(MariaServer& server)
{
    QStringList rows;
    server.sql(QStringLiteral("SELECT CONCAT_WS('|', P_VERSION, P_BRANCH, P_DOWN_PROG, P_DOWN_OK) "
                              "FROM VLM_QM_PatchItemTB ORDER BY P_AUTO"),
               &rows, QStringLiteral("mgmt"));
    return rows;
}

} // namespace tn::test
