#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QtGlobal>

#include <vector>

namespace tn {

// Values by phone, for the hundreds of thousands of phones a shop's history holds, each found
// with one look into memory: a phone of 1 to 15 digits (nearly every phone) is kept as its
// number beside its value in one flat table, where a hash of texts would look up a node and then
// its text elsewhere, a wait on memory each, which is most of the time a long list takes to read.
// Any other text (the empty one too) is kept in a hash of its own.
template <typename Value>
class PhoneTable
{
public:
    // The value of phone; null when it has none.
    const Value* find(QByteArrayView phone) const
    {
        const quint64 key = keyOf(phone);
        if (key == 0) {
            const auto it = m_others.constFind(phone.toByteArray());
            return it == m_others.constEnd() ? nullptr : &it.value();
        }
        if (m_slots.empty())
            return nullptr;
        const Slot& slot = m_slots[slotOf(key)];
        return slot.key == key ? &slot.value : nullptr;
    }

    // The value of phone; a new phone gets make() first.
    template <typename Make>
    Value& findOrAdd(QByteArrayView phone, Make&& make)
    {
        const quint64 key = keyOf(phone);
        if (key == 0) {
            const QByteArray text = phone.toByteArray();
            auto it = m_others.find(text);
            if (it == m_others.end())
                it = m_others.insert(text, make());
            return it.value();
        }
        // At most three slots in four taken: the runs of taken slots stay short.
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            rehash(m_slots.empty() ? size_t(1024) : m_slots.size() * 2);
        Slot& slot = m_slots[slotOf(key)];
        if (slot.key != key) {
            slot.key = key;
            slot.value = make();
            ++m_used;
        }
        return slot.value;
    }

    // Room for count phones of digits without growing.
    void reserve(size_t count)
    {
        size_t size = 1024;
        while (size * 3 < count * 4)
            size *= 2;
        if (size > m_slots.size())
            rehash(size);
    }

private:
    struct Slot
    {
        quint64 key = 0; // 0: free
        Value value {};
    };

    // A phone of 1 to 15 digits (the longest a phone number has) as its number, below 2^50,
    // with its length in the four bits above 2^60 (leading zeros count); 0 for any other text.
    static quint64 keyOf(QByteArrayView phone)
    {
        constexpr qsizetype kLongest = 15; // a longer length would not fit its four bits
        const qsizetype size = phone.size();
        if (size < 1 || size > kLongest)
            return 0;
        quint64 number = 0;
        for (const char c : phone) {
            if (c < '0' || c > '9')
                return 0;
            number = number * 10 + quint64(c - '0');
        }
        return quint64(size) << 60 | number;
    }

    // The slot that holds key, or the free one where it goes.
    size_t slotOf(quint64 key) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (m_slots[at].key != 0 && m_slots[at].key != key)
            at = (at + 1) & mask;
        return at;
    }

    void rehash(size_t size)
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(size, Slot {});
        for (const Slot& slot : old) {
            if (slot.key != 0)
                m_slots[slotOf(slot.key)] = slot;
        }
    }

    std::vector<Slot> m_slots; // a power of two of them
    size_t m_used = 0;
    QHash<QByteArray, Value> m_others;
};

} // namespace tn
