#pragma once

#include <QDateTime>

#include <cstdint>

namespace tn {

// "Now" for the whole program. Tests set a fixed moment instead of waiting for a real one.
class Clock
{
public:
    static QDateTime now();
    static void setNowForTest(const QDateTime& moment);
    static void advanceForTest(qint64 ms);
    // Resets the moment and the tick offset below.
    static void resetForTest();
    // Moves GetTickCountEx on (or back) by ms without waiting; it keeps running from there and
    // wraps around in 32 bits as the real count does.
    static void moveTicksForTest(qint64 ms);
};

// Milliseconds since the computer started, the low 32 bits as a signed number.
int32_t GetTickCountEx();

// Milliseconds between two tick counts, correct across the 32-bit wrap.
uint32_t elapsedTicks(int32_t start, int32_t end);

// Waits ms milliseconds in a GuardedWait: the windows repaint and the clock goes on; a press or a
// key meanwhile is refused, and the program's timers wait for the end of the press, so that
// nothing runs inside the handler that paused.
void PauseMs(int ms);
// The same for a window that must answer its own stop button while it waits (the patch
// download): presses run during the pause, so only a window that outlives its wait may use it.
void PauseMsTakingInput(int ms);

// Always true: this is the delivered program, never a development environment.
bool IsCompiled();

} // namespace tn
