#pragma once

#include "Clock.h"

#include <QMutex>

// A clock for tests: time stands still until advanced; sleeping advances it
// (and yields briefly so that other threads get to run).
class ManualClock : public Clock
{
public:
    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2026, 1, 5), QTime(8, 0)));

    QDateTime now() const override;
    int64_t monotonicMs() const override;
    void sleepMs(int64_t ms) override;

    void advanceMs(int64_t ms);
    void setNow(const QDateTime &when);

private:
    mutable QMutex m_mutex;
    QDateTime m_start;
    int64_t m_elapsedMs = 0;
};
