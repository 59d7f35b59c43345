#include "CMyThread.h"

#include "AlternateSignalStack.h"

CMyThread::CMyThread(QObject *parent) : CThread(parent) {}

CMyThread::~CMyThread()
{
    if (isRunning()) {
        exit(0);
        // Destroying a running QThread aborts the process; an owner that forgot
        // to stop its loop first is waited for instead of crashing.
        wait();
    }
}

void CMyThread::setCallback(Function function, intptr_t userValue)
{
    QMutexLocker lock(&m_mutex);
    m_function = function;
    m_userValue = userValue;
}

void CMyThread::run()
{
    AlternateSignalStack::installForThisThread();
    Function function = nullptr;
    intptr_t userValue = 0;
    {
        QMutexLocker lock(&m_mutex);
        function = m_function;
        userValue = m_userValue;
    }
    if (function)
        function(userValue);
}
