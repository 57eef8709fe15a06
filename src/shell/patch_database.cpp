/*
 * Reads the connection settings of a MySQL database and runs prepared statements over one
 * connection to it. fromConfig fills the settings, open turns them into a live handle kept in the
 * Impl, and execute binds the values as text, runs the statement and turns the result into rows of
 * strings. An execute without a successful open before it fails with "not connected". Both open
 * and execute reset the error text and number at their start, so a caller must read them before
 * the next call.
 */
#include "shell/patch_database.h"

#include "foundation/code_page.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"

#include <mysql.h>

#include <algorithm>
#include <vector>

namespace tn {

namespace {

// One static value shared by the test setter and open; a change reaches the next open, not a
// connection already made.
int& timeoutSeconds()
{
    static int seconds = 5;
    return seconds;
}

} // namespace

// Apart from the port's range nothing is checked here: an absent server or account comes back as
// an empty string.
PatchDbSettings PatchDbSettings::fromConfig()
{
    const QString section = QStringLiteral("PatchDB");
    PatchDbSettings s;
    s.server = gCfg.ReadValue(section, QStringLiteral("Server"), QString()).trimmed();
    const int port = gCfg.ReadValue(section, QStringLiteral("Port"), 3306);
    // A port outside 1 to 65535 becomes 3306: 0 and 70000 both do, while 3307 stays.
    s.port = port > 0 && port < 65536 ? port : 3306;
    const QString database = gCfg.ReadValue(section, QStringLiteral("Database"), QString()).trimmed();
    // An empty entry keeps the default that PatchDbSettings gives itself.
    if (!database.isEmpty())
        s.database = database;
    s.account = gCfg.ReadValue(section, QStringLiteral("Account"), QString()).trimmed();
    // Unlike the other texts, the password is not trimmed here: a space at either end would count
    // as part of it.
    s.password = readProtectedSetting(section, QStringLiteral("Password"));
    s.caFile = gCfg.ReadValue(section, QStringLiteral("CAFile"), QString()).trimmed();
    // Y or y counts, also with spaces around it; a missing entry or other text leaves encryption
    // required.
    s.allowPlain = gCfg.ReadValue(section, QStringLiteral("AllowPlain"), QString()).trimmed().compare(
                       QStringLiteral("Y"), Qt::CaseInsensitive)
        == 0;
    return s;
}

struct PatchDbConnection::Impl
{
    MYSQL* mysql = nullptr;
};

PatchDbConnection::PatchDbConnection()
    : m_impl(std::make_unique<Impl>())
{
}

PatchDbConnection::~PatchDbConnection()
{
    close();
}

void PatchDbConnection::setTimeoutSecondsForTest(int seconds)
{
    timeoutSeconds() = seconds > 0 ? seconds : 5;
}

// The earlier connection is dropped first, so a failed open leaves the object closed even if it
// was connected before.
bool PatchDbConnection::open(const PatchDbSettings& settings)
{
    close();
    m_errorText.clear();
    m_errorNumber = 0;
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql) {
        m_errorText = QStringLiteral("mysql_init failed");
        return false;
    }
    const unsigned int connectTimeout = unsigned(timeoutSeconds());
    // With the usual 5 seconds for the connect, the read and write timeouts are set to 10.
    const unsigned int ioTimeout = unsigned(timeoutSeconds()) * 2;
    // The connect itself uses these options, so they have to be set between mysql_init and
    // mysql_real_connect.
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &ioTimeout);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout);
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "euckr");
    mysql_options(mysql, MYSQL_OPT_COMPRESS, nullptr);
    const QByteArray caFile = settings.caFile.toLocal8Bit();
    if (!settings.allowPlain) {
        // The shared account's password and every history row cross the network: refuse a
        // connection that is not encrypted to the server we meant.
        const my_bool on = 1;
        mysql_options(mysql, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_options(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!caFile.isEmpty())
            mysql_options(mysql, MYSQL_OPT_SSL_CA, caFile.constData());
    }
    const QByteArray host = settings.server.toUtf8();
    const QByteArray user = settings.account.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray database = settings.database.toUtf8();
    // CLIENT_FOUND_ROWS makes an UPDATE count the rows it matched, not just those whose values
    // changed.
    if (!mysql_real_connect(mysql, host.constData(), user.constData(), password.constData(), database.constData(),
                            unsigned(settings.port), nullptr, CLIENT_FOUND_ROWS | CLIENT_COMPRESS)) {
        // The number and text belong to the handle, so they are copied out before mysql_close
        // frees it.
        m_errorNumber = int(mysql_errno(mysql));
        m_errorText = QString::fromUtf8(mysql_error(mysql));
        mysql_close(mysql);
        return false;
    }
    // Stored once the connect has succeeded, which is why isOpen needs no more than a null test.
    m_impl->mysql = mysql;
    return true;
}

bool PatchDbConnection::isOpen() const
{
    return m_impl->mysql != nullptr;
}

void PatchDbConnection::close()
{
    if (m_impl->mysql) {
        mysql_close(m_impl->mysql);
        // Resetting the pointer keeps a second close, such as the destructor's after an explicit
        // one, from freeing the handle twice.
        m_impl->mysql = nullptr;
    }
}

namespace {
unsigned long& columnBufferLimit()
{
    static unsigned long limit = 0;
    return limit;
}
} // namespace

void PatchDbConnection::setColumnBufferLimitForTest(unsigned long bytes)
{
    columnBufferLimit() = bytes;
}

// Rows are appended to what the list already holds, and those fetched before a failure stay in it,
// so the return value decides whether they may be used.
bool PatchDbConnection::execute(const QString& sql, const QList<QString>& values, QList<DbRow>* rows)
{
    m_errorText.clear();
    m_errorNumber = 0;
    if (!m_impl->mysql) {
        m_errorText = QStringLiteral("not connected");
        return false;
    }
    MYSQL_STMT* stmt = mysql_stmt_init(m_impl->mysql);
    if (!stmt) {
        m_errorNumber = int(mysql_errno(m_impl->mysql));
        m_errorText = QString::fromUtf8(mysql_error(m_impl->mysql));
        return false;
    }
    // Reads the error before closing the statement that owns it; its false return lets callers
    // write "return fail()".
    auto fail = [&] {
        m_errorNumber = int(mysql_stmt_errno(stmt));
        m_errorText = QString::fromUtf8(mysql_stmt_error(stmt));
        mysql_stmt_close(stmt);
        return false;
    };
    const QByteArray statement = sql.toUtf8();
    if (mysql_stmt_prepare(stmt, statement.constData(), statement.size()) != 0)
        return fail();
    // Checked before binding, because the client library reads one MYSQL_BIND per placeholder and
    // would run past a shorter array. The error number stays 0 here.
    if (mysql_stmt_param_count(stmt) != unsigned(values.size())) {
        m_errorText = QStringLiteral("parameter count mismatch");
        mysql_stmt_close(stmt);
        return false;
    }

    // The session speaks EUC-KR, so every text goes over in it.
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(values.size()));
    for (const QString& value : values)
        encoded.push_back(toEucKr(value));
    std::vector<MYSQL_BIND> params(encoded.size());
    // The binds point into encoded and lengths, so both must keep their size and outlive
    // mysql_stmt_execute.
    std::vector<unsigned long> lengths(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        lengths[i] = static_cast<unsigned long>(encoded[i].size());
        params[i] = MYSQL_BIND {};
        params[i].buffer_type = MYSQL_TYPE_STRING;
        params[i].buffer = const_cast<char*>(encoded[i].constData());
        params[i].buffer_length = lengths[i];
        params[i].length = &lengths[i];
    }
    if (!params.empty() && mysql_stmt_bind_param(stmt, params.data()) != 0)
        return fail();
    if (mysql_stmt_execute(stmt) != 0)
        return fail();

    MYSQL_RES* meta = mysql_stmt_result_metadata(stmt);
    // A statement that yields no result set, such as an UPDATE, has no metadata and leaves rows
    // untouched.
    if (meta) {
        const my_bool updateMaxLength = 1;
        // Must precede mysql_stmt_store_result, which then works out each column's max_length
        // while it buffers the rows; the buffers below are sized from it.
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
            const unsigned long limit = columnBufferLimit();
            // A longest value of 7 bytes gets 8 bytes, and a column of empty values still gets 1.
            // A test limit of 4 would give 4 bytes, so fetching the 7-byte value reports
            // truncation.
            buffers[c].resize(qsizetype(limit > 0 ? std::min(fields[c].max_length, limit) : fields[c].max_length + 1));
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
                m_errorText = QStringLiteral("data truncated");
                return false;
            }
            // Without a list the rows are still fetched, so a fetch error or a cut column fails
            // the call all the same.
            if (rows) {
                DbRow row;
                row.reserve(qsizetype(columns));
                // SQL NULL becomes a null QString; other values are cut to their reported length,
                // as the buffer may be longer.
                for (unsigned int c = 0; c < columns; ++c)
                    row.append(nulls[c] ? QString()
                                        : fromEucKr(QByteArray(buffers[c].constData(), qsizetype(resultLengths[c]))));
                rows->append(row);
            }
        }
        mysql_free_result(meta);
    }
    mysql_stmt_close(stmt);
    return true;
}

} // namespace tn
