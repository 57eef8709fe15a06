/*
 * Runs SQL on SQLite files, with a limited number of retries for busy or locked databases, and
 * turns the results into Qt values. JetOpenDB comes first; reads and single statements then pass
 * through runStatement, which prepares, binds, steps and finalizes, while handleFailure chooses
 * between waiting and giving up. Rows can be copied into a JetRecordset, looked at in place
 * through a JetRow, or kept in a JetRowBatch that outlives the step. JetExecMany prepares once and
 * steps for each bound row. A test hook can put an error code in place of the SQLite call.
 */
#include "foundation/local_database.h"

#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/message_box.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace tn {

namespace {

// The "file missing" error of the open, as the callers have always known it.
constexpr int kFileMissing = 7001;

JetFaultHook& faultHook()
{
    static JetFaultHook hook;
    return hook;
}

// With no hook set the answer is SQLITE_OK, which the callers read as leave to go on with the real
// call.
int injectedFault(JetCall call, const QString& target)
{
    return faultHook() ? faultHook()(call, target) : SQLITE_OK;
}

// A busy or locked database is another connection at work: worth a second try. Anything else
// (a syntax error, a missing table, a broken file) will fail the same way again.
bool worthRetrying(int code)
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Int(R * 20 + 3) * 2^n milliseconds after the n-th failed attempt, at most 500.
int retryWait(int failedAttempts)
{
    const double r = QRandomGenerator::global()->generateDouble();
    // The shift is held at 16 so that it stays in range however many attempts fail. With r = 0.5
    // the base is 13, so the first failure waits 26 ms and the third 104 ms.
    const qint64 wait = qint64(r * 20 + 3) << std::min(failedAttempts, 16);
    return int(std::min<qint64>(wait, 500));
}

QString describe(sqlite3* db, int code)
{
    // The connection's own message says more, such as the name of a missing table, but it belongs
    // to the last call on that connection. It is used only when the codes agree; a null db or a
    // code from elsewhere gets SQLite's general text.
    if (db && sqlite3_extended_errcode(db) == code)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(code));
}

// The outcome of one attempt, a success when code is SQLITE_OK. line is a step mark for the log:
// JetOpenDB uses 1 for the file check and 2 for the open.
struct Failure
{
    int line = 0;
    int code = SQLITE_OK;
    QString description;
};

// What every routine does after a failed attempt; true when it should try again.
bool handleFailure(const QString& routine, const QString& target, const Failure& failure, int counter,
                   int lastAttempt)
{
    // A statement stopped on purpose (stopWhen) is no failure of the database.
    if ((failure.code & 0xff) == SQLITE_INTERRUPT)
        return false;
    const QString head = QStringLiteral("e)") + routine + QStringLiteral("[") + QString::number(failure.line)
        + QStringLiteral("]") + target;
    // Tested before the attempt count, so a lasting error is logged once and ends the routine at
    // its first attempt.
    if (!worthRetrying(failure.code)) {
        MsgLog(head + QStringLiteral(": (") + QString::number(failure.code) + QStringLiteral(") ") + failure.description);
        return false;
    }
    // counter is the attempt that has just failed, from 1. With lastAttempt 4 there is a wait
    // after attempts 1 to 3, and the fourth failure ends the routine, logged as 3 tries.
    if (counter >= lastAttempt) {
        MsgLog(head + QStringLiteral(":") + QString::number(counter - 1) + QStringLiteral(" Tries DONE."));
        return false;
    }
    const int wait = retryWait(counter);
    MsgLog(head + QStringLiteral(":") + QString::number(counter - 1) + QStringLiteral("/") + QString::number(wait)
           + QStringLiteral(" Tries/Waits\r\n(") + QString::number(failure.code) + QStringLiteral(") ")
           + failure.description);
    PauseMs(wait);
    return true;
}

// index counts from 1, as SQLite counts parameters. The variant's type picks the storage class,
// and a type without a case goes in as its string form. SQLITE_TRANSIENT makes SQLite copy the
// bytes, which it must, since the UTF-8 arrays here are gone when the call returns.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // Null comes first, because a null variant may still carry a type and would otherwise be bound
    // as that type's default, such as 0.
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QDate:
        // The history keeps its days as "yyyy-MM-dd" texts.
        return sqlite3_bind_text(statement, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData(),
                                 -1, SQLITE_TRANSIENT);
    case QMetaType::QDateTime:
        return sqlite3_bind_text(statement, index,
                                 value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(), -1,
                                 SQLITE_TRANSIENT);
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// Prepares sql with its bound values; SQLITE_OK or the failing code (the statement then null).
// Without values (bindLater) the caller binds them itself.
int prepare(sqlite3* db, const QString& sql, const QVariantList& values, sqlite3_stmt** statement, bool bindLater = false)
{
    *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    int code = sqlite3_prepare_v2(db, text.constData(), int(text.size()), statement, nullptr);
    if (code != SQLITE_OK)
        return sqlite3_extended_errcode(db);
    // SQLite reads an unbound parameter as NULL and would run the statement anyway, so a wrong
    // number of values is refused here: two placeholders with one value give SQLITE_RANGE.
    if (!bindLater && sqlite3_bind_parameter_count(*statement) != values.size()) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
        return SQLITE_RANGE;
    }
    for (int i = 0; i < values.size(); ++i) {
        code = bindValue(*statement, i + 1, values.at(i));
        if (code != SQLITE_OK) {
            // The caller owns the statement only after SQLITE_OK, so a failed bind has to finalize
            // it here.
            sqlite3_finalize(*statement);
            *statement = nullptr;
            return code;
        }
    }
    return SQLITE_OK;
}

// Doubling the inner quotes keeps the whole text one identifier: a"b becomes "a""b". name is taken
// by value because replace changes it in place.
QString quotedName(QString name)
{
    return QStringLiteral("\"") + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QStringLiteral("\"");
}

Failure failureOf(sqlite3* db, int line, int code)
{
    return {line, code, describe(db, code)};
}

// One attempt at a statement: the fault a test injects for faultTarget, a closed database, then
// preparing (prepared sees the statement before its first step) and stepping to the end (row
// sees each row and may stop the run with its failing code). The statement is finalized
// whatever happened.
template <typename Prepared, typename Row>
Failure runStatement(JetDatabase& db, JetCall call, const QString& faultTarget, const QString& sql,
                     const QVariantList& values, Prepared prepared, Row row)
{
    Failure failure {1, injectedFault(call, faultTarget), {}};
    // Misuse is not retried, and the null handle of a closed database never gets as far as
    // prepare.
    if (failure.code == SQLITE_OK && !db.isOpen())
        failure.code = SQLITE_MISUSE;
    sqlite3_stmt* statement = nullptr;
    // Finalized also when a caller's row handler throws.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(nullptr, sqlite3_finalize);
    if (failure.code == SQLITE_OK)
        failure.code = prepare(db.handle(), sql, values, &statement);
    if (failure.code == SQLITE_OK) {
        // The guard takes over only now, since prepare has already finalized and nulled a
        // statement it failed on.
        finalize.reset(statement);
        prepared(statement);
        int step = SQLITE_OK;
        // The row handler's code is tested before the next step. A refusing handler thus ends the
        // loop with step still at SQLITE_ROW, and the check after the loop leaves the handler's
        // code as it is.
        while (failure.code == SQLITE_OK && (step = sqlite3_step(statement)) == SQLITE_ROW)
            failure.code = row(statement);
        if (failure.code == SQLITE_OK && step != SQLITE_DONE)
            failure.code = sqlite3_extended_errcode(db.handle());
    }
    if (failure.code != SQLITE_OK)
        failure.description = describe(db.handle(), failure.code);
    return failure;
}

// A query stepped to its end, tried again as handleFailure allows; prepared and row as for
// runStatement, prepared seeing each attempt before its first row.
template <typename Prepared, typename Row>
bool readRows(const QString& routine, JetDatabase& db, const QString& target, const QString& sql,
              const QVariantList& values, Prepared prepared, Row row)
{
    // Each attempt prepares the statement anew and starts from the first row, so the handlers can
    // see the same rows twice. prepared is the place to drop what an earlier attempt left behind.
    for (int counter = 1;; ++counter) {
        const Failure failure = runStatement(db, JetCall::OpenRST, target, sql, values, prepared, row);
        if (failure.code == SQLITE_OK)
            return true;
        if (!handleFailure(routine, target, failure, counter, 4))
            return false;
    }
}

} // namespace

JetDatabase::~JetDatabase()
{
    close();
}

// The other object is left without a handle, so that only one destructor closes the connection.
JetDatabase::JetDatabase(JetDatabase&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_path(std::move(other.m_path))
{
}

JetDatabase& JetDatabase::operator=(JetDatabase&& other) noexcept
{
    // Without this test a self-assignment would close the very connection it is about to take
    // over.
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void JetDatabase::stopWhen(const std::atomic<bool>* stop)
{
    if (!m_db)
        return;
    // Asked every few thousand steps of SQLite's machine: well under a millisecond, at a cost
    // that does not show beside the steps themselves.
    constexpr int kSteps = 8192;
    // SQLite calls the handler in the middle of a running statement; a result of 1 ends it with
    // SQLITE_INTERRUPT, which handleFailure passes over without a log line or a retry. Only the
    // pointer is kept, so the flag must live as long as the handler is set. A null stop gives a
    // step count of 0, which switches the handler off.
    sqlite3_progress_handler(
        m_db, stop ? kSteps : 0,
        [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed) ? 1 : 0; },
        const_cast<std::atomic<bool>*>(stop));
}

void JetDatabase::close()
{
    // sqlite3_close_v2 also accepts a connection with open statements, which then lives on until
    // the last of them is finalized.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// When two columns share a name, the first one wins. JetRecordset::value passes a -1 on to cell(),
// which rejects it, so an unknown field reads as an empty value.
int JetFieldIndex(const QStringList& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int JetRecordset::fieldIndex(const QString& name) const
{
    return JetFieldIndex(m_fields, name);
}

const JetRecordset::Cell* JetRecordset::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_fields.size())
        return nullptr;
    // Cells lie row by row in one flat list: with 4 columns, row 2 column 1 is cell 2 * 4 + 1 = 9.
    return &m_cells[qsizetype(row) * m_fields.size() + column];
}

// Copied instead of cast, because the values are packed without padding: after a 3-byte text the
// next number starts at offset 3, which is not aligned for 8 bytes.
template <typename T> T JetRecordset::number(const Cell& c) const
{
    T value;
    std::memcpy(&value, m_bytes.constData() + c.offset, sizeof(T));
    return value;
}

// A position out of range and an SQL NULL both come back as an invalid QVariant; isNull() treats
// the two alike as well.
QVariant JetRecordset::value(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c)
        return {};
    switch (c->type()) {
    case SQLITE_INTEGER:
        return number<qint64>(*c);
    case SQLITE_FLOAT:
        return number<double>(*c);
    case SQLITE_TEXT:
        return QString::fromUtf8(m_bytes.constData() + c->offset, c->size());
    case SQLITE_BLOB:
        return QByteArray(m_bytes.constData() + c->offset, c->size());
    default:
        return {};
    }
}

QVariant JetRecordset::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

// Integers, texts and blobs are converted straight from the stored bytes, a blob being read as
// UTF-8. A real number takes the way through value() and QVariant's formatting, and a NULL ends as
// an empty string.
QString JetRecordset::text(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c)
        return {};
    switch (c->type()) {
    case SQLITE_INTEGER:
        return QString::number(number<qint64>(*c));
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return QString::fromUtf8(m_bytes.constData() + c->offset, c->size());
    default:
        return value(row, column).toString();
    }
}

// The view points into m_bytes without a copy, so it ends with close() or with the next result
// read into this recordset. Any type but text gives an empty view, integers included.
QByteArrayView JetRecordset::utf8(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c || c->type() != SQLITE_TEXT)
        return {};
    return QByteArrayView(m_bytes.constData() + c->offset, c->size());
}

bool JetRecordset::isNull(int row, int column) const
{
    const Cell* c = cell(row, column);
    return !c || c->type() == SQLITE_NULL;
}

int JetRecordset::keepRow(sqlite3_stmt* statement, int columns)
{
    // The row's cells are added at once, and each value is read through one column call (the
    // connection's mutex is taken once a value, not once for its type, text and size).
    const qsizetype first = m_cells.size();
    m_cells.resize(first + columns);
    for (int column = 0; column < columns; ++column) {
        sqlite3_value* value = sqlite3_column_value(statement, column);
        const int type = sqlite3_value_type(value);
        const void* bytes = nullptr;
        qsizetype size = 0;
        qint64 integer = 0;
        double real = 0;
        if (type == SQLITE_INTEGER) {
            integer = sqlite3_value_int64(value);
            bytes = &integer;
            size = sizeof(integer);
        } else if (type == SQLITE_FLOAT) {
            real = sqlite3_value_double(value);
            bytes = &real;
            size = sizeof(real);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            // The pointer is asked for before the size: sqlite3_value_text may convert the value
            // to UTF-8, and sqlite3_value_bytes then counts the converted form.
            bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
            size = sqlite3_value_bytes(value);
        }
        // Offsets are 32 bits: a result of more than 4 GB is refused as out of memory.
        if (m_bytes.size() + size > qsizetype(std::numeric_limits<quint32>::max()) || size >= (qsizetype(1) << 29)) {
            // sizeAndType has 29 bits for the size, so a single value of 512 MB or more is refused
            // too. The cells of the half-read row are taken back; bytes already added stay until
            // close().
            m_cells.resize(first);
            return SQLITE_NOMEM;
        }
        Cell& cell = m_cells[first + column];
        cell.offset = quint32(m_bytes.size());
        // The size sits above the lowest 3 bits, which hold SQLite's type (1 to 5): a 5-byte text
        // gives 5 << 3 | 3 = 43.
        cell.sizeAndType = quint32(size) << 3 | quint32(type);
        if (size > 0) {
            // Grown as a list grows (the capacity doubles), then written in place.
            const qsizetype at = m_bytes.size();
            if (m_bytes.capacity() < at + size)
                m_bytes.reserve(std::max(2 * m_bytes.capacity(), at + size));
            m_bytes.resize(at + size);
            std::memcpy(m_bytes.data() + at, bytes, size_t(size));
        }
    }
    return SQLITE_OK;
}

void JetRecordset::close()
{
    m_open = false;
    m_rows = 0;
    m_fields.clear();
    // Fresh containers are assigned so that the memory of a large result is let go, where clearing
    // a list may keep its capacity.
    m_cells = {};
    m_bytes = {};
}

// Null for a column out of range, which the readers below treat like an SQL NULL. The value
// belongs to the statement and holds only until its next step or reset.
sqlite3_value* JetRow::cell(int column) const
{
    return column >= 0 && column < m_columns ? sqlite3_column_value(m_statement, column) : nullptr;
}

QVariant JetRow::value(int column) const
{
    sqlite3_value* v = cell(column);
    switch (v ? sqlite3_value_type(v) : SQLITE_NULL) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return QString::fromUtf8(utf8(column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return {};
    }
}

QString JetRow::text(int column) const
{
    sqlite3_value* v = cell(column);
    switch (v ? sqlite3_value_type(v) : SQLITE_NULL) {
    case SQLITE_INTEGER:
        return QString::number(qint64(sqlite3_value_int64(v)));
    case SQLITE_TEXT:
        return QString::fromUtf8(utf8(column));
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return value(column).toString();
    }
}

// The view shows SQLite's own memory and ends when the statement moves on, so a caller that needs
// the text longer has to copy it.
QByteArrayView JetRow::utf8(int column) const
{
    sqlite3_value* v = cell(column);
    if (!v || sqlite3_value_type(v) != SQLITE_TEXT)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(text, sqlite3_value_bytes(v));
}

// Reads type and content in one go, so that a caller can test a cell without building a QString.
// Real and Blob carry only their type; text(cell, column) goes back to the row for their content.
JetCell JetRow::cellOf(int column) const
{
    sqlite3_value* v = cell(column);
    switch (v ? sqlite3_value_type(v) : SQLITE_NULL) {
    case SQLITE_INTEGER:
        return {JetCell::Type::Integer, qint64(sqlite3_value_int64(v)), {}};
    case SQLITE_FLOAT:
        return {JetCell::Type::Real, 0, {}};
    case SQLITE_TEXT:
        return {JetCell::Type::Text, 0,
                QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v))};
    case SQLITE_BLOB:
        return {JetCell::Type::Blob, 0, {}};
    default:
        return {};
    }
}

// Uses what cellOf has already read. cell must come from the same column of the current row,
// because Real, Blob and Null are read again by column.
QString JetRow::text(const JetCell& cell, int column) const
{
    switch (cell.type) {
    case JetCell::Type::Text:
        return QString::fromUtf8(cell.utf8);
    case JetCell::Type::Integer:
        return QString::number(cell.integer);
    default:
        return text(column);
    }
}

// A negative column count becomes 0, so the conversions to size_t below never meet a negative
// number.
JetRowBatch::JetRowBatch(int columns)
    : m_columns(std::max(columns, 0))
{
}

// Copies the row so that it outlives the statement's step. Integers stay in the cell itself and
// texts go to the shared byte buffer. Real and blob values are stored there in their text form, so
// the batch gives back text for them and not the original number or bytes.
void JetRowBatch::append(const JetRow& row)
{
    // The row's cells are added at once and written in place.
    const size_t first = m_cells.size();
    m_cells.resize(first + size_t(m_columns));
    const auto keepBytes = [this, first](Cell& kept, const char* begin, qsizetype size) {
        // Offsets are 32 bits: a batch past 4 GB is refused, the row left out.
        if (m_bytes.size() + size_t(size) > std::numeric_limits<quint32>::max()) {
            // Taking back the cells is enough to drop the row: bytes of its earlier columns may
            // remain in m_bytes, but no cell points to them.
            m_cells.resize(first);
            throw std::length_error("JetRowBatch: more than 4 GB of values");
        }
        kept.value.bytes = {quint32(m_bytes.size()), quint32(size)};
        m_bytes.insert(m_bytes.end(), begin, begin + size);
    };
    for (int c = 0; c < m_columns; ++c) {
        const JetCell cell = row.cellOf(c);
        // This reference holds through the loop, because m_cells got its full size beforehand and
        // only m_bytes grows meanwhile.
        Cell& kept = m_cells[first + size_t(c)];
        kept.type = cell.type;
        switch (cell.type) {
        case JetCell::Type::Integer:
            kept.value.integer = cell.integer;
            break;
        case JetCell::Type::Text:
            keepBytes(kept, cell.utf8.data(), cell.utf8.size());
            break;
        case JetCell::Type::Real:
        case JetCell::Type::Blob: {
            const QByteArray text = row.text(c).toUtf8();
            keepBytes(kept, text.constData(), text.size());
            break;
        }
        default:
            break;
        }
    }
}

// Only sets memory aside; append() can go beyond it. With 3 columns, 1000 rows of 40 bytes ask for
// 3000 cells and 40000 bytes, and negative figures count as 0.
void JetRowBatch::reserve(qsizetype rows, qsizetype bytesPerRow)
{
    m_cells.reserve(size_t(std::max<qsizetype>(rows, 0)) * size_t(m_columns));
    m_bytes.reserve(size_t(std::max<qsizetype>(rows, 0)) * size_t(std::max<qsizetype>(bytesPerRow, 0)));
}

// Both go together, since the offsets in the cells mean nothing without the bytes they point into.
void JetRowBatch::clear()
{
    m_cells.clear();
    m_bytes.clear();
}

JetCell JetRowBatch::Row::cellOf(int column) const
{
    if (column < 0 || column >= m_batch.m_columns)
        return {};
    const Cell& cell = m_batch.m_cells[size_t(m_first + column)];
    if (cell.type == JetCell::Type::Integer)
        return {cell.type, cell.value.integer, {}};
    if (cell.type != JetCell::Type::Text)
        return {cell.type, 0, {}};
    // The view points into the batch's buffer, so a later append() that makes the buffer grow, or
    // a clear(), ends it.
    return {cell.type, 0, QByteArrayView(m_batch.m_bytes.data() + cell.value.bytes.offset, cell.value.bytes.size)};
}

// cellOf hands out Real and Blob without content, but append() has kept their text, so it is
// fetched from the batch by column here. An integer is formatted only now, when somebody asks for
// its text.
QString JetRowBatch::Row::text(const JetCell& cell, int column) const
{
    switch (cell.type) {
    case JetCell::Type::Text:
        return QString::fromUtf8(cell.utf8);
    case JetCell::Type::Integer:
        return QString::number(cell.integer);
    case JetCell::Type::Real:
    case JetCell::Type::Blob: {
        if (column < 0 || column >= m_batch.m_columns)
            return {};
        const Cell& kept = m_batch.m_cells[size_t(m_first + column)];
        return QString::fromUtf8(m_batch.m_bytes.data() + kept.value.bytes.offset, qsizetype(kept.value.bytes.size));
    }
    default:
        return {};
    }
}

bool JetRow::isNull(int column) const
{
    sqlite3_value* v = cell(column);
    return !v || sqlite3_value_type(v) == SQLITE_NULL;
}

// Closes whatever db held and makes up to 3 attempts. db gets the handle only on success and stays
// closed after a failure. A missing file ends the call at once with a message box and a log line;
// other errors go through handleFailure and show no box.
bool JetOpenDB(JetDatabase& db, const QString& path, bool exclusive, bool readOnly, const QString& connect,
               const QString& tag, bool oneThread)
{
    db.close();
    for (int counter = 1;; ++counter) {
        Failure failure;
        sqlite3* handle = nullptr;
        if (!QFileInfo(path).isFile()) {
            failure = {1, kFileMissing, {}};
        } else {
            failure.line = 2;
            failure.code = injectedFault(JetCall::OpenDB, path);
            if (failure.code == SQLITE_OK) {
                // Never SQLITE_OPEN_CREATE: a missing file is reported, not made empty.
                int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)
                            | (oneThread ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX);
                QByteArray name = QFile::encodeName(path);
                if (!connect.isEmpty()) {
                    flags |= SQLITE_OPEN_URI;
                    // connect becomes the query part of a file URI, so "cache=shared" gives a name
                    // ending in ?cache=shared. Encoding the path keeps a ? or # in a file name
                    // from being taken for URI syntax.
                    name = QUrl::fromLocalFile(path).toEncoded() + '?' + connect.toUtf8();
                }
                failure.code = sqlite3_open_v2(name.constData(), &handle, flags, nullptr);
                if (failure.code == SQLITE_OK && exclusive)
                    failure.code = sqlite3_exec(handle, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
                // SQLite opens lazily: reading the schema shows a locked or broken file now.
                if (failure.code == SQLITE_OK)
                    failure.code = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                if (failure.code != SQLITE_OK)
                    failure.code = sqlite3_extended_errcode(handle);
            }
            if (failure.code != SQLITE_OK) {
                // The message is read before the close because it belongs to the handle. A failed
                // open can still leave a handle that has to be closed; after an injected fault it
                // is null, which sqlite3_close_v2 accepts.
                failure.description = describe(handle, failure.code);
                sqlite3_close_v2(handle);
                // The file can vanish between the check above and the open, as when a network
                // share drops, and is then reported as missing too.
                if ((failure.code & 0xff) == SQLITE_CANTOPEN && !QFileInfo(path).isFile())
                    failure.code = kFileMissing;
            }
        }
        if (failure.code == SQLITE_OK) {
            db.m_db = handle;
            db.m_path = path;
            return true;
        }
        if (failure.code == kFileMissing) {
            MsgBox::show(QStringLiteral("데이터베이스 '") + path + QStringLiteral("'에 접근할 수 없습니다.")
                             + QStringLiteral("파일이 없거나, 네트웍이 끊긴 상태입니다."),
                         MsgButtons::Ok, MsgIcon::None);
            MsgLog(QStringLiteral("e))JetOpenDB[") + QString::number(failure.line) + QStringLiteral("/") + tag
                   + QStringLiteral("]") + path + QStringLiteral(" 파일을 열 수 없어 Open Function 종료......"));
            return false;
        }
        if (!handleFailure(QStringLiteral("JetOpenDB"), path, failure, counter, 3))
            return false;
    }
}

bool JetOpenRST(JetDatabase& db, JetRecordset& rs, const JetQuery& query, int rsType, int, int, bool, const QString&)
{
    // For kJetTable, query.sql is a bare table name that is quoted into a full select, and
    // query.values are left out because that select has no parameters.
    const QString sql = rsType == kJetTable ? QStringLiteral("SELECT * FROM ") + quotedName(query.sql) : query.sql;
    const QVariantList values = rsType == kJetTable ? QVariantList() : query.values;
    int columns = 0;
    const bool read = readRows(
        QStringLiteral("JetOpenRST"), db, query.sql, sql, values,
        [&](sqlite3_stmt* statement) {
            // Runs at each attempt, so a retry starts from an empty recordset instead of adding to
            // half a result.
            rs.close();
            columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c)
                rs.m_fields.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
        },
        [&](sqlite3_stmt* statement) {
            // m_rows goes up even when keepRow refuses the row; the read then fails and rs.close()
            // sets it back to 0.
            const int code = rs.keepRow(statement, columns);
            ++rs.m_rows;
            return code;
        });
    if (!read)
        rs.close();
    rs.m_open = read;
    return read;
}

// Passes the rows on without keeping them: a JetRow reads straight from the statement and must not
// be stored beyond the callback. After a busy database start is called again and the rows repeat
// from the first, so start should throw away what was collected so far. start may be empty, row
// may not.
bool JetReadRows(JetDatabase& db, const JetQuery& query, const std::function<void(const QStringList& fields)>& start,
                 const std::function<void(const JetRow& row)>& row)
{
    int columns = 0;
    return readRows(
        QStringLiteral("JetReadRows"), db, query.sql, query.sql, query.values,
        [&](sqlite3_stmt* statement) {
            columns = sqlite3_column_count(statement);
            QStringList fields;
            for (int c = 0; c < columns; ++c)
                fields.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
            if (start)
                start(fields);
        },
        [&](sqlite3_stmt* statement) {
            row(JetRow(statement, columns));
            return SQLITE_OK;
        });
}

// Steps to the end even when the statement returns rows, which are dropped. recordsAffected is
// filled only after a success, so it stays 0 when the call fails.
bool JetExec(JetDatabase& db, const JetQuery& query, int, int& recordsAffected)
{
    recordsAffected = 0;
    for (int counter = 1;; ++counter) {
        const Failure failure = runStatement(
            db, JetCall::Exec, query.sql, query.sql, query.values, [](sqlite3_stmt*) {},
            [](sqlite3_stmt*) { return SQLITE_OK; });
        if (failure.code == SQLITE_OK) {
            recordsAffected = sqlite3_changes(db.handle());
            return true;
        }
        if (!handleFailure(QStringLiteral("JetExec"), query.sql, failure, counter, 4))
            return false;
    }
}

// SQLITE_STATIC means that SQLite makes no copy: the caller's bytes must stay in place and
// unchanged until the row has been stepped, retries included.
void JetBinder::utf8(int index, QByteArrayView utf8)
{
    // A null pointer would bind NULL; an empty text stays an empty text.
    sqlite3_bind_text(m_statement, index, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_STATIC);
}

void JetBinder::text(int index, const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    // bytes ends with this call, so unlike utf8() this has to let SQLite take a copy.
    sqlite3_bind_text(m_statement, index, bytes.isNull() ? "" : bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void JetBinder::integer(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void JetBinder::null(int index)
{
    sqlite3_bind_null(m_statement, index);
}

// Prepares sql once and runs it for each row that nextRow binds, until nextRow returns false. Rows
// stored before a failure are not undone here and stay counted in recordsAffected, so a caller
// that needs all or nothing has to put its own transaction around the call.
bool JetExecMany(JetDatabase& db, const QString& sql, const std::function<bool(JetBinder&)>& nextRow,
                 int& recordsAffected)
{
    recordsAffected = 0;
    sqlite3_stmt* statement = nullptr;
    for (int counter = 1;; ++counter) {
        Failure failure {1, injectedFault(JetCall::Exec, sql), {}};
        if (failure.code == SQLITE_OK && !db.isOpen())
            failure.code = SQLITE_MISUSE;
        // bindLater skips the count check, which the empty value list would fail for a statement
        // with parameters.
        if (failure.code == SQLITE_OK)
            failure.code = prepare(db.handle(), sql, {}, &statement, true);
        if (failure.code == SQLITE_OK)
            break;
        failure.description = describe(db.handle(), failure.code);
        if (!handleFailure(QStringLiteral("JetExec"), sql, failure, counter, 4))
            return false;
    }
    JetBinder binder(statement);
    bool ok = true;
    while (ok && nextRow(binder)) {
        // Each row gets its own count of attempts. sqlite3_reset keeps the bindings, so a retry
        // steps the same row again without asking nextRow for it.
        for (int counter = 1;; ++counter) {
            const int code = sqlite3_step(statement);
            if (code == SQLITE_DONE || code == SQLITE_ROW) {
                recordsAffected += sqlite3_changes(db.handle());
                sqlite3_reset(statement);
                break;
            }
            // Taken before the reset, while the connection still describes this very step.
            const Failure failure = failureOf(db.handle(), 2, sqlite3_extended_errcode(db.handle()));
            sqlite3_reset(statement);
            if (!handleFailure(QStringLiteral("JetExec"), sql, failure, counter, 4)) {
                ok = false;
                break;
            }
        }
        // A parameter that nextRow leaves out for the next row is thereby NULL, where it would
        // otherwise keep the value of the row before.
        sqlite3_clear_bindings(statement);
    }
    sqlite3_finalize(statement);
    return ok;
}

// An empty hook switches the injection off again.
void setJetFaultForTest(JetFaultHook hook)
{
    faultHook() = std::move(hook);
}

} // namespace tn
