/*
 * Builds texts one after another in a large UTF-16 block, so that they can share one allocation.
 * The append calls extend the pending text, which runs from m_start to the block's size; take ends
 * it and returns a QString that points into the block. Each non-empty text taken holds a
 * reference, so a block lives until this object has moved on and the last of its texts is gone.
 */
#include "foundation/text/packed_texts.h"

#include "foundation/fresh_room.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tn {

PackedTexts::PackedTexts(qsizetype blockChars)
{
    setBlockChars(blockChars);
}

void PackedTexts::setBlockChars(qsizetype chars)
{
    m_blockChars = std::max<qsizetype>(chars, 64);
}

void PackedTexts::makeRoom(qsizetype chars)
{
    // The null after each text keeps it terminated in place, as every allocated QString is.
    if (m_block.d_ptr() && m_block.freeSpaceAtEnd() >= chars + 1)
        return;
    const qsizetype written = m_block.size - m_start;
    // The pending text moves along whole: with blocks of 64, 60 characters written and 10 more to
    // come, the room is 71.
    const qsizetype room = std::max(m_blockChars, written + chars + 1);
    auto [header, data] = QTypedArrayData<char16_t>::allocate(room);
    Q_CHECK_PTR(header);
    prepareFreshRoom(data, size_t(room) * sizeof(char16_t));
    moveTo(QString::DataPointer(header, data, 0));
}

void PackedTexts::moveTo(QString::DataPointer block)
{
    // The old block stays while its texts do.
    const qsizetype written = m_block.size - m_start;
    if (written > 0)
        std::memcpy(block.data(), m_block.data() + m_start, size_t(written) * sizeof(char16_t));
    block.size = written;
    m_block = std::move(block);
    m_start = 0;
}

void PackedTexts::writeInto(QString::DataPointer block)
{
    if (block.d_ptr() && block.freeSpaceAtEnd() >= m_block.size - m_start + 1)
        moveTo(std::move(block));
}

PackedTexts& PackedTexts::append(QStringView part)
{
    if (part.isEmpty())
        return *this;
    makeRoom(part.size());
    std::memcpy(m_block.data() + m_block.size, part.utf16(), size_t(part.size()) * sizeof(char16_t));
    m_block.size += part.size();
    return *this;
}

PackedTexts& PackedTexts::appendUtf8(QByteArrayView part)
{
    const char* bytes = part.data();
    const qsizetype size = part.size();
    if (!std::all_of(bytes, bytes + size, [](char c) { return uchar(c) < 0x80; }))
        return append(QString::fromUtf8(part));
    if (size == 0)
        return *this;
    makeRoom(size);
    char16_t* out = m_block.data() + m_block.size;
    for (qsizetype i = 0; i < size; ++i)
        out[i] = uchar(bytes[i]);
    m_block.size += size;
    return *this;
}

PackedTexts& PackedTexts::appendNumber(qint64 number)
{
    char16_t digits[24];
    char16_t* end = std::end(digits);
    char16_t* at = end;
    // Counted down as negative numbers, so that the smallest qint64 has its digits too.
    qint64 rest = number < 0 ? number : -number;
    // The remainder here is zero or negative: -42 gives -2, written as 2, then -4, written as 4.
    // The loop runs once for 0.
    do {
        *--at = char16_t(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        *--at = u'-';
    return append(QStringView(at, end - at));
}

QString PackedTexts::take()
{
    const qsizetype length = m_block.size - m_start;
    if (length == 0)
        return QString();
    m_block.data()[m_block.size] = u'\0';
    // The QString made below owns this reference; without it the block could be freed while still
    // in use.
    m_block.d_ptr()->ref();
    QString::DataPointer text(m_block.d_ptr(), m_block.data() + m_start, length);
    // Counts the null too: after "abc" at 0 the next text starts at 4.
    m_block.size += 1;
    m_start = m_block.size;
    return QString(std::move(text));
}

} // namespace tn
