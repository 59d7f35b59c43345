#include "CDecodeChannel.h"

#include "OrderedCall.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tavrin {

CDecodeChannel::CDecodeChannel(int port)
    : m_port(port)
{
}

CDecodeChannel::~CDecodeChannel()
{
    QObject::disconnect(m_fishRelay);
    if (m_playerRecordFile)
        fclose(m_playerRecordFile);
}

int CDecodeChannel::SetVendor(int vendor)
{
    m_vendor = vendor;
    return 1;
}

void CDecodeChannel::SetWindow(uintptr_t windowHandle)
{
    if (!windowHandle)
        return;
    const uintptr_t old = m_window;
    m_window = windowHandle;
    relayFisheyeTypeTo(old, windowHandle);
}

// The cell's sig_setVRFishType hears this channel's signal. Widgets are looked
// up and connected on the GUI thread, where they are made and destroyed.
void CDecodeChannel::relayFisheyeTypeTo(uintptr_t oldWindow, uintptr_t newWindow)
{
    if (oldWindow == newWindow || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QPointer<CDecodeChannel> self(this);
    queueOrderedCall(QCoreApplication::instance(), [self, newWindow] {
        if (!self)
            return;
        QObject::disconnect(self->m_fishRelay);
        QWidget *widget = QWidget::find(WId(newWindow));
        if (!widget || widget->metaObject()->indexOfSignal("sig_setVRFishType(int,int,int)") < 0)
            return;
        self->m_fishRelay = QObject::connect(self.data(), SIGNAL(sig_setVRFishType(int,int,int)), widget,
                                             SIGNAL(sig_setVRFishType(int,int,int)));
    });
}

bool CDecodeChannel::CreateFrameReader(int)
{
    m_recorder.createFrameReader();
    return true;
}

bool CDecodeChannel::ReleaseFrameReader(int)
{
    m_recorder.releaseFrameReader();
    return true;
}

bool CDecodeChannel::StartPlanRecord(const char *path)
{
    return m_recorder.start(CChannelRecorder::Plan, path);
}

bool CDecodeChannel::StopPlanRecord(bool *h265)
{
    return m_recorder.stop(CChannelRecorder::Plan, h265);
}

bool CDecodeChannel::IsPlanRecording() const
{
    return m_recorder.isRecording(CChannelRecorder::Plan);
}

bool CDecodeChannel::StartMotionRecord(const char *path)
{
    return m_recorder.start(CChannelRecorder::Motion, path);
}

bool CDecodeChannel::StopMotionRecord()
{
    return m_recorder.stop(CChannelRecorder::Motion);
}

bool CDecodeChannel::IsMotionRecording() const
{
    return m_recorder.isRecording(CChannelRecorder::Motion);
}

bool CDecodeChannel::StartAlarmRecord(const char *path)
{
    return m_recorder.start(CChannelRecorder::Alarm, path);
}

bool CDecodeChannel::StopAlarmRecord()
{
    return m_recorder.stop(CChannelRecorder::Alarm);
}

bool CDecodeChannel::IsAlarmRecording() const
{
    return m_recorder.isRecording(CChannelRecorder::Alarm);
}

QByteArray CDecodeChannel::GetPlanRecordPath() const
{
    return m_recorder.path(CChannelRecorder::Plan);
}

QByteArray CDecodeChannel::GetMotionRecordPath() const
{
    return m_recorder.path(CChannelRecorder::Motion);
}

QByteArray CDecodeChannel::GetAlarmRecordPath() const
{
    return m_recorder.path(CChannelRecorder::Alarm);
}

} // namespace tavrin
