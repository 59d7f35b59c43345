#include "CMyThread.h"

CMyThread::CMyThread(QObject *parent) : QThread(parent) {}

CMyThread::~CMyThread()
{
    m_function = nullptr;
    if (isRunning()) {
        exit(0);
        // Destroying a running QThread aborts the process; an owner that forgot
        // to stop its loop first is waited for instead of crashing.
        wait();
    }
}

void CMyThread::setCallback(Function function, intptr_t userValue)
{
    m_function = function;
    m_userValue = userValue;
}

void CMyThread::run()
{
    if (Function function = m_function)
        function(m_userValue);
}
