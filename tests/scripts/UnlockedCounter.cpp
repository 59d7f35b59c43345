// A race of our own in its plainest form: a counter written on a QThread
// without a lock and read on the main thread. The flag that tells main the
// write happened is relaxed, so nothing orders the two accesses. Every core
// module thread is a QThread, so a suppression file that hides this report
// hides the races between our own threads too.
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

int g_unlockedCounter = 0;
std::atomic<bool> g_written{false};

class CounterWriter : public QThread
{
protected:
    void run() override
    {
        g_unlockedCounter = 42;
        g_written.store(true, std::memory_order_relaxed);
    }
};

} // namespace

int main()
{
    CounterWriter writer;
    writer.start();
    while (!g_written.load(std::memory_order_relaxed))
        QThread::yieldCurrentThread();
    const int seen = g_unlockedCounter;
    writer.wait();
    std::printf("read %d\n", seen);
    return 0;
}
