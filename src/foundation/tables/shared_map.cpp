/*
 * Shares a named block of bytes between processes through QSharedMemory. CreateMap or OpenMap
 * comes first and replaces the block held before; ReadMap and WriteMap then copy from or to its
 * start under the block's lock, and CloseMap or the destructor detaches. A failure returns false
 * and, when the caller passed a RaisedError, fills it through fail. m_size holds the size asked
 * for, not the block's real one, and bounds each copy.
 */
#include "foundation/tables/shared_map.h"

#include <QSharedMemory>

#include <cstring>

namespace tn {

namespace {

const QString kSource = QStringLiteral("MMapper");

bool fail(RaisedError* error, quint32 number, const QString& description)
{
    if (error)
        *error = RaisedError {number, kSource, description};
    return false;
}

// The number is the error QSharedMemory holds at this moment, so the text has to be built before
// CloseMap destroys the object.
QString systemError(const QString& call, const QSharedMemory& memory)
{
    return call + QStringLiteral(" system error ") + QString::number(static_cast<int>(memory.error()));
}

} // namespace

MMapper::MMapper() = default;

MMapper::~MMapper()
{
    CloseMap();
}

bool MMapper::isOpen() const
{
    return m_memory && m_memory->isAttached();
}

// Leaves m_size as it was, so isOpen, not mappedSize, tells whether a block is held.
void MMapper::CloseMap()
{
    if (m_memory && m_memory->isAttached())
        m_memory->detach();
    m_memory.reset();
}

bool MMapper::checkSize(qint64 size, RaisedError* error) const
{
    return size >= 1 || fail(error, kMapSizeError, QStringLiteral("Size must be at least 1 byte"));
}

// The size is judged before the open state. Before the first map m_size is 0, so reading 4 bytes
// gives kMapSizeError, while reading 0 bytes gives the not-open error.
bool MMapper::checkCount(qint64 count, quint32 notOpenNumber, const QString& notOpenText, RaisedError* error) const
{
    if (count > m_size || count < 0)
        return fail(error, kMapSizeError, QStringLiteral("Size must not exceed mapped size"));
    if (!isOpen())
        return fail(error, notOpenNumber, notOpenText);
    return true;
}

bool MMapper::CreateMap(const QString& name, qint64 size, bool* alreadyExists, RaisedError* error)
{
    if (alreadyExists)
        *alreadyExists = false;
    if (!checkSize(size, error))
        return false;
    // Comes after the size check: a refused size leaves the block held so far open, a later
    // failure leaves none.
    CloseMap();
    m_memory = std::make_unique<QSharedMemory>(name);
    if (!m_memory->create(static_cast<qsizetype>(size))) {
        if (m_memory->error() != QSharedMemory::AlreadyExists)
            return fail(error, kMapCreateError, systemError(QStringLiteral("CreateFileMapping"), *m_memory));
        if (alreadyExists)
            *alreadyExists = true;
        // A block made smaller by another process cannot hold size bytes: copying them would
        // run past its end.
        if (!m_memory->attach() || m_memory->size() < size) {
            const QString text = systemError(QStringLiteral("MapViewOfFile"), *m_memory);
            CloseMap();
            return fail(error, kMapCreateViewError, text);
        }
    }
    m_size = size;
    return true;
}

bool MMapper::OpenMap(const QString& name, qint64 size, RaisedError* error)
{
    if (!checkSize(size, error))
        return false;
    CloseMap();
    m_memory = std::make_unique<QSharedMemory>(name);
    if (!m_memory->attach()) {
        const QString text = systemError(QStringLiteral("OpenFileMapping"), *m_memory);
        CloseMap();
        return fail(error, kMapOpenError, text);
    }
    // The attach succeeded, so the object has no error to report for a block that is too small;
    // the text names InvalidSize instead.
    if (m_memory->size() < size) {
        CloseMap();
        return fail(error, kMapOpenViewError, QStringLiteral("MapViewOfFile system error ")
                                                  + QString::number(static_cast<int>(QSharedMemory::InvalidSize)));
    }
    m_size = size;
    return true;
}

bool MMapper::ReadMap(void* address, qint64 count, RaisedError* error)
{
    if (!checkCount(count, kMapReadNotOpen, QStringLiteral("ReadMap: Map not open"), error))
        return false;
    m_memory->lock();
    std::memcpy(address, m_memory->constData(), static_cast<size_t>(count));
    m_memory->unlock();
    return true;
}

bool MMapper::WriteMap(const void* address, qint64 count, RaisedError* error)
{
    if (!checkCount(count, kMapWriteNotOpen, QStringLiteral("WriteMap: Map not open"), error))
        return false;
    m_memory->lock();
    std::memcpy(m_memory->data(), address, static_cast<size_t>(count));
    m_memory->unlock();
    return true;
}

} // namespace tn
