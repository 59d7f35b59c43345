// A program with threads of its own starts child processes with QProcess
// and goes on starting threads: ThreadSanitizer must keep taking it for
// the parent it is (it stops a forked child that starts threads).
#include <QCoreApplication>
#include <QProcess>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::atomic<bool> stop{false};
    std::vector<std::thread> running;
    for (int i = 0; i < 4; ++i)
        running.emplace_back([&stop] {
            while (!stop)
                std::this_thread::yield();
        });
    for (int round = 0; round < 10; ++round) {
        QProcess child;
        child.start(QStringLiteral("true"), {});
        if (!child.waitForFinished(30000))
            return 1;
        std::thread after([] {});
        after.join();
    }
    stop = true;
    for (std::thread &t : running)
        t.join();
    std::printf("threads started after 10 children\n");
    return 0;
}
