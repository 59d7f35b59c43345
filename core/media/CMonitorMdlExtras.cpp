// Operations of the live-view module that no request reaches at present:
// a colour call by request parameters, the index entry of a running plan
// recording, the free-space check of the record folder and the stop of
// every manual recording.
#include "CMonitorMdl.h"

#include "CDataCenter.h"
#include "CDiskSpace.h"
#include "CErrorLog.h"
#include "CRealSession.h"
#include "CStorageManager.h"
#include "TextField.h"

#include <QFile>

namespace tavrin {

namespace {

// Index type of a running plan recording entered for an alarm type.
int planIndexTypeOf(int alarmType)
{
    switch (alarmType) {
    case 2: case 3: case 4: case 7: case 8: case 9: return 2;
    case 1: return 1;
    default: return 0;
    }
}

} // namespace

bool CMonitorMdl::SetColorFromParams(const ClientMessage &m)
{
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(sessionKey(m.paramInt(7), m.paramInt(1), 0));
    return session && session->SetColor(m.paramInt(2), m.paramInt(3), m.paramInt(8), m.paramInt(9));
}

int CMonitorMdl::DoNothing()
{
    return 0;
}

int CMonitorMdl::IndexRunningPlanRecord(const ClientMessage &m)
{
    const int deviceId = m.paramInt(7);
    const int channel = m.paramInt(1);
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(deviceId, &device))
        return -1;
    LocalRecordEntry entry;
    {
        QMutexLocker lock(&m_tableMutex);
        CRealSession *session = findSession(sessionKey(deviceId, channel, 0));
        if (!session || !session->recording(CLiveRecordings::Plan).active)
            return -1;
        const CLiveRecordings::Recording &plan = session->recording(CLiveRecordings::Plan);
        entry.filePath = plan.directory + QLatin1Char('/') + QFile::decodeName(plan.fileName);
    }
    entry.deviceId = deviceId;
    entry.type = planIndexTypeOf(m.paramInt(2));
    entry.channel = channel;
    entry.window = 0;
    entry.startTime = m.param(8);
    entry.stopTime = m.param(9);
    entry.address = TextField::read(device.Address, sizeof device.Address);
    entry.vendor = device.Vendor;
    if (QFile::encodeName(entry.filePath).size() > CStorageManager::MaxPathBytes)
        CErrorLog::Instance()->write(QStringLiteral("record file path longer than a record entry holds; "
                                                    "indexed for removal only: %1")
                                         .arg(entry.filePath));
    return CStorageManager::Instance()->insertRecordFile(entry) ? 0 : -1;
}

int CMonitorMdl::CheckRecordFolderSpace()
{
    const int64_t freeBytes = CDiskSpace::instance().freeBytes(CDataCenter::Instance()->recordFolder());
    if (freeBytes < 0)
        return -1;
    return freeBytes / (1024 * 1024) <= MinFreeRecordMB ? -1 : 0;
}

void CMonitorMdl::StopAllManualRecords(int state)
{
    QMutexLocker lock(&m_tableMutex);
    for (CRealSession *session : std::as_const(m_sessions)) {
        if (!session->recording(CLiveRecordings::Manual).active)
            continue;
        session->StopWindowRecord();
        postRecordClosed(session, CLiveRecordings::Manual, state, 4);
    }
}

} // namespace tavrin
