/*
 * Opens a MariaDB connection and runs prepared statements on it, with every value and every result
 * column exchanged as a string of bytes. The exported entry point sets the options, connects and
 * hands the connection to a session object, which the caller then uses only through the
 * PatchDbSession interface. Each execute call prepares, binds, runs, reads and closes its own
 * statement, so the connection is the only state that lasts between calls. Failures are copied out
 * of the driver before the handle that holds them is closed.
 */
#include "patch_db_driver/patch_db_driver.h"

#include "foundation/process/program_library.h"

#include <mysql.h>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace tn {

namespace {

// Sole owner of the connection handle. Copying is deleted because a second copy would close the
// same handle again.
class MariaDbSession final : public PatchDbSession
{
public:
    explicit MariaDbSession(MYSQL* mysql) : m_mysql(mysql) {}
    ~MariaDbSession() override { mysql_close(m_mysql); }
    MariaDbSession(const MariaDbSession&) = delete;
    MariaDbSession& operator=(const MariaDbSession&) = delete;

    bool execute(const QByteArray& sql, const QList<QByteArray>& values, QList<PatchDbRawRow>* rows,
                 unsigned long columnLimit, PatchDbFailure* failure) override;

private:
    MYSQL* m_mysql;
};

// Every way out closes the statement, and once metadata was obtained it is freed as well. failure
// is written through without a check, so the caller must pass one; it is left untouched on
// success.
bool MariaDbSession::execute(const QByteArray& sql, const QList<QByteArray>& values, QList<PatchDbRawRow>* rows,
                             unsigned long columnLimit, PatchDbFailure* failure)
{
    MYSQL_STMT* stmt = mysql_stmt_init(m_mysql);
    if (!stmt) {
        // Without a statement handle the error can only be read from the connection.
        failure->number = int(mysql_errno(m_mysql));
        failure->text = QString::fromUtf8(mysql_error(m_mysql));
        return false;
    }
    // Number and text belong to the statement, so they are copied before it is closed.
    auto fail = [&] {
        failure->number = int(mysql_stmt_errno(stmt));
        failure->text = QString::fromUtf8(mysql_stmt_error(stmt));
        mysql_stmt_close(stmt);
        return false;
    };
    if (mysql_stmt_prepare(stmt, sql.constData(), sql.size()) != 0)
        return fail();
    // The driver reads one bind entry per "?" mark, so a shorter list would make it read past the
    // end of params. This failure is found here and not by the driver, so only the text is set.
    if (mysql_stmt_param_count(stmt) != unsigned(values.size())) {
        failure->text = QStringLiteral("parameter count mismatch");
        mysql_stmt_close(stmt);
        return false;
    }

    // The bind entries keep pointers into lengths and into the caller's values. Both vectors get
    // their full size up front and must neither grow nor go away before the statement has run.
    std::vector<MYSQL_BIND> params(size_t(values.size()));
    std::vector<unsigned long> lengths(size_t(values.size()));
    for (size_t i = 0; i < params.size(); ++i) {
        const QByteArray& value = values[qsizetype(i)];
        lengths[i] = static_cast<unsigned long>(value.size());
        params[i] = MYSQL_BIND {};
        params[i].buffer_type = MYSQL_TYPE_STRING;
        // The driver's field is not const because the same structure also serves for results; a
        // parameter buffer is only read.
        params[i].buffer = const_cast<char*>(value.constData());
        params[i].buffer_length = lengths[i];
        params[i].length = &lengths[i];
    }
    if (!params.empty() && mysql_stmt_bind_param(stmt, params.data()) != 0)
        return fail();
    if (mysql_stmt_execute(stmt) != 0)
        return fail();

    // A statement that yields no result set, such as an UPDATE, has no metadata and goes straight
    // to the close.
    MYSQL_RES* meta = mysql_stmt_result_metadata(stmt);
    if (meta) {
        // The driver works out max_length while storing the result, and only if this attribute is
        // set beforehand. The buffer sizes below depend on it.
        const my_bool updateMaxLength = 1;
        mysql_stmt_attr_set(stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
        if (mysql_stmt_store_result(stmt) != 0) {
            mysql_free_result(meta);
            return fail();
        }
        const unsigned int columns = mysql_num_fields(meta);
        MYSQL_FIELD* fields = mysql_fetch_fields(meta);
        std::vector<QByteArray> buffers(columns);
        std::vector<MYSQL_BIND> results(columns);
        std::vector<unsigned long> resultLengths(columns);
        std::vector<my_bool> nulls(columns);
        for (unsigned int c = 0; c < columns; ++c) {
            // With a longest value of 12 bytes, no limit gives a buffer of 13 and a limit of 64
            // gives 12. A limit of 8 gives 8, so the fetch reports that value as cut.
            buffers[c].resize(
                qsizetype(columnLimit > 0 ? std::min(fields[c].max_length, columnLimit) : fields[c].max_length + 1));
            results[c] = MYSQL_BIND {};
            results[c].buffer_type = MYSQL_TYPE_STRING;
            results[c].buffer = buffers[c].data();
            results[c].buffer_length = static_cast<unsigned long>(buffers[c].size());
            results[c].length = &resultLengths[c];
            results[c].is_null = &nulls[c];
        }
        if (columns > 0 && mysql_stmt_bind_result(stmt, results.data()) != 0) {
            mysql_free_result(meta);
            return fail();
        }
        while (true) {
            // Zero means a row is in the buffers; the other results are the end of the rows, an
            // error and a cut column.
            const int status = mysql_stmt_fetch(stmt);
            if (status == MYSQL_NO_DATA)
                break;
            if (status == 1) {
                mysql_free_result(meta);
                return fail();
            }
            // A cut column is no value to act on: a version or size read short would be taken
            // for another one.
            if (status == MYSQL_DATA_TRUNCATED) {
                mysql_free_result(meta);
                mysql_stmt_close(stmt);
                failure->text = QStringLiteral("data truncated");
                return false;
            }
            // Without rows the result is still read to its end, so a cut column or a fetch error
            // fails the call all the same. Rows are appended as they come, and a failure midway
            // leaves the earlier ones in the list.
            if (rows) {
                PatchDbRawRow row;
                row.reserve(qsizetype(columns));
                for (unsigned int c = 0; c < columns; ++c) {
                    if (nulls[c])
                        row.append(std::nullopt);
                    else
                        row.append(QByteArray(buffers[c].constData(), qsizetype(resultLengths[c])));
                }
                rows->append(row);
            }
        }
        mysql_free_result(meta);
    }
    mysql_stmt_close(stmt);
    return true;
}

} // namespace

} // namespace tn

TNHALL_EXPORT_LIBRARY_ABI

extern "C" Q_DECL_EXPORT tn::PatchDbSession* tnhall_open_patchdb(const tn::PatchDbAddress& address,
                                                                  tn::PatchDbFailure* failure)
{
    // The options below take effect at connect time, so they have to be set between mysql_init and
    // mysql_real_connect.
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql) {
        failure->text = QStringLiteral("mysql_init failed");
        return nullptr;
    }
    const unsigned int connectTimeout = address.timeoutSeconds;
    // The default of 5 seconds to connect gives 10 for each read and write.
    const unsigned int ioTimeout = address.timeoutSeconds * 2;
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &ioTimeout);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout);
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "euckr");
    mysql_options(mysql, MYSQL_OPT_COMPRESS, nullptr);
    if (!address.allowPlain) {
        // The shared account's password and every history row cross the network: refuse a
        // connection that is not encrypted to the server we meant.
        const my_bool on = 1;
        mysql_options(mysql, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_options(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!address.caFile.isEmpty())
            mysql_options(mysql, MYSQL_OPT_SSL_CA, address.caFile.constData());
    }
    // CLIENT_FOUND_ROWS makes the server count the rows an UPDATE matched, even those whose values
    // did not change.
    if (!mysql_real_connect(mysql, address.host.constData(), address.account.constData(),
                            address.password.constData(), address.database.constData(), address.port, nullptr,
                            CLIENT_FOUND_ROWS | CLIENT_COMPRESS)) {
        failure->number = int(mysql_errno(mysql));
        failure->text = QString::fromUtf8(mysql_error(mysql));
        // A handle from mysql_init must be closed even when the connection failed, after its error
        // has been read.
        mysql_close(mysql);
        return nullptr;
    }
    // From here the session owns the handle, and the caller owns the session.
    return new tn::MariaDbSession(mysql);
}

// The signature the program resolves the entry point with.
static_assert(std::is_same_v<decltype(&tnhall_open_patchdb), tn::OpenPatchDbEntry>);
