#include "DhPlay.h"

#include "CAnnexBPorts.h"
#include "Rendala.h"

#include <QDateTime>
#include <QFile>
#include <array>
#include <cstring>
#include <mutex>

namespace {

struct Region
{
    DhPlay_Rect rect {0, 0, 0, 0};
    bool enabled = false;
};

std::mutex g_lock;
std::array<Region, RENDALA_MAX_PORTS> g_regions;

rendala::CAnnexBPorts &ports()
{
    static rendala::CAnnexBPorts instance;
    return instance;
}

bool validPort(int port)
{
    return port >= 0 && port < RENDALA_MAX_PORTS;
}

} // namespace

int DhPlay_SetStreamOpenMode(int port, int mode)
{
    return RENDALA_SetStreamOpenMode(port, mode ? RENDALA_STREAM_FILE : RENDALA_STREAM_REALTIME);
}

int DhPlay_OpenStream(int port, const unsigned char *, int, int bufferPoolSize)
{
    if (!validPort(port))
        return 0;
    static const uint8_t none[1] = {0};
    if (!RENDALA_OpenStream(port, none, 1, bufferPoolSize))
        return 0;
    ports().openStream(port);
    return 1;
}

int DhPlay_CloseStream(int port)
{
    if (!validPort(port))
        return 0;
    ports().closeStream(port);
    return RENDALA_CloseStream(port);
}

int DhPlay_Play(int port, uintptr_t window)
{
    return RENDALA_Play(port, window);
}

int DhPlay_Stop(int port)
{
    return RENDALA_Stop(port);
}

int DhPlay_InputData(int port, const unsigned char *data, int size)
{
    if (!validPort(port) || !data || size <= 0)
        return 0;
    // Recorded frames already carry the player's heads; live video is Annex-B.
    if (!rendala::CAnnexBPacker::isAnnexB(reinterpret_cast<const char *>(data), size))
        return RENDALA_InputData(port, data, size);
    QByteArray framed;
    if (!ports().pack(port, reinterpret_cast<const char *>(data), size, &framed))
        return 0;
    return !framed.isEmpty()
           && RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(framed.constData()), int(framed.size()));
}

int DhPlay_PlaySound(int port)
{
    return RENDALA_PlaySound(port);
}

int DhPlay_StopSound(int port)
{
    return RENDALA_StopSound(port);
}

int DhPlay_SetVolume(int port, int volume)
{
    return RENDALA_SetVolume(port, uint16_t(volume & 0xFFFF));
}

int DhPlay_GetVolume(int port)
{
    return RENDALA_GetVolume(port);
}

int DhPlay_SetColor(int port, int region, int brightness, int contrast, int saturation, int hue)
{
    return RENDALA_SetColor(port, region, brightness, contrast, saturation, hue);
}

int DhPlay_GetColor(int port, int region, int *brightness, int *contrast, int *saturation, int *hue)
{
    return RENDALA_GetColor(port, region, brightness, contrast, saturation, hue);
}

int DhPlay_GetPictureSize(int port, int *width, int *height)
{
    return RENDALA_GetPictureSize(port, width, height);
}

int DhPlay_SetDisplayRegion(int port, int region, const DhPlay_Rect *rect, uintptr_t window, int enable)
{
    if (!validPort(port))
        return 0;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_regions[size_t(port)].rect = rect ? *rect : DhPlay_Rect {0, 0, 0, 0};
        g_regions[size_t(port)].enabled = enable && rect;
    }
    if (!enable || !rect)
        return RENDALA_SetDisplayRegion(port, region, nullptr, window, 0);
    const RENDALA_Rect r{rect->left, rect->top, rect->right, rect->bottom};
    return RENDALA_SetDisplayRegion(port, region, &r, window, 1);
}

int DhPlay_GetDisplayRegion(int port, int, DhPlay_Rect *rect, int *enable)
{
    if (!validPort(port) || !rect || !enable)
        return 0;
    std::lock_guard<std::mutex> guard(g_lock);
    *rect = g_regions[size_t(port)].rect;
    *enable = g_regions[size_t(port)].enabled ? 1 : 0;
    return 1;
}

int DhPlay_CatchPicture(int port, const char *path)
{
    return RENDALA_CatchPicture(port, path, 0);
}

int DhPlay_SetFileEndCallBack(int port, DhPlay_FileEndCallback callback, void *user)
{
    return RENDALA_SetFileEndCallBack(port, callback, user);
}

int DhPlay_OpenFile(int port, const char *path)
{
    if (!validPort(port) || !path)
        return 0;
    const QString source = QFile::decodeName(path);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray start = file.read(8);
    file.close();
    // Downloads and the player's own recordings carry private heads; live
    // recordings are the Annex-B video as it came.
    if (!rendala::CAnnexBPacker::isAnnexB(start.constData(), int(start.size())))
        return RENDALA_OpenFile(port, path);
    return RENDALA_OpenAnnexBFile(port, path, 0);
}

int DhPlay_CloseFile(int port)
{
    return validPort(port) ? RENDALA_CloseFile(port) : 0;
}

int DhPlay_Fast(int port)
{
    return RENDALA_Fast(port);
}

int DhPlay_Slow(int port)
{
    return RENDALA_Slow(port);
}

int DhPlay_Pause(int port, int pause)
{
    return RENDALA_Pause(port, pause);
}

int DhPlay_SetPlayPos(int port, float position)
{
    return RENDALA_SetPlayPos(port, position);
}

float DhPlay_GetPlayPos(int port)
{
    return RENDALA_GetPlayPos(port);
}

int DhPlay_OneByOne(int port)
{
    return RENDALA_OneByOne(port);
}

int DhPlay_OneByOneBack(int port)
{
    return RENDALA_OneByOneBack(port);
}

int DhPlay_RefreshPlay(int port)
{
    return RENDALA_RefreshPlay(port);
}

int DhPlay_ResetBuffer(int port, int kind)
{
    return RENDALA_ResetBuffer(port, kind);
}

int DhPlay_GetStatus(int port)
{
    return RENDALA_GetStatus(port);
}

int DhPlay_Check(int port)
{
    return RENDALA_Check(port);
}

int DhPlay_QueryInfo(int port, int kind, char *buffer, int size, int *outLength)
{
    constexpr int TimeRecordLength = 6 * int(sizeof(int));
    if (kind != DHPLAY_TIME_RECORD)
        return 0;
    if (outLength)
        *outLength = TimeRecordLength;
    if (!buffer || size < TimeRecordLength)
        return 0;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(RENDALA_GetPlayedTime(port));
    if (!t.isValid())
        return 0;
    const int values[6] = {t.date().year(), t.date().month(), t.date().day(),
                           t.time().hour(), t.time().minute(), t.time().second()};
    std::memcpy(buffer, values, sizeof values);
    return 1;
}

int DhPlay_StartDataRecord(int port, const char *path, int fileType)
{
    return RENDALA_StartDataRecord(port, path, fileType);
}

int DhPlay_StopDataRecord(int port)
{
    return RENDALA_StopDataRecord(port);
}

int DhPlay_GetDataRecordPath(int port, char *path, int size)
{
    return RENDALA_GetDataRecordPath(port, path, size);
}

int DhPlay_TakeRecordSplit(int port, char *path, int size, int64_t *atSeconds)
{
    return RENDALA_TakeRecordSplit(port, path, size, atSeconds);
}
