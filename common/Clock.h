#pragma once

#include <QDateTime>
#include <cstdint>

class CStopFlag;

// The one source of time for periodic work (relogin passes, recording
// rotation, disk watch, tours, polls). Tests install a ManualClock so that
// minutes of schedule run in milliseconds.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;       // local wall-clock time
    virtual int64_t monotonicMs() const = 0; // never goes backwards
    virtual void sleepMs(int64_t ms) = 0;

    // Sleeps until the process clock reaches dueMs (monotonicMs) or the flag
    // is raised; false when stopped. Waits without polling: a replaced clock
    // or a manual clock that moves wakes the sleeper.
    static bool sleepUntil(int64_t dueMs, const CStopFlag &stop);
    // With a replaced clock: waits until every thread whose sleep the clock
    // has reached has done its turn and sleeps again (or has ended), so that
    // a test moving a manual clock step by step lets each periodic worker see
    // each step, however busy the machine is. False when timeoutMs passed
    // first (a worker busy elsewhere).
    static bool waitForDueSleepers(int timeoutMs);

    static Clock &instance();
    // Replaces the process-wide clock; nullptr restores the system clock.
    // The caller keeps ownership and must outlive every user.
    static void install(Clock *clock);
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    int64_t monotonicMs() const override;
    void sleepMs(int64_t ms) override;
};
