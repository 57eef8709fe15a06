#pragma once

#include "foundation/local_database.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tn::test {

// Holds every query whose statement contains a text (through the database layer's fault hook)
// on the thread that runs it until release(), the way a long statement holds its thread: a
// search of the local history can be looked at while it is on its way. Released and unhooked
// when it ends.
class HeldStatement
{
public:
    explicit HeldStatement(QString part)
        : m_part(std::move(part))
    {
        setJetFaultForTest([this](JetCall call, const QString& target) {
            if (call != JetCall::OpenRST || !target.contains(m_part))
                return 0;
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_started;
            ++m_inside;
            m_wake.wait(lock, [this] { return m_released; });
            --m_inside;
            m_wake.notify_all();
            return 0;
        });
    }
    ~HeldStatement()
    {
        release();
        // A held statement's thread still reads this holder once it is woken: it goes only
        // when every one of them has left it.
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_inside == 0; });
        }
        setJetFaultForTest({});
    }
    HeldStatement(const HeldStatement&) = delete;
    HeldStatement& operator=(const HeldStatement&) = delete;

    // How many such statements have started (each held until release()).
    int started() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_started;
    }
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
    }

private:
    const QString m_part;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_started = 0;
    int m_inside = 0; // statements held now, or woken and not yet gone
    bool m_released = false;
};

} // namespace tn::test
