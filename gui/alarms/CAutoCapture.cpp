#include "CAutoCapture.h"

#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "SafeFileName.h"
#include "TextField.h"

#include <QDateTime>
#include <QFile>
#include <QTimerEvent>
#include <algorithm>

CAutoCapture::~CAutoCapture()
{
    if (m_timerId != -1)
        killTimer(m_timerId);
}

void CAutoCapture::onAutoCapture(bool on, int seconds)
{
    if (m_timerId != -1)
        killTimer(m_timerId);
    m_timerId = -1;
    m_intervalSeconds = 0;
    if (!on)
        return;
    // Zero would capture on every pass of the event loop, a negative
    // interval would start no timer at all; any other stored value is taken
    // as it is, as far as the timer's milliseconds reach.
    m_intervalSeconds = seconds <= 0 ? MinimumSeconds : std::min(seconds, MaximumSeconds);
    m_timerId = startTimer(m_intervalSeconds * 1000);
    if (m_timerId == 0)
        m_timerId = -1;
}

void CAutoCapture::timerEvent(QTimerEvent *event)
{
    if (m_timerId == -1 || event->timerId() != m_timerId)
        return;
    captureAll();
}

void CAutoCapture::captureAll()
{
    // A copy: a capture answer may change the bindings while we walk them.
    const QList<WindowBinding> bindings = CGlobalData::Instance()->getWindowBindings();
    QSet<QString> taken;
    for (const WindowBinding &binding : bindings) {
        if (binding.deviceId <= 0)
            continue; // an empty entry
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
        const QString path = snapshotPath(binding, stamp, taken);
        // The library writes the file on its own threads; its failure comes
        // back as the "Capture Failed!" notice.
        CGlobalLogic::Instance()->captureByWnd(binding.window, 0, path.toLocal8Bit().constData());
    }
}

QString CAutoCapture::snapshotPath(const WindowBinding &binding, const QString &stamp, QSet<QString> &taken) const
{
    Tavrin_DeviceInfo device;
    QString name;
    if (CGlobalLogic::Instance()->getDeviceInfo(binding.deviceId, &device) > 0)
        name = fieldText(device.Name);
    // An unknown device keeps an empty name ("_<channel>"); any other name
    // becomes one folder name, so "../x" or "a/b" cannot leave the folder.
    if (!name.isEmpty())
        name = SafeFileName::make(name);
    const QString folder =
        QStringLiteral("%1/%2_%3").arg(CGlobalLogic::Instance()->getCapturePath(), name).arg(binding.channel + 1);
    QString path = QStringLiteral("%1/%2.bmp").arg(folder, stamp);
    if (taken.contains(path) || QFile::exists(path))
        path = QStringLiteral("%1/%2_%3.bmp").arg(folder, stamp).arg(binding.window);
    taken.insert(path);
    return path;
}
