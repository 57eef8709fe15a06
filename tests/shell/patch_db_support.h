#pragma once

#include "foundation/cfg_store.h"
#include "foundation/secrets.h"
#include "testsupport/maria_server.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace tn::test {

// The vendor's patch database for a test suite: its two tables from the schema the demo uses
// and an account that may read the published versions and write the history, nothing more.
inline constexpr char kPatchAccountPassword[] = "p&t=ch 1";

inline void createPatchDatabase(MariaServer& server)
{
    QFile schema(QStringLiteral(TNHALL_PATCH_DB_SCHEMA));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    ASSERT_TRUE(server.sql(QStringLiteral("CREATE DATABASE mgmt CHARACTER SET euckr;")));
    ASSERT_TRUE(server.sql(QString::fromUtf8(schema.readAll()), nullptr, QStringLiteral("mgmt")))
        << server.errorText().toStdString();
    ASSERT_TRUE(server.sql(QStringLiteral(
        "CREATE USER 'patch'@'127.0.0.1' IDENTIFIED BY '%1';"
        "GRANT SELECT ON mgmt.VLM_QM_PatchTB TO 'patch'@'127.0.0.1';"
        "GRANT SELECT, INSERT, UPDATE (P_DOWN_OK) ON mgmt.VLM_QM_PatchItemTB TO 'patch'@'127.0.0.1';")
                               .arg(QString::fromUtf8(kPatchAccountPassword))))
        << server.errorText().toStdString();
}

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
    ASSERT_TRUE(server.sql(QStringLiteral("DELETE FROM VLM_QM_PatchTB; DELETE FROM VLM_QM_PatchItemTB;"), nullptr,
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
