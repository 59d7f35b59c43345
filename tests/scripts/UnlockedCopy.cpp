// A race of our own that only a C-library call inside QtCore touches: a
// QThread fills a buffer without a lock while the main thread copies it
// into a QByteArray, whose constructor copies with memcpy. A suppression
// that leaves out every C-library call QtCore makes hides this one too.
#include <QByteArray>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

constexpr int BufferSize = 256;
char g_buffer[BufferSize];
std::atomic<bool> g_filled{false};

class BufferFiller : public QThread
{
protected:
    void run() override
    {
        for (int i = 0; i < BufferSize; ++i)
            g_buffer[i] = char('a' + i % 26);
        g_filled.store(true, std::memory_order_relaxed);
    }
};

} // namespace

int main()
{
    BufferFiller filler;
    filler.start();
    while (!g_filled.load(std::memory_order_relaxed))
        QThread::yieldCurrentThread();
    const QByteArray copy(g_buffer, BufferSize);
    filler.wait();
    std::printf("copied %lld bytes, first %c\n", static_cast<long long>(copy.size()), copy.at(0));
    return 0;
}
