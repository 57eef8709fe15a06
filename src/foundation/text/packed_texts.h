#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tn {

// Short texts written one after another into shared blocks: each text taken out is a QString of
// its own that shares its block, as copies of one text share theirs. A long list of short texts
// costs one allocation a block instead of one a text (and the room each allocation rounds up
// to), and each new block's pages are made ready in one call (prepareFreshRoom) rather than one
// stop at a time as the texts reach them.
//
// A packed text reads, copies and compares as any QString; changing it copies it out of its block
// first, as a change to any shared text does. A block lives while one of its texts does (or the
// writer still writes into it), so texts kept long after the others keep their block.
class PackedTexts
{
public:
    // The room of a block, in UTF-16 code units; a longer text gets a block of its own size.
    static constexpr qsizetype kDefaultBlockChars = 32 * 1024;

    explicit PackedTexts(qsizetype blockChars = kDefaultBlockChars);
    // A copy would write its texts over the ones the original writes next in the same block.
    Q_DISABLE_COPY_MOVE(PackedTexts)

    // The room of the blocks made from now on (at least 64 code units).
    void setBlockChars(qsizetype chars);

    // The texts from now on are written into block (a text block's room behind its texts, such
    // as a SharedRoom's), and where it ends into blocks of their own again; a null block, or one
    // too small for the text being written, changes nothing.
    void writeInto(QString::DataPointer block);

    // The text being written grows by part (or by c, or by the decimal digits of number).
    PackedTexts& append(QStringView part);
    PackedTexts& append(char16_t c) { return append(QStringView(&c, 1)); }
    PackedTexts& appendNumber(qint64 number);
    // The text grows by the text of part's UTF-8: a part of ASCII (most fields of a service's
    // list) is widened into the block as it stands, with no text made of it first.
    PackedTexts& appendUtf8(QByteArrayView part);

    // The text written since the last take; an empty text is a null QString and takes no room.
    QString take();

private:
    // Room for chars more code units of the text being written and its terminating null.
    void makeRoom(qsizetype chars);
    // The text being written moved to the start of block, which is written into from then on.
    void moveTo(QString::DataPointer block);

    QString::DataPointer m_block;  // the block written into; its size counts the code units used
    qsizetype m_start = 0;         // where the text being written starts in it
    qsizetype m_blockChars;
};

} // namespace tn
