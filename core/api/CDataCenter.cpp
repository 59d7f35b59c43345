#include "CDataCenter.h"

namespace tavrin {

namespace {
QMutex g_instanceMutex;
CDataCenter *g_instance = nullptr;
}

CDataCenter *CDataCenter::Instance()
{
    QMutexLocker lock(&g_instanceMutex);
    if (!g_instance)
        g_instance = new CDataCenter;
    return g_instance;
}

void CDataCenter::UnInstance()
{
    QMutexLocker lock(&g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

int CDataCenter::clientKind() const
{
    QMutexLocker lock(&m_mutex);
    return m_clientKind;
}

void CDataCenter::setClientKind(int kind)
{
    QMutexLocker lock(&m_mutex);
    m_clientKind = kind;
}

int CDataCenter::registerDrawCallback(int slot, int kind, DrawCallback callback, void *userData)
{
    if (slot < 0 || slot >= DrawSlotCount || kind < 0 || kind > 2)
        return -1;
    QMutexLocker lock(&m_mutex);
    m_drawSlots[slot].callback = callback;
    if (kind == 0)
        m_drawSlots[slot].userData = userData;
    else
        m_drawKindUserData[kind] = userData;
    return 1;
}

CDataCenter::DrawTarget CDataCenter::drawCallbackForPort(int port) const
{
    const int slot = port / PortsPerDrawSlot;
    if (port < 0 || slot >= DrawSlotCount)
        return {};
    QMutexLocker lock(&m_mutex);
    return m_drawSlots[slot];
}

bool CDataCenter::isChannelRecording(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_channelRecording.value(key, false);
}

void CDataCenter::setChannelRecording(const QString &key, bool recording)
{
    QMutexLocker lock(&m_mutex);
    m_channelRecording.insert(key, recording);
}

#define TAVRIN_CONTEXT_VALUE(type, argType, getter, setter, member)                  \
    type CDataCenter::getter() const { QMutexLocker lock(&m_mutex); return member; } \
    void CDataCenter::setter(argType value) { QMutexLocker lock(&m_mutex); member = value; }

TAVRIN_CONTEXT_VALUE(QString, const QString &, captureFolder, setCaptureFolder, m_captureFolder)
TAVRIN_CONTEXT_VALUE(QString, const QString &, recordFolder, setRecordFolder, m_recordFolder)
TAVRIN_CONTEXT_VALUE(QString, const QString &, alarmRecordFolder, setAlarmRecordFolder, m_alarmRecordFolder)
TAVRIN_CONTEXT_VALUE(QString, const QString &, downloadFolder, setDownloadFolder, m_downloadFolder)
TAVRIN_CONTEXT_VALUE(int, int, fluencyLevel, setFluencyLevel, m_fluencyLevel)
TAVRIN_CONTEXT_VALUE(int, int, openGLFlag, setOpenGLFlag, m_openGLFlag)

#undef TAVRIN_CONTEXT_VALUE

} // namespace tavrin
