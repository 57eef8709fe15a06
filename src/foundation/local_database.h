#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace tn {

// One statement and the values of its "?" placeholders, in order. Values are always bound,
// never pasted into the text:
//   JetOpenRST(db, rs, JetQuery(u"SELECT * FROM 웨이팅 WHERE 방문일 >= ?"_s, {from}), 2);
struct JetQuery
{
    JetQuery(const QString& statement, const QVariantList& boundValues = {})
        : sql(statement)
        , values(boundValues)
    {
    }
    JetQuery(const char* statement, const QVariantList& boundValues = {})
        : sql(QString::fromUtf8(statement))
        , values(boundValues)
    {
    }

    QString sql;
    QVariantList values;
};

// An open database file. Closed by close() or when it ends; move-only.
class JetDatabase
{
public:
    JetDatabase() = default;
    ~JetDatabase();
    JetDatabase(JetDatabase&& other) noexcept;
    JetDatabase& operator=(JetDatabase&& other) noexcept;
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    void close();
    sqlite3* handle() const { return m_db; }
    // A statement on its way stops (SQLITE_INTERRUPT) soon after *stop turns true, as one that
    // failed; nullptr lets every statement run to its end. stop must outlive the connection or
    // the next call.
    void stopWhen(const std::atomic<bool>* stop);

private:
    friend bool JetOpenDB(JetDatabase&, const QString&, bool, bool, const QString&, const QString&, bool);
    sqlite3* m_db = nullptr;
    QString m_path;
};

// The whole result of a query, read at open time so that the record count is exact. The values
// are kept as SQLite gave them (texts as UTF-8 in one buffer) and become Qt values when read,
// so a large result costs little more memory than its bytes.
class JetRecordset
{
public:
    bool isOpen() const { return m_open; }
    int RecordCount() const { return m_rows; }
    int fieldCount() const { return int(m_fields.size()); }
    const QStringList& fields() const { return m_fields; }
    // -1 when the result has no such column (names compare without regard to case).
    int fieldIndex(const QString& name) const;
    // A null QVariant outside the result or for a NULL value.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const;
    // The value joined to an empty text: "" for NULL or outside the result, a number as digits.
    QString text(int row, int column) const;
    // The UTF-8 bytes of a text value (empty for any other); valid while the recordset is open.
    QByteArrayView utf8(int row, int column) const;
    bool isNull(int row, int column) const;
    void close();

private:
    friend bool JetOpenRST(JetDatabase&, JetRecordset&, const JetQuery&, int, int, int, bool, const QString&);
    // Eight bytes a value: where its bytes start in m_bytes (numbers are kept there too, as the
    // eight bytes of a qint64 or double), their length and the SQLite column type.
    struct Cell
    {
        quint32 offset = 0;
        quint32 sizeAndType = 0;  // size << 3 | type
        int type() const { return int(sizeAndType & 7u); }
        qsizetype size() const { return qsizetype(sizeAndType >> 3); }
    };
    const Cell* cell(int row, int column) const;
    // Keeps the values of the current row; SQLITE_OK or SQLITE_NOMEM.
    int keepRow(sqlite3_stmt* statement, int columns);
    template <typename T> T number(const Cell& c) const;

    bool m_open = false;
    int m_rows = 0;
    QStringList m_fields;
    // Row after row. A QList grows by realloc, which moves a large block without copying it.
    QList<Cell> m_cells;
    QByteArray m_bytes;
};

// The index of the field name among a result's fields (names compare without regard to case), -1
// when there is none.
int JetFieldIndex(const QStringList& fields, const QString& name);

// One row of a result while JetReadRows steps it: valid only inside the call it is handed to.
// Its values read as JetRecordset's do; a column outside the result reads as NULL.
// A column's value as the database holds it, read once: its type, the number of a whole number
// and the UTF-8 bytes of a text (valid until the next row).
struct JetCell
{
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    qint64 integer = 0;
    QByteArrayView utf8;
};

class JetRow
{
public:
    // The current row of a stepped statement of columns columns.
    JetRow(sqlite3_stmt* statement, int columns)
        : m_statement(statement)
        , m_columns(columns)
    {
    }

    QVariant value(int column) const;
    QString text(int column) const;
    // The UTF-8 bytes of a text value (a null view for any other), valid until the next row.
    QByteArrayView utf8(int column) const;
    bool isNull(int column) const;
    JetCell cellOf(int column) const;
    // text(column) of the column's value read already (cellOf(column)).
    QString text(const JetCell& cell, int column) const;

private:
    sqlite3_value* cell(int column) const;

    sqlite3_stmt* m_statement;
    int m_columns;
};

// Rows of a result kept past the step that read them, for work done with them elsewhere (on
// another thread): each cell as JetRow::cellOf gives it, the bytes held by the batch.
class JetRowBatch
{
public:
    explicit JetRowBatch(int columns = 0);
    int columns() const { return m_columns; }

    // Keeps the current row of a stepped statement.
    void append(const JetRow& row);
    qsizetype size() const { return m_columns > 0 ? qsizetype(m_cells.size()) / m_columns : 0; }
    // Room for rows rows of about bytesPerRow bytes each, so that filling them moves nothing.
    void reserve(qsizetype rows, qsizetype bytesPerRow);
    // Every row dropped, the room kept: a batch used again fills without asking for memory.
    void clear();

    // A kept row, read as JetRow reads: valid while its batch lives and is not appended to.
    class Row
    {
    public:
        JetCell cellOf(int column) const;
        QString text(const JetCell& cell, int column) const;
        QString text(int column) const { return text(cellOf(column), column); }

    private:
        friend class JetRowBatch;
        Row(const JetRowBatch& batch, qsizetype first) : m_batch(batch), m_first(first) {}
        const JetRowBatch& m_batch;
        qsizetype m_first;
    };
    Row row(qsizetype index) const { return Row(*this, index * m_columns); }

private:
    // A cell's type and its whole number, or where its bytes are (a text's, a blob's, or the
    // text of a real number): sixteen bytes a value, so that a kept row is mostly its bytes.
    struct Cell
    {
        union {
            qint64 integer;
            struct
            {
                quint32 offset;
                quint32 size;
            } bytes;
        } value {0};
        JetCell::Type type = JetCell::Type::Null;
    };
    int m_columns = 0;
    std::vector<Cell> m_cells;
    // A plain vector: keeping a row copies each value's bytes in place, without the checks and
    // the terminating zero of a QByteArray's append.
    std::vector<char> m_bytes;
};

// Record-set types of the callers: a table opened by name, or a query.
inline constexpr int kJetTable = 1;
inline constexpr int kJetDynaset = 2;
// The execute option of the callers: fail on error (every statement here fails on error).
inline constexpr int kJetFailOnError = 128;

// Opens the database file path into db; true when it is open. A missing file (it is never
// created here) shows one message box and logs one line; a busy or locked file is tried 3 times
// in all with a growing random wait; any other error gives up at once with its log line.
// exclusive keeps the file locked for this connection, readOnly opens it for reading; connect,
// when not empty, is the query part of an SQLite "file:" address (such as "cache=shared").
// oneThread is for a connection used by one thread at a time: SQLite then takes no lock of its
// own around each call, which a reader of many values a row pays for with each of them.
bool JetOpenDB(JetDatabase& db, const QString& path, bool exclusive = false, bool readOnly = false,
               const QString& connect = {}, const QString& tag = {}, bool oneThread = false);

// Runs the query (or, for rsType 1, reads the table named by query.sql) into rs; true also for an
// empty result. A busy or locked database is tried 4 times in all; any other error gives up at
// once. options, lockEdits and trace have no SQLite counterpart and are accepted as callers pass
// them.
bool JetOpenRST(JetDatabase& db, JetRecordset& rs, const JetQuery& query, int rsType = kJetDynaset, int options = 0,
                int lockEdits = 0, bool trace = false, const QString& tag = {});

// Runs a query and hands its rows to row one at a time, in the result's order, keeping none: for a
// caller that turns a large result into its own form at once. start hears the field names before
// the first row of each attempt; a busy or locked database is tried as JetOpenRST tries it, and the
// rows then start over. False when the statement failed, also after some rows.
bool JetReadRows(JetDatabase& db, const JetQuery& query, const std::function<void(const QStringList& fields)>& start,
                 const std::function<void(const JetRow& row)>& row);

// Runs an action statement; recordsAffected receives the number of rows it changed. Retries as
// JetOpenRST does.
bool JetExec(JetDatabase& db, const JetQuery& query, int options, int& recordsAffected);

// Binds the values of one row of JetExecMany, by 1-based placeholder.
class JetBinder
{
public:
    explicit JetBinder(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }
    // The bytes must stay valid until the row has been run.
    void utf8(int index, QByteArrayView utf8);
    void text(int index, const QString& value);
    void integer(int index, qint64 value);
    void null(int index);

private:
    sqlite3_stmt* m_statement;
};

// Runs one prepared statement once per row: nextRow binds the values of the next row and
// returns false when there is none. Failures are handled and logged as JetExec handles them;
// recordsAffected counts the rows changed. Callers wrap it in a transaction.
bool JetExecMany(JetDatabase& db, const QString& sql, const std::function<bool(JetBinder&)>& nextRow,
                 int& recordsAffected);

// Tests make the database layer fail: before each attempt the hook is asked for a fault and
// an SQLite result code other than 0 (SQLITE_OK) is taken as the answer of SQLite itself.
enum class JetCall
{
    OpenDB,
    OpenRST,
    Exec,
};
using JetFaultHook = std::function<int(JetCall call, const QString& target)>;
void setJetFaultForTest(JetFaultHook hook);

} // namespace tn
