/*
 * Reaches the patch database through a driver library that is looked up at run time. The settings
 * come from the configuration; open() obtains the library's entry, turns the settings into bytes
 * and keeps the session the entry returns; execute() encodes the values, runs the statement and
 * decodes the cells. The library lookup, the time-out and the column limit are shared by all
 * connections, while the session and the last error belong to one connection.
 */
#include "shell/patch/patch_database.h"

#include "foundation/text/code_page.h"
#include "foundation/process/program_library.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "patch_db_driver/patch_db_driver.h"

#include <mutex>

namespace tn {

namespace {

int& timeoutSeconds()
{
    static int seconds = 5;
    return seconds;
}

} // namespace

PatchDbSettings PatchDbSettings::fromConfig()
{
    const QString section = QStringLiteral("PatchDB");
    PatchDbSettings s;
    s.server = gCfg.ReadValue(section, QStringLiteral("Server"), QString()).trimmed();
    const int port = gCfg.ReadValue(section, QStringLiteral("Port"), 3306);
    // Anything outside 1 to 65535 falls back to the default, so 0 or 70000 gives 3306 and the
    // later cast to unsigned never meets a negative number.
    s.port = port > 0 && port < 65536 ? port : 3306;
    const QString database = gCfg.ReadValue(section, QStringLiteral("Database"), QString()).trimmed();
    // An empty setting leaves the default database name of the struct in place.
    if (!database.isEmpty())
        s.database = database;
    s.account = gCfg.ReadValue(section, QStringLiteral("Account"), QString()).trimmed();
    s.password = readProtectedSetting(section, QStringLiteral("Password"));
    s.caFile = gCfg.ReadValue(section, QStringLiteral("CAFile"), QString()).trimmed();
    // Only a lone Y, in either case and with blanks around it ignored, accepts a plain connection;
    // a missing or different value keeps TLS required.
    s.allowPlain = gCfg.ReadValue(section, QStringLiteral("AllowPlain"), QString()).trimmed().compare(
                       QStringLiteral("Y"), Qt::CaseInsensitive)
        == 0;
    return s;
}

namespace {

// The library the patch database's entry is taken from, and the entry once it was looked for.
struct PatchDbLibrary
{
    std::mutex guard;
    // Only the pointer is kept, so a name given by a test must stay valid until the lookup has
    // used it.
    const char* name = kPatchDbLibraryName;
    // Tells "not tried yet" from "tried and not found", since opener is null in both cases.
    bool looked = false;
    OpenPatchDbEntry opener = nullptr;
};

PatchDbLibrary& patchDbLibrary()
{
    static PatchDbLibrary library;
    return library;
}

// The patch database library's entry, loaded by the first connection and kept for the run;
// null (said once in the log) when the library is missing or cannot be loaded.
OpenPatchDbEntry patchDbOpener()
{
    PatchDbLibrary& library = patchDbLibrary();
    // Held during the load as well, so two threads making their first connection together look the
    // library up once and see the same result.
    const std::lock_guard lock(library.guard);
    if (!library.looked) {
        // Set whatever the lookup gives, so a missing library is not searched for and logged again
        // on every connection.
        library.looked = true;
        library.opener = reinterpret_cast<OpenPatchDbEntry>(programLibraryEntry(
            library.name, kOpenPatchDbEntry, QStringLiteral("패치 DB 라이브러리를 열 수 없어 패치 확인을 건너뜁니다: ")));
    }
    return library.opener;
}

unsigned long& columnBufferLimit()
{
    static unsigned long limit = 0;
    return limit;
}

} // namespace

struct PatchDbConnection::Impl
{
    std::unique_ptr<PatchDbSession> session;
};

PatchDbConnection::PatchDbConnection()
    : m_impl(std::make_unique<Impl>())
{
}

// Defined here, where Impl is a complete type; the unique_ptr in the header could not destroy it
// otherwise.
PatchDbConnection::~PatchDbConnection()
{
    close();
}

bool PatchDbConnection::driverLoaded()
{
    return patchDbOpener() != nullptr;
}

// Forgets the earlier result along with the name, so the next driverLoaded() or open() performs a
// fresh lookup.
void PatchDbConnection::setLibraryForTest(const char* library)
{
    PatchDbLibrary& state = patchDbLibrary();
    const std::lock_guard lock(state.guard);
    state.name = library ? library : kPatchDbLibraryName;
    state.looked = false;
    state.opener = nullptr;
}

void PatchDbConnection::setTimeoutSecondsForTest(int seconds)
{
    timeoutSeconds() = seconds > 0 ? seconds : 5;
}

bool PatchDbConnection::open(const PatchDbSettings& settings)
{
    // An earlier session is dropped first, so after a failed open() the connection is closed and
    // never still on the old server.
    close();
    m_errorText.clear();
    m_errorNumber = 0;
    const OpenPatchDbEntry openSession = patchDbOpener();
    if (!openSession) {
        m_errorText = QStringLiteral("the patch database library is not loaded");
        return false;
    }
    PatchDbAddress address;
    address.host = settings.server.toUtf8();
    address.port = unsigned(settings.port);
    address.database = settings.database.toUtf8();
    address.account = settings.account.toUtf8();
    address.password = settings.password.toUtf8();
    address.caFile = settings.caFile.toLocal8Bit();
    address.allowPlain = settings.allowPlain;
    address.timeoutSeconds = unsigned(timeoutSeconds());
    PatchDbFailure failure;
    // The connection owns the returned session. A null one means failure, and its number and text
    // are then taken from failure.
    m_impl->session.reset(openSession(address, &failure));
    if (!m_impl->session) {
        m_errorNumber = failure.number;
        m_errorText = failure.text;
        return false;
    }
    return true;
}

bool PatchDbConnection::isOpen() const
{
    return m_impl->session != nullptr;
}

void PatchDbConnection::close()
{
    m_impl->session.reset();
}

void PatchDbConnection::setColumnBufferLimitForTest(unsigned long bytes)
{
    columnBufferLimit() = bytes;
}

// New rows are appended to what the list already holds, and on failure the list is left untouched.
// The statement itself goes over as UTF-8, which is the same as EUC-KR for plain ASCII, so Korean
// text belongs in the values and not in sql.
bool PatchDbConnection::execute(const QString& sql, const QList<QString>& values, QList<DbRow>* rows)
{
    m_errorText.clear();
    m_errorNumber = 0;
    if (!m_impl->session) {
        m_errorText = QStringLiteral("not connected");
        return false;
    }
    // The session speaks EUC-KR, so every text goes over in it and comes back in it.
    QList<QByteArray> encoded;
    encoded.reserve(values.size());
    for (const QString& value : values)
        encoded.append(toEucKr(value));
    QList<PatchDbRawRow> raw;
    PatchDbFailure failure;
    // Without a rows list a null is handed on, and no cells are decoded afterwards.
    if (!m_impl->session->execute(sql.toUtf8(), encoded, rows ? &raw : nullptr, columnBufferLimit(), &failure)) {
        m_errorNumber = failure.number;
        m_errorText = failure.text;
        return false;
    }
    if (rows) {
        for (const PatchDbRawRow& cells : raw) {
            DbRow row;
            row.reserve(cells.size());
            // An SQL NULL becomes a null QString, which isEmpty() does not tell from an empty
            // text.
            for (const std::optional<QByteArray>& cell : cells)
                row.append(cell ? fromEucKr(*cell) : QString());
            rows->append(row);
        }
    }
    return true;
}

} // namespace tn
