// Live-view exports of the core library: open and close live video, snapshots,
// sound, colour, zoom, rendering, the talk port and tours.
#include "CDataCenter.h"
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "CMonitorHandle.h"
#include "CPlaybackHandle.h"
#include "CPlayWindowManager.h"
#include "TavrinClient.h"

using namespace tavrin;

namespace {

constexpr int FirstPlaybackWindow = CPlayWindowManager::FirstPlaybackWindow;
constexpr int TalkPortVendor = 0;

CMonitorHandle *handle()
{
    return CMonitorHandle::Instance();
}

// A live window, or a playback window for numbers from 256 to 319.
CPlayWindow *anyWindow(int window)
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    if (window >= FirstPlaybackWindow && window <= CPlayWindowManager::LastPlaybackWindow)
        return windows->getPlaybackWindow(window);
    return windows->getWindow(window);
}

QByteArray folderBytes(const char *folder)
{
    return folder ? QByteArray(folder) : QByteArray();
}

} // namespace

TAVRIN_API int Tavrin_Client_StartPreview(long deviceId, int window, int channel, int stream, int flag)
{
    handle()->OpenVideo(int(deviceId), channel, window, stream, 1, 1, 0, flag == 0);
    return 1;
}

TAVRIN_API int Tavrin_Client_StartPreviewAll(int stream)
{
    CDataCenter *context = CDataCenter::Instance();
    const int count = context->getDeviceCount();
    for (int position = 0; position < count && position < CPlayWindowManager::LiveWindowCount; ++position) {
        const Tavrin_DeviceInfo *device = context->getDeviceLoginInfo(position);
        if (device)
            handle()->OpenVideo(device->ID, 0, position, stream, 1, 1, 0, true);
    }
    return 1;
}

TAVRIN_API int Tavrin_Client_StopPreview(long deviceId, int channel)
{
    handle()->CloseVideoByCamera(int(deviceId), channel);
    return 1;
}

TAVRIN_API int Tavrin_Client_StopPreviewByWnd(int window)
{
    handle()->CloseVideoByWndNo(window, false);
    return 1;
}

TAVRIN_API int Tavrin_Client_CaptureByWnd(int window, int, const char *folder)
{
    return handle()->CaptureByWnd(window, folderBytes(folder)) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_CaptureByChannel(long deviceId, int channel, int, const char *folder, int kind)
{
    return handle()->CaptureByChannel(int(deviceId), channel, folderBytes(folder), kind);
}

// Windows from 256 belong to playback, which keeps its own sound.
// Windows from 256 up are playback windows: their sound belongs to the playback handle.
TAVRIN_API bool Tavrin_Client_OpenSound(int window)
{
    const bool playback = window >= FirstPlaybackWindow;
    CPlayWindow *target = playback ? CPlayWindowManager::Instance()->getPlaybackWindow(window)
                                   : CPlayWindowManager::Instance()->getWindow(window);
    if (!target)
        return false;
    const bool result = playback ? CPlaybackHandle::Instance()->OpenSound(window) : handle()->OpenSound(window);
    target->setSoundResult(result ? 1 : 0);
    return result;
}

TAVRIN_API bool Tavrin_Client_CloseSound(int window)
{
    const bool playback = window >= FirstPlaybackWindow;
    CPlayWindow *target = playback ? CPlayWindowManager::Instance()->getPlaybackWindow(window)
                                   : CPlayWindowManager::Instance()->getWindow(window);
    if (!target)
        return false;
    const bool result = playback ? CPlaybackHandle::Instance()->CloseSound(window) : handle()->CloseSound(window);
    target->setSoundResult(result ? 0 : 1);
    return result;
}

TAVRIN_API bool Tavrin_Client_isSounding(int window)
{
    const CPlayWindow *w = anyWindow(window);
    return w && w->getSoundResult() != 0;
}

TAVRIN_API int Tavrin_Client_SetColorInfo(int window, const Tavrin_ColorInfo *color)
{
    if (!color)
        return 0;
    handle()->SetColorInfo(window, color->Brightness, color->Contrast, color->Saturation, color->Hue);
    return 0;
}

TAVRIN_API int Tavrin_Client_GetColorInfo(int window, Tavrin_ColorInfo *color)
{
    if (color)
        handle()->GetColorInfo(window, &color->Brightness, &color->Contrast, &color->Saturation, &color->Hue);
    return 0;
}

TAVRIN_API bool Tavrin_Client_DisplayRegion(int window, int x1, int y1, int x2, int y2, int valueA, int valueB,
                                            unsigned char flag)
{
    if (window >= FirstPlaybackWindow) {
        CPlaybackHandle::Region region;
        region.window = window;
        region.left = x1;
        region.top = y1;
        region.right = x2;
        region.bottom = y2;
        region.value1 = valueA;
        region.value2 = valueB;
        region.enable = flag;
        return CPlaybackHandle::Instance()->DisplayRegion(region);
    }
    const int first[2] = {x1, y1};
    const int second[2] = {x2, y2};
    return handle()->DisplayRegion(window, first, second, valueA, valueB, flag);
}

TAVRIN_API bool Tavrin_Client_GetVideoSize(int window, int *width, int *height)
{
    if (window < FirstPlaybackWindow)
        return handle()->GetVideoSize(window, width, height);
    return CPlaybackHandle::Instance()->GetVideoSize(window, width, height);
}

TAVRIN_API int Tavrin_Client_SetPlayRenderStatus(int first, int end, int flag)
{
    return handle()->SetPlayRenderStatus(first, end, uint8_t(flag != 0));
}

TAVRIN_API int Tavrin_Client_SetFluencylevel(int level)
{
    return handle()->SetFluencyLevel(level);
}

TAVRIN_API int Tavrin_Client_IsSupportOpenGL()
{
    return handle()->IsSupportOpenGL();
}

TAVRIN_API bool Tavrin_Client_IsWindowPlaying(int window)
{
    const CPlayWindow *w = anyWindow(window);
    return w && w->getPlayState() != CPlayWindow::StateIdle;
}

TAVRIN_API int Tavrin_Client_GetWndChannelInfo(int window, long *deviceId, int *channel)
{
    if (!deviceId || !channel)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const CPlayWindow *w = anyWindow(window);
    if (!w)
        return TAVRIN_ERR_NO_SUCH_WINDOW;
    *deviceId = w->getDeviceId();
    *channel = w->getChannel();
    return w->getPlayState() != CPlayWindow::StateIdle ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_OpenTalk(int port, unsigned char flag)
{
    CDecodeChannelManager *pool = CDecodeChannelManager::Instance();
    const bool done = flag ? pool->OpenTalkPlayer(port, TalkPortVendor) : pool->CloseTalkPlayer(port, TalkPortVendor);
    return done ? 1 : 0;
}

TAVRIN_API int Tavrin_CLient_OpenAudioRecord(AudioDataCallback callback, int bitsPerSample, int sampleRate,
                                             int bytesPerDelivery, int reserved, void *user, int decoderKind)
{
    if (!callback)
        return 0;
    return CDecodeChannelManager::Instance()->StartAudioCapture(callback, bitsPerSample, sampleRate, bytesPerDelivery,
                                                                reserved, user, decoderKind)
               ? 1
               : 0;
}

TAVRIN_API int Tavrin_CLient_CloseAudioRecord(int decoderKind)
{
    return CDecodeChannelManager::Instance()->StopAudioCapture(decoderKind) ? 1 : 0;
}

TAVRIN_API int Tavrin_CLient_InputAudioData(int port, const char *data, int length)
{
    if (!data || length <= 0)
        return 0;
    return CDecodeChannelManager::Instance()->feedTalkAudio(port, reinterpret_cast<const uint8_t *>(data), length);
}

TAVRIN_API int Tavrin_Client_StartTour(int group, int firstWindow)
{
    return handle()->StartTour(firstWindow, group) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_StopTour()
{
    return handle()->StopTour() ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_IsTouring()
{
    return handle()->GetPlayMode() == CPlayWindowManager::PlayModeTouring ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_SetFishEyeMode(long deviceId, int channel, int mode)
{
    return handle()->SetFishEyeMode(int(deviceId), channel, mode);
}
