// Playback and download exports of the core library: record search on a
// device, playback of device and local record files, downloads and the AVI
// conversion of a raw record file.
#include "CAppThread.h"
#include "CDataCenter.h"
#include "CPlayWindowManager.h"
#include "CPlaybackHandle.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <cstring>

using namespace tavrin;

namespace {

constexpr int CodeRecordSearch = 402;

int64_t joinSeconds(int low, int high)
{
    return int64_t((uint64_t(uint32_t(high)) << 32) | uint32_t(low));
}

PlaybackFileEntry entryOf(const Tavrin_RecordInfo &record)
{
    PlaybackFileEntry entry;
    entry.deviceId = record.DeviceID;
    entry.isLocal = record.Source == 0 ? 1 : 0;
    entry.isPicture = record.RecordType >= 7 ? 1 : 0;
    entry.tempFlag = record.TempFlag;
    entry.recordType = record.RecordType;
    entry.channel = record.Channel;
    entry.window = record.Window;
    entry.beginTime = record.Begin;
    entry.endTime = record.End;
    std::memcpy(entry.fileName, record.FileName, sizeof entry.fileName);
    entry.fileName[sizeof entry.fileName - 1] = 0;
    entry.fileSize = record.FileSize;
    entry.decoderKind = record.DecoderKind;
    return entry;
}

// The whole folder in use: a fixed-size copy would cut a long one into another folder.
QByteArray downloadFolder()
{
    return CDataCenter::Instance()->downloadFolder().toUtf8();
}

int boolResult(bool value)
{
    return value ? 1 : 0;
}

} // namespace

TAVRIN_API int Tavrin_Client_QueryDeviceRecord(long deviceId, int channel, int beginLow, int beginHigh, int endLow,
                                               int endHigh, int type, int value)
{
    ClientMessage search = makeMessage(CodeRecordSearch, KindRequest);
    search.setParam(1, channel);
    search.setParam(2, type >= 7 ? 1 : 0);
    search.setParam(3, type);
    search.setParam(4, value);
    search.setParam(7, deviceId);
    search.setParam(9, joinSeconds(beginLow, beginHigh));
    search.setParam(10, joinSeconds(endLow, endHigh));
    CAppThread *app = CAppThread::instance();
    return app ? app->post(search) : TAVRIN_ERR_UNKNOWN;
}

TAVRIN_API int Tavrin_Client_PlaybackByFile(int window, Tavrin_RecordInfo *files, int count, int startLow,
                                            int startHigh, PlaybackProgressCallback callback, void *userData)
{
    if (!files || count <= 0)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CPlayWindow *playWindow = CPlayWindowManager::Instance()->getPlaybackWindow(window);
    if (!playWindow)
        return TAVRIN_ERR_NO_SUCH_WINDOW;
    PlaybackSessionInfo info;
    info.key = window;
    info.windowNo = window;
    info.windowHandle = playWindow->getWindowHandle();
    info.deviceId = files[0].DeviceID;
    info.channel = files[0].Channel;
    info.startTime = joinSeconds(startLow, startHigh);
    info.callback = callback;
    info.userData = userData;
    for (int i = 0; i < count; ++i)
        info.files.push_back(entryOf(files[i]));
    info.decoderKind = files[count - 1].DecoderKind;
    // The host acts only on a result above 0: a file that cannot be played answers 0.
    CPlaybackHandle *handle = CPlaybackHandle::Instance();
    const bool started = files[0].Source != 0 ? handle->PlaybackByFile(info) : handle->PlayLocalFiles(info, true);
    return boolResult(started);
}

TAVRIN_API int Tavrin_Client_StopPlayback(int window)
{
    CPlaybackHandle::Instance()->StopPlayback(window);
    return 1;
}

TAVRIN_API int Tavrin_Client_StopAllPlayback()
{
    CPlaybackHandle::Instance()->StopAllPlayback();
    return 1;
}

TAVRIN_API int Tavrin_Client_PasuePlayback(int window)
{
    return boolResult(CPlaybackHandle::Instance()->PausePlayback(window));
}

TAVRIN_API int Tavrin_Client_FastPlayback(int window)
{
    return boolResult(CPlaybackHandle::Instance()->FastPlayback(window));
}

TAVRIN_API int Tavrin_Client_SlowPlayback(int window)
{
    return boolResult(CPlaybackHandle::Instance()->SlowPlayback(window));
}

TAVRIN_API int Tavrin_Client_GetPlaySpeed(int window)
{
    CPlayWindow *playWindow = CPlayWindowManager::Instance()->getPlaybackWindow(window);
    if (!playWindow || playWindow->getPlayMode() == CPlayWindow::ModeIdle)
        return TAVRIN_ERR_NOTHING_PLAYING;
    return playWindow->getPlaySpeed();
}

TAVRIN_API int Tavrin_Client_SeekPlayback(int window, int thousandths)
{
    return boolResult(CPlaybackHandle::Instance()->SeekPlayback(window, thousandths));
}

TAVRIN_API int Tavrin_Client_PlaybackNextFrame(int window)
{
    return boolResult(CPlaybackHandle::Instance()->PlaybackNextFrame(window));
}

TAVRIN_API int Tavrin_Client_PlaybackPreFrame(int window)
{
    return boolResult(CPlaybackHandle::Instance()->PlaybackPreFrame(window));
}

TAVRIN_API int Tavrin_Client_GetPlayStatus(int window, int *mode)
{
    CPlayWindow *playWindow = CPlayWindowManager::Instance()->getPlaybackWindow(window);
    if (!playWindow || playWindow->getPlayState() == CPlayWindow::StateIdle)
        return TAVRIN_ERR_NOTHING_PLAYING;
    if (mode)
        *mode = playWindow->getPlayMode();
    return playWindow->getPlayState();
}

TAVRIN_API int Tavrin_Client_GetPlaybackStatus(int window, int *mode)
{
    return CPlaybackHandle::Instance()->GetPlaybackStatus(window, mode);
}

TAVRIN_API int Tavrin_Client_StartDownloadRecordFile(Tavrin_RecordInfo *record, PlaybackProgressCallback callback,
                                                     void *userData)
{
    if (!record)
        return 1;
    PlaybackSessionInfo info;
    info.deviceId = record->DeviceID;
    info.channel = record->Channel;
    info.callback = callback;
    info.userData = userData;
    info.decoderKind = record->DecoderKind;
    info.files.push_back(entryOf(*record));
    const QByteArray folder = downloadFolder();
    CPlaybackHandle::Instance()->StartDownloadRecordFile(info, folder.constData());
    return 1;
}

TAVRIN_API int Tavrin_Client_StopDownloadRecordFile(int key)
{
    CPlaybackHandle::Instance()->StopDownloadRecordFile(key);
    return 1;
}

TAVRIN_API int Tavrin_Client_DownloadByTime(Tavrin_DownloadByTimeInfo *request, PlaybackProgressCallback callback,
                                            void *userData)
{
    if (!request)
        return TAVRIN_ERR_BAD_ARGUMENT;
    DownloadByTimeInfo info;
    info.deviceId = request->DeviceID;
    info.channel = request->Channel;
    info.beginTime = request->Begin;
    info.endTime = request->End;
    info.callback = callback;
    info.userData = userData;
    const QByteArray folder = downloadFolder();
    const QByteArray name = TextField::readBytes(request->FileName, sizeof request->FileName);
    CPlaybackHandle::Instance()->DownloadByTime(info, folder.constData(), name.constData());
    return 1;
}

TAVRIN_API int Tavrin_Client_StopDownloadRecordByTime(int key)
{
    CPlaybackHandle::Instance()->StopDownloadByTime(key);
    return 1;
}

TAVRIN_API int Tavrin_Client_ChangedRecordFormatFromH264ToAVI(QString source, QString target, int flag)
{
    CPlaybackHandle::Instance()->ChangeRecordFormatToAVI(source, target, flag != 0);
    return 1;
}
