#pragma once

#include "SingletonHolder.h"

#include <QObject>

// Automatic capture of the open live windows every few seconds. So far it
// keeps its timer; the capture itself comes with the live-view windows.
class CAutoCapture : public QObject
{
    Q_OBJECT
public:
    static CAutoCapture *instance() { return SingletonHolder<CAutoCapture>::instance(); }
    static void unInstance() { SingletonHolder<CAutoCapture>::release(); }

    // Stops a running timer; with on, starts one of seconds x 1000 ms.
    void onAutoCapture(bool on, int seconds);
    bool isRunning() const { return m_timerId != 0; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class SingletonHolder<CAutoCapture>;
    CAutoCapture() = default;
    int m_timerId = 0;
};
