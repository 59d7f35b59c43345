#pragma once

#include "CThread.h"
#include <QMutex>
#include <cstdint>

// General worker thread: run() calls one function with one pointer-sized
// user value. Owners loop inside the function until their own stop flag is
// set, then wait() for the thread.
class CMyThread : public CThread
{
public:
    using Function = void (*)(intptr_t userValue);

    explicit CMyThread(QObject *parent = nullptr);
    ~CMyThread() override;

    void setCallback(Function function, intptr_t userValue);

    static void msleep(unsigned long milliseconds) { QThread::msleep(milliseconds); }

protected:
    void run() override;

private:
    // run() reads the pair on the new thread while the owner may set it.
    mutable QMutex m_mutex;
    Function m_function = nullptr;
    intptr_t m_userValue = 0;
};
