#include "CDecodeChannel.h"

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
    QMetaObject::invokeMethod(QCoreApplication::instance(), [self, newWindow] {
        if (!self)
            return;
        QObject::disconnect(self->m_fishRelay);
        QWidget *widget = QWidget::find(WId(newWindow));
        if (!widget || widget->metaObject()->indexOfSignal("sig_setVRFishType(int,int,int)") < 0)
            return;
        self->m_fishRelay = QObject::connect(self.data(), SIGNAL(sig_setVRFishType(int,int,int)), widget,
                                             SIGNAL(sig_setVRFishType(int,int,int)));
    }, Qt::QueuedConnection);
}

} // namespace tavrin
