#pragma once

#include "SingletonHolder.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <limits>

struct WindowBinding;

// Automatic capture: while it is switched on, every tick writes one BMP of
// each live window the gateway opened, below the core library's snapshot
// folder in one folder per device channel:
// <capture folder>/<device name>_<channel + 1>/<yyyyMMddhhmmsszzz>.bmp.
class CAutoCapture : public QObject
{
    Q_OBJECT
public:
    // The interval runs as stored, whatever the settings page allows; 0 or
    // less runs at the page's smallest interval, and one whose milliseconds
    // do not fit the timer at the largest that does.
    static constexpr int MinimumSeconds = 30;
    static constexpr int MaximumSeconds = std::numeric_limits<int>::max() / 1000;

    static CAutoCapture *instance() { return SingletonHolder<CAutoCapture>::instance(); }
    static void unInstance() { SingletonHolder<CAutoCapture>::release(); }

    bool isRunning() const { return m_timerId > 0; }
    int timerId() const { return m_timerId; }
    int intervalSeconds() const { return m_intervalSeconds; }

    // The file of one window's snapshot: a device name that would leave the
    // folder is made one safe component; a window number is added only when
    // another snapshot of this tick already took the name.
    QString snapshotPath(const WindowBinding &binding, const QString &stamp, QSet<QString> &taken) const;

public slots:
    // Replaces a running timer; with on, the first tick comes one full
    // interval later.
    void onAutoCapture(bool on, int seconds);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class SingletonHolder<CAutoCapture>;
    CAutoCapture() = default;
    ~CAutoCapture() override;

    void captureAll();

    int m_timerId = -1;
    int m_intervalSeconds = 0;
};
