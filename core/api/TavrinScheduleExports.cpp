// Exports of the recording schedule, the window plans, the recording
// settings, the local record index and the folders.
#include "CChronotabManager.h"
#include "CDataCenter.h"
#include "CLocalRecordSettings.h"
#include "CStorageManager.h"
#include "CStoreFailure.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <algorithm>

using namespace tavrin;

namespace {
qint64 joinHalves(int low, int high)
{
    return qint64((quint64(quint32(high)) << 32) | quint32(low));
}

// A folder is never cut: one that does not fit the caller's buffer is refused.
int copyFolder(const QString &folder, char *buffer, int size)
{
    if (!buffer || size < 1)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const QByteArray text = folder.toUtf8();
    if (text.size() >= size) {
        buffer[0] = 0;
        return TAVRIN_ERR_BAD_ARGUMENT;
    }
    TextField::copy(buffer, size_t(size), folder);
    return TAVRIN_OK;
}
} // namespace

TAVRIN_API int Tavrin_Client_AddChronotabDevice(Tavrin_ChronotabDeviceInfo record)
{
    return CChronotabManager::Instance()->addDevice(record);
}

TAVRIN_API int Tavrin_Client_GetAllChronotabDevices(Tavrin_ChronotabDeviceInfo *buffer, int maxCount)
{
    return CChronotabManager::Instance()->getAllDevices(buffer, maxCount);
}

TAVRIN_API int Tavrin_Client_AddChronotabTime(const Tavrin_ChronotabTimeInfo *plan)
{
    if (!plan)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return CChronotabManager::Instance()->addTime(*plan);
}

TAVRIN_API int Tavrin_Client_RemoveChronotabTime(int deviceId, int channel)
{
    return CChronotabManager::Instance()->removeTime(deviceId, channel);
}

TAVRIN_API int Tavrin_Client_GetChronotabTimeByIDandChannel(Tavrin_ChronotabTimeInfo *out, int deviceId, int channel)
{
    return CChronotabManager::Instance()->getTime(deviceId, channel, out) ? TAVRIN_OK : 0;
}

TAVRIN_API int Tavrin_Client_GetChronotab(int window, Tavrin_WindowPlanInfo *plan)
{
    if (!plan)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return CLocalRecordSettings::Instance()->getChronotab(window, plan);
}

TAVRIN_API int Tavrin_Client_SetChronotab(const Tavrin_WindowPlanInfo *plan)
{
    if (!plan)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return CLocalRecordSettings::Instance()->setChronotab(*plan);
}

TAVRIN_API int Tavrin_Client_StartWindowPlanRecord(int window)
{
    return CLocalRecordSettings::Instance()->startSwitchedOnPlan(window) ? TAVRIN_OK : TAVRIN_ERR_BAD_ARGUMENT;
}

TAVRIN_API int Tavrin_Client_GetRecordSettings(RecordSettingsInfo *settings)
{
    if (!settings)
        return 0;
    CLocalRecordSettings::Instance()->getRecordSettings(settings);
    return TAVRIN_OK;
}

TAVRIN_API int Tavrin_Client_SetRecordSettings(const RecordSettingsInfo *settings)
{
    if (!settings)
        return 0;
    return CLocalRecordSettings::Instance()->setRecordSettings(*settings) ? TAVRIN_OK : 0;
}

TAVRIN_API int Tavrin_Client_GetLastStoreFailure(char *file, int fileSize, char *reason, int reasonSize)
{
    if (!file || fileSize < 1 || !reason || reasonSize < 1)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const CStoreFailure::Failure failure = CStoreFailure::take();
    TextField::copy(file, size_t(fileSize), failure.file);
    TextField::copy(reason, size_t(reasonSize), failure.reason);
    return failure.file.isEmpty() && failure.reason.isEmpty() ? 0 : TAVRIN_OK;
}

TAVRIN_API int Tavrin_Client_QureyLocalRecordByChannel(long deviceId, int channel, int beginLow, int beginHigh,
                                                       int endLow, int endHigh, int type,
                                                       Tavrin_RecordInfo *records, int *count)
{
    if (!records || !count)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const QVector<Tavrin_RecordInfo> found = CStorageManager::Instance()->queryRecords(
        int(deviceId), channel, joinHalves(beginLow, beginHigh), joinHalves(endLow, endHigh), type);
    const int copied = std::clamp(int(found.size()), 0, std::max(*count, 0));
    std::copy_n(found.constBegin(), copied, records);
    *count = copied;
    return int(found.size());
}

TAVRIN_API int Tavrin_Client_QureyLocalRecordByWnd(int, int, int, int, int, int, Tavrin_RecordInfo *, int *)
{
    return 0;
}

TAVRIN_API int Tavrin_Client_GetCapturePath(char *buffer, int size)
{
    return copyFolder(CDataCenter::Instance()->captureFolder(), buffer, size);
}

TAVRIN_API int Tavrin_Client_GetDownloadPath(char *buffer, int size)
{
    return copyFolder(CDataCenter::Instance()->downloadFolder(), buffer, size);
}

TAVRIN_API int Tavrin_Client_SetCapturePath(const char *folder)
{
    if (!folder)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CLocalRecordSettings::Instance()->saveFolder(CLocalRecordSettings::CaptureFolder, QString::fromUtf8(folder));
    return TAVRIN_OK;
}

TAVRIN_API int Tavrin_Client_SetDownloadPath(const char *folder)
{
    // Longer than the host's field: refused, never cut into another folder.
    if (!folder || QString::fromUtf8(folder).size() > CDataCenter::DownloadFolderChars)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CLocalRecordSettings::Instance()->saveFolder(CLocalRecordSettings::DownloadFolder, QString::fromUtf8(folder));
    return TAVRIN_OK;
}

TAVRIN_API int Tavrin_Client_AlarmRecordPath(char *buffer, int flag)
{
    if (!buffer)
        return 0;
    if (flag) {
        // The text may fill the whole buffer without a terminator.
        const QString folder = TextField::read(buffer, TAVRIN_ALARM_RECORD_PATH_SIZE);
        if (folder.isEmpty())
            return 0;
        CLocalRecordSettings::Instance()->saveFolder(CLocalRecordSettings::AlarmRecordFolder, folder);
        return TAVRIN_OK;
    }
    TextField::copy(buffer, TAVRIN_ALARM_RECORD_PATH_SIZE, CDataCenter::Instance()->alarmRecordFolder());
    return TAVRIN_OK;
}
