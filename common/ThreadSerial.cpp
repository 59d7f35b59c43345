#include "ThreadSerial.h"

#include <atomic>

quint64 threadSerial()
{
    static std::atomic<quint64> next{1};
    thread_local const quint64 serial = next++;
    return serial;
}
