#pragma once

// Collects what a stand-in SDK's data and progress callbacks deliver on its
// own threads, for tests that wait on it with bounded waits.
#include <QByteArray>
#include <QList>

#include <mutex>

class FrameCollector
{
public:
    void addData(const unsigned char *data, int length)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_blocks.append(QByteArray(reinterpret_cast<const char *>(data), length));
    }
    void addProgress(long long total, long long done)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_total = total;
        if (done == -1)
            m_finished = true;
        else
            m_progress.append(done);
    }
    int blockCount() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return int(m_blocks.size());
    }
    QList<QByteArray> blocks() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_blocks;
    }
    QList<long long> progress() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_progress;
    }
    bool finished() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_finished;
    }
    long long total() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_total;
    }

    static void onData(long, int, const unsigned char *data, int length, void *user)
    {
        static_cast<FrameCollector *>(user)->addData(data, length);
    }
    static void onProgress(long, long long total, long long done, void *user)
    {
        static_cast<FrameCollector *>(user)->addProgress(total, done);
    }

private:
    mutable std::mutex m_lock;
    QList<QByteArray> m_blocks;
    QList<long long> m_progress;
    long long m_total = 0;
    bool m_finished = false;
};
