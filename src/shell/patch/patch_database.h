#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace tn {

// Where the vendor's patch database lives: [PatchDB] of Tnhall.cfg. The password is kept
// protected; none of these is built in.
struct PatchDbSettings
{
    QString server;
    int port = 3306;
    QString database = QStringLiteral("mgmt");
    QString account;
    QString password;
    QString caFile;         // extra authorities for the server's certificate
    bool allowPlain = false; // "Y": a connection without TLS is accepted

    static PatchDbSettings fromConfig();
};

// One row of a query, every column as the text the server sent (EUC-KR decoded).
using DbRow = QList<QString>;

// A connection to the patch database over MariaDB Connector/C: session character set EUC-KR,
// found rows and compression, short connect and read time-outs, and TLS with the certificate
// and host verified unless AllowPlain says otherwise. Every value travels as a bound parameter
// of a prepared statement. The driver lives in the patch database library beside the program
// (patch_db_driver/patch_db_driver.h), loaded by the first connection.
class PatchDbConnection
{
public:
    PatchDbConnection();
    ~PatchDbConnection();
    PatchDbConnection(const PatchDbConnection&) = delete;
    PatchDbConnection& operator=(const PatchDbConnection&) = delete;

    // True when the patch database library is loaded (the first call loads it; a missing
    // library is said once in the log). Without it every open() fails.
    static bool driverLoaded();

    bool open(const PatchDbSettings& settings);
    bool isOpen() const;
    void close();

    // Runs sql with the values bound in order to its "?" marks. Rows of a query land in rows
    // (when given). False with errorText()/errorNumber() on any failure.
    bool execute(const QString& sql, const QList<QString>& values, QList<DbRow>* rows = nullptr);

    // Caps the bytes read of each column (0: none), so a test can meet a cut column.
    static void setColumnBufferLimitForTest(unsigned long bytes);

    QString errorText() const { return m_errorText; }
    int errorNumber() const { return m_errorNumber; }

    // Connect, read and write time-outs in seconds (tests shorten them).
    static void setTimeoutSecondsForTest(int seconds);
    // Takes the entry from another library of the program's folder (a missing or stale one);
    // null: the program's own. The next driverLoaded() looks again.
    static void setLibraryForTest(const char* library);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QString m_errorText;
    int m_errorNumber = 0;
};

} // namespace tn
