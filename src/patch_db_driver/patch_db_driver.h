#pragma once

// The patch database library libtnhall_patchdb.so: it alone links MariaDB Connector/C, and the
// program loads it (from the program's own folder) when the patch check after the login first
// opens the database, so the start-up does not pay for it. It speaks bytes: the program
// encodes the values and decodes the rows (the session's character set is EUC-KR).

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tn {

// The file name of the library and the name of its one entry point.
inline constexpr char kPatchDbLibraryName[] = "libtnhall_patchdb.so";
inline constexpr char kOpenPatchDbEntry[] = "tnhall_open_patchdb";

struct PatchDbAddress
{
    QByteArray host;
    unsigned int port = 3306;
    QByteArray database;
    QByteArray account;
    QByteArray password;
    QByteArray caFile;           // extra authorities for the server's certificate
    bool allowPlain = false;     // a connection without TLS is accepted
    unsigned int timeoutSeconds = 5; // connect; reading and writing take twice as long
};

// What the server or the driver said of a failure.
struct PatchDbFailure
{
    int number = 0;
    QString text;
};

// One row as the server sent it; a NULL column is no value.
using PatchDbRawRow = QList<std::optional<QByteArray>>;

// An open connection; deleting it closes it.
class PatchDbSession
{
public:
    virtual ~PatchDbSession() = default;

    // Runs sql with the values bound in order to its "?" marks as strings. Rows of a query land
    // in rows (when given); columnLimit caps the bytes read of each column (0: none), and a cut
    // column fails the statement. False with failure filled on any failure.
    virtual bool execute(const QByteArray& sql, const QList<QByteArray>& values, QList<PatchDbRawRow>* rows,
                         unsigned long columnLimit, PatchDbFailure* failure) = 0;
};

// Connects (session character set EUC-KR, found rows and compression, TLS with the certificate
// and host verified unless allowPlain). Null with failure filled when refused.
using OpenPatchDbEntry = PatchDbSession* (*)(const PatchDbAddress& address, PatchDbFailure* failure);

} // namespace tn
