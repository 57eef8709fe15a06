#pragma once

#include "foundation/raised_error.h"

#include <QString>

#include <memory>

class QSharedMemory;

namespace tn {

// Error numbers of MMapper.
inline constexpr quint32 kMapSizeError = 5;
inline constexpr quint32 kMapCreateError = 0x80049300;
inline constexpr quint32 kMapCreateViewError = 0x80049302;
inline constexpr quint32 kMapOpenError = 0x80049304;
inline constexpr quint32 kMapOpenViewError = 0x80049306;
inline constexpr quint32 kMapReadNotOpen = 0x80049308;
inline constexpr quint32 kMapWriteNotOpen = 0x8004930A;

// A named block of shared memory that processes on this computer create or open by name and
// copy bytes into and out of. The block lives as long as one process keeps it open.
class MMapper
{
public:
    MMapper();
    ~MMapper();
    MMapper(const MMapper&) = delete;
    MMapper& operator=(const MMapper&) = delete;

    void CloseMap();
    // Creates the block, or attaches to it when another process made it (*alreadyExists true).
    bool CreateMap(const QString& name, qint64 size, bool* alreadyExists = nullptr, RaisedError* error = nullptr);
    // Opens a block another process created.
    bool OpenMap(const QString& name, qint64 size, RaisedError* error = nullptr);
    // Copy count bytes from the start of the block into address, or from address into it.
    bool ReadMap(void* address, qint64 count, RaisedError* error = nullptr);
    bool WriteMap(const void* address, qint64 count, RaisedError* error = nullptr);

    bool isOpen() const;
    qint64 mappedSize() const { return m_size; }

private:
    bool checkSize(qint64 size, RaisedError* error) const;
    bool checkCount(qint64 count, quint32 notOpenNumber, const QString& notOpenText, RaisedError* error) const;

    std::unique_ptr<QSharedMemory> m_memory;
    qint64 m_size = 0;
};

} // namespace tn
