// The C interface of the player: every call goes to its port.
#include "Rendala.h"

#include "CRendalaMicCapture.h"
#include "CRendalaPort.h"
#include "CRendalaPorts.h"
#include "CRendalaRecorder.h"

#include <QFile>

using rendala::CRendalaPort;
using rendala::CRendalaPorts;

namespace {

template<typename F>
int onPort(int port, F &&call)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p ? (call(p) ? 1 : 0) : 0;
}

} // namespace

void RENDALA_SetRecordWriter(const RENDALA_RecordWriter *writer)
{
    rendala::CRendalaRecorder::setWriter(writer);
}

int RENDALA_GetLastError(int port)
{
    if (port < 0 || port >= RENDALA_MAX_PORTS)
        return CRendalaPorts::lastError();
    return CRendalaPorts::port(port)->lastError();
}

int RENDALA_OpenStream(int port, const uint8_t *, int, int bufferPoolSize)
{
    return onPort(port, [&](CRendalaPort *p) { return p->openStream(bufferPoolSize); });
}

int RENDALA_SetStreamOpenMode(int port, int mode)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setStreamOpenMode(mode); });
}

int RENDALA_CloseStream(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->closeStream(); });
}

int RENDALA_InputData(int port, const uint8_t *data, int length)
{
    return onPort(port, [&](CRendalaPort *p) { return p->inputData(data, length); });
}

int RENDALA_InputDataEx(int port, const uint8_t *data, int length, int)
{
    return RENDALA_InputData(port, data, length);
}

int RENDALA_ResetBuffer(int port, int kind)
{
    return onPort(port, [&](CRendalaPort *p) { return p->resetBuffer(kind); });
}

int RENDALA_Play(int port, uintptr_t window)
{
    return onPort(port, [&](CRendalaPort *p) { return p->play(window); });
}

int RENDALA_Stop(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->stop(); });
}

int RENDALA_Setup(int port, int value)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setSimpleValue(1, value); });
}

int RENDALA_SetDisplayMode(int port, int mode)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setSimpleValue(0, mode); });
}

int RENDALA_SetColor(int port, int, int brightness, int contrast, int saturation, int hue)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setColor(brightness, contrast, saturation, hue); });
}

int RENDALA_GetColor(int port, int, int *brightness, int *contrast, int *saturation, int *hue)
{
    return onPort(port, [&](CRendalaPort *p) {
        p->color(brightness, contrast, saturation, hue);
        return true;
    });
}

int RENDALA_GetPictureSize(int port, int *width, int *height)
{
    return onPort(port, [&](CRendalaPort *p) { return p->pictureSize(width, height); });
}

int RENDALA_ShowPicture(int port, const QImage *picture)
{
    return onPort(port, [&](CRendalaPort *p) { return picture && p->showPicture(*picture); });
}

int RENDALA_GetWindowSize(int port, int *width, int *height)
{
    return onPort(port, [&](CRendalaPort *p) { return p->windowSize(width, height); });
}

int RENDALA_SetDisplayRegion(int port, int, const RENDALA_Rect *rect, uintptr_t, int enable)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setDisplayRegion(rect, enable != 0); });
}

int RENDALA_SetOption(int port, int option, int value)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setOption(option, value); });
}

int RENDALA_GetOption(int port, int option)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p ? p->option(option) : 0;
}

int RENDALA_SetFluency(int port, int level)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setFluency(level); });
}

int RENDALA_RefreshPlay(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->refresh(); });
}

int RENDALA_CatchPicture(int port, const char *path, int mode)
{
    return onPort(port, [&](CRendalaPort *p) { return p->catchPicture(path, mode); });
}

int RENDALA_SetDecodeCallBack(int port, RENDALA_DecodeCallBack callback, void *user)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setDecodeCallback(callback, user); });
}

int RENDALA_SetDrawCallBack(int port, RENDALA_DrawCallBack callback, void *user)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setDrawCallback(callback, user); });
}

int RENDALA_SetInfoFrameCallBack_V2(int port, RENDALA_InfoFrameCallBack callback, void *user)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setInfoCallback(callback, user); });
}

int RENDALA_PlaySound(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->soundOn(); });
}

int RENDALA_StopSound(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->soundOff(); });
}

int RENDALA_SetVolume(int port, uint16_t volume)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setVolume(volume); });
}

uint16_t RENDALA_GetVolume(int port)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p ? p->volume() : 0;
}

int RENDALA_StopSoundShare(void)
{
    CRendalaPorts::forEachMade([](CRendalaPort *p) { p->soundOff(); });
    return 1;
}

int RENDALA_SetFileRefCallBack(int port, RENDALA_FileRefCallBack callback, void *user)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setFileRefCallback(callback, user); });
}

int RENDALA_OpenFile(int port, const char *path)
{
    return onPort(port, [&](CRendalaPort *p) { return p->openFile(path); });
}

int RENDALA_OpenAnnexBFile(int port, const char *path, int64_t skip)
{
    return skip >= 0 && onPort(port, [&](CRendalaPort *p) { return p->openFile(path, skip); });
}

int RENDALA_CloseFile(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->closeFile(); });
}

int RENDALA_SetFileEndCallBack(int port, RENDALA_FileEndCallBack callback, void *user)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setFileEndCallback(callback, user); });
}

int RENDALA_Fast(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->fast(); });
}

int RENDALA_Slow(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->slow(); });
}

int RENDALA_Pause(int port, int pause)
{
    return onPort(port, [&](CRendalaPort *p) { return p->pause(pause != 0); });
}

int RENDALA_SetPlayPos(int port, float position)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setPlayPosition(position); });
}

float RENDALA_GetPlayPos(int port)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p ? p->playPosition() : 0.0f;
}

int64_t RENDALA_GetPlayedTime(int port)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p ? p->playedTime() : 0;
}

int RENDALA_OneByOne(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->stepForward(); });
}

int RENDALA_OneByOneBack(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->stepBack(); });
}

int RENDALA_QueryInfo(int port, void *)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p ? p->status() : 0;
}

int RENDALA_GetStatus(int port)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p ? p->status() : 0;
}

int RENDALA_Check(int port)
{
    CRendalaPort *p = CRendalaPorts::port(port);
    return p && p->status() != 0 ? 1 : 0;
}

int RENDALA_SetPlayerValue(int port, int value)
{
    return onPort(port, [&](CRendalaPort *p) { return p->setSimpleValue(2, value); });
}

int RENDALA_StartDataRecord(int port, const char *path, int)
{
    return onPort(port, [&](CRendalaPort *p) { return p->startRecord(path); });
}

int RENDALA_StopDataRecord(int port)
{
    return onPort(port, [&](CRendalaPort *p) { return p->stopRecord(); });
}

int RENDALA_GetDataRecordPath(int port, char *path, int size)
{
    return onPort(port, [&](CRendalaPort *p) { return p->recordPath(path, size); });
}

int RENDALA_TakeRecordSplit(int port, char *path, int size, int64_t *atSeconds)
{
    return onPort(port, [&](CRendalaPort *p) { return p->takeRecordSplit(path, size, atSeconds); });
}

int RENDALA_StartAudioCapture(RENDALA_AudioCaptureCallBack callback, int bitsPerSample, int sampleRate,
                              int blockLength, int, void *user)
{
    if (!CRendalaPorts::micCapture()->start(callback, bitsPerSample, sampleRate, blockLength, user)) {
        CRendalaPorts::setLastError(callback ? RENDALA_ERR_NO_DEVICE : RENDALA_ERR_PARAM);
        return 0;
    }
    return 1;
}

int RENDALA_StopAudioCapture(void)
{
    CRendalaPorts::micCapture()->stop();
    return 1;
}

int RENDALA_ConvertFile(const char *source, const char *target, int mode, RENDALA_ConvertProgressCallBack callback,
                        void *user)
{
    if (!source || !target || mode != RENDALA_CONVERT_TO_AVI) {
        CRendalaPorts::setLastError(RENDALA_ERR_PARAM);
        return 0;
    }
    if (!rendala::CRendalaRecorder::convert(QFile::decodeName(source), QFile::decodeName(target), callback, user)) {
        CRendalaPorts::setLastError(RENDALA_ERR_FILE);
        return 0;
    }
    return 1;
}
