#pragma once

#include <pthread.h>

// A reader-writer lock that a thread already reading may take for reading
// again, even while a writer waits: readers go first (glibc's
// PTHREAD_RWLOCK_PREFER_READER_NP), so a nested read never queues behind a
// writer that waits for the outer one. std::shared_mutex promises nothing
// for a nested read, and Qt's QReadWriteLock locks inside Debian's QtCore,
// which ThreadSanitizer cannot see into; this one it sees (pthread_rwlock_*).
// Use it with std::shared_lock and std::unique_lock.
class ReadPreferringLock
{
public:
    ReadPreferringLock()
    {
        pthread_rwlockattr_t attributes;
        pthread_rwlockattr_init(&attributes);
        pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_READER_NP);
        pthread_rwlock_init(&m_lock, &attributes);
        pthread_rwlockattr_destroy(&attributes);
    }
    ~ReadPreferringLock() { pthread_rwlock_destroy(&m_lock); }
    ReadPreferringLock(const ReadPreferringLock &) = delete;
    ReadPreferringLock &operator=(const ReadPreferringLock &) = delete;

    void lock() { pthread_rwlock_wrlock(&m_lock); }
    void unlock() { pthread_rwlock_unlock(&m_lock); }
    void lock_shared() { pthread_rwlock_rdlock(&m_lock); }
    void unlock_shared() { pthread_rwlock_unlock(&m_lock); }

private:
    pthread_rwlock_t m_lock;
};
