#pragma once

// Rendala: the maker's port-based stream and file player. Streams are the
// maker's private-head frames. Pictures are decoded on the port's own thread,
// scaled to the window's size and painted on the GUI thread in the widget
// found from the window handle.
#include "Tidewell.h"

#include <stdint.h>

class CDrawContext;
class QImage;

extern "C" {

enum { RENDALA_MAX_PORTS = 512 };
enum { RENDALA_STREAM_REALTIME = 0, RENDALA_STREAM_FILE = 1 };
// RENDALA_OPTION_DECODE_PICTURE 0: the decode callback is told of each
// picture (yuv null, size 0) without the picture being copied for it.
enum { RENDALA_OPTION_FISHEYE = 0, RENDALA_OPTION_OWN_DRAWING = 1, RENDALA_OPTION_DECODE_PICTURE = 2 };
enum { RENDALA_CONVERT_TO_AVI = 2 };

enum RENDALA_Error {
    RENDALA_NOERROR = 0,
    RENDALA_ERR_PORT = 1,        // port out of range
    RENDALA_ERR_ORDER = 2,       // call out of order (not opened, already open)
    RENDALA_ERR_BUFFER_FULL = 3, // the stream pool has no room for the block
    RENDALA_ERR_PARAM = 4,
    RENDALA_ERR_FILE = 5,        // a file could not be opened, read or written
    RENDALA_ERR_DECODER = 6,
    RENDALA_ERR_NO_PICTURE = 7,  // nothing decoded yet
    RENDALA_ERR_NO_DEVICE = 8,   // no audio device
};

// Per decoded picture: the I420 picture, its size, and 1 for a key picture.
typedef void (*RENDALA_DecodeCallBack)(int port, const char *yuv, int size, int width, int height,
                                       int keyFrame, void *user);
// Per drawn picture, on the decode thread: the picture about to be shown,
// with a painter on it begun only when the callback asks for one
// (CDrawContext). Must not block.
typedef void (*RENDALA_DrawCallBack)(int port, CDrawContext *context, void *user);
// Per info frame: infoType is the first payload byte, data the payload.
typedef void (*RENDALA_InfoFrameCallBack)(int port, int value, int infoType, const char *data, int length,
                                          void *user);
typedef void (*RENDALA_FileEndCallBack)(int port, void *user);
// Called once the frames of an opened file are indexed.
typedef void (*RENDALA_FileRefCallBack)(int port, void *user);
typedef void (*RENDALA_AudioCaptureCallBack)(const char *data, int length, void *user);
typedef void (*RENDALA_ConvertProgressCallBack)(int done, int total, void *user);

// The AVI writer the player records and converts with (the record formats
// belong to the host library, which registers them).
typedef struct RENDALA_RecordWriter
{
    void *(*open)(const char *path);
    int (*addFrame)(void *writer, const uint8_t *data, int length, const TW_Frame *frame);
    int (*close)(void *writer);
    // Optional, for files with a size limit: addFrame answers
    // RENDALA_RECORD_FULL for a frame that would pass it. wantsSplit: a key
    // frame of that length should already start the next file. openNext: the
    // next file after previous (its path given), named by the host for the
    // time atMs (ms since 1970); the stream's state carries over, so any
    // frame goes in next. Its path is written into nextPath.
    int (*wantsSplit)(const void *writer, int length);
    void *(*openNext)(const void *previous, const char *previousPath, int64_t atMs, char *nextPath, int size);
} RENDALA_RecordWriter;
#define RENDALA_RECORD_FULL (-2)
void RENDALA_SetRecordWriter(const RENDALA_RecordWriter *writer);

typedef struct RENDALA_Rect
{
    int left, top, right, bottom;
} RENDALA_Rect;

// Error of the last failed call on the port; port -1 for calls without a port.
int RENDALA_GetLastError(int port);

// Streams: the maker's private-head frames. A talk port (played without a
// window, sound on) takes audio frames with the same heads.
int RENDALA_OpenStream(int port, const uint8_t *header, int headerSize, int bufferPoolSize);
int RENDALA_SetStreamOpenMode(int port, int mode);
int RENDALA_CloseStream(int port);
int RENDALA_InputData(int port, const uint8_t *data, int length);
int RENDALA_InputDataEx(int port, const uint8_t *data, int length, int kind);
int RENDALA_ResetBuffer(int port, int kind); // 1 the stream pool, 3 the decoder

// Display; window 0 plays without a window (sound only), and Play with
// window 0 on a playing port keeps the window it has.
int RENDALA_Play(int port, uintptr_t window);
int RENDALA_Stop(int port);
int RENDALA_Setup(int port, int value);
int RENDALA_SetDisplayMode(int port, int mode);
int RENDALA_SetColor(int port, int region, int brightness, int contrast, int saturation, int hue);
int RENDALA_GetColor(int port, int region, int *brightness, int *contrast, int *saturation, int *hue);
int RENDALA_GetPictureSize(int port, int *width, int *height);
int RENDALA_SetDisplayRegion(int port, int region, const RENDALA_Rect *rect, uintptr_t window, int enable);
int RENDALA_SetOption(int port, int option, int value);
int RENDALA_GetOption(int port, int option);
// Live streams: levels above 1 smooth pictures to the stream's frame rate
// while fewer blocks than the level wait; 0 and 1 show each picture at once.
int RENDALA_SetFluency(int port, int level);
int RENDALA_RefreshPlay(int port);
int RENDALA_CatchPicture(int port, const char *path, int mode); // mode 0: BMP of the picture size
// A picture drawn elsewhere for the port's window (an OpenGL renderer while
// the port's own drawing is off), painted the way the port's own are.
int RENDALA_ShowPicture(int port, const QImage *picture);
// Size in device pixels of the port's window; 0 before the window is known.
int RENDALA_GetWindowSize(int port, int *width, int *height);

// Callbacks
int RENDALA_SetDecodeCallBack(int port, RENDALA_DecodeCallBack callback, void *user);
int RENDALA_SetDrawCallBack(int port, RENDALA_DrawCallBack callback, void *user);
int RENDALA_SetInfoFrameCallBack_V2(int port, RENDALA_InfoFrameCallBack callback, void *user);

// Sound
int RENDALA_PlaySound(int port);
int RENDALA_StopSound(int port);
int RENDALA_SetVolume(int port, uint16_t volume);
uint16_t RENDALA_GetVolume(int port);
// Sound off without a port: every port that plays sound stops; 1 when done.
int RENDALA_StopSoundShare(void);

// Files: raw private-head files (.h264/.h265) and the AVI files of the recorder.
// An open answers once the file is open; its frames are indexed on a thread
// of the port, and the file-ref callback tells when they are. A file in
// which no picture is found plays as an empty file: its end is told.
int RENDALA_SetFileRefCallBack(int port, RENDALA_FileRefCallBack callback, void *user);
int RENDALA_OpenFile(int port, const char *path);
// Another vendor's Annex-B video file, from byte skip on (after its own header).
int RENDALA_OpenAnnexBFile(int port, const char *path, int64_t skip);
int RENDALA_CloseFile(int port);
int RENDALA_SetFileEndCallBack(int port, RENDALA_FileEndCallBack callback, void *user);
int RENDALA_Fast(int port);
int RENDALA_Slow(int port);
int RENDALA_Pause(int port, int pause);
int RENDALA_SetPlayPos(int port, float position);
float RENDALA_GetPlayPos(int port);
int64_t RENDALA_GetPlayedTime(int port); // seconds since 1970 of the picture shown
int RENDALA_OneByOne(int port);
int RENDALA_OneByOneBack(int port);
int RENDALA_QueryInfo(int port, void *query);
int RENDALA_GetStatus(int port); // 0 closed, 1 opened, 2 playing, 3 paused, 4 stepping
int RENDALA_Check(int port);
int RENDALA_SetPlayerValue(int port, int value);

// Recording of the stream that is put in
int RENDALA_StartDataRecord(int port, const char *path, int fileType);
int RENDALA_StopDataRecord(int port);
// The file the port records into (an ".avi" of an H.265 stream becomes ".h265");
// 1 when a recording runs and its path fit into size bytes with the terminator.
int RENDALA_GetDataRecordPath(int port, char *path, int size);
// A file of the port's recording that was finished at its size limit while
// the recording went on in the next one, oldest first: 1 when one was taken
// (its path, and the time of the split in seconds since 1970).
int RENDALA_TakeRecordSplit(int port, char *path, int size, int64_t *atSeconds);

// Microphone: blocks of blockLength bytes of 16-bit PCM at rate go to the
// callback on the capture thread. With TAVRIN_FAKE_MIC naming a file of raw
// PCM, that file is played in a loop instead of a device.
int RENDALA_StartAudioCapture(RENDALA_AudioCaptureCallBack callback, int bitsPerSample, int sampleRate,
                              int blockLength, int spare, void *user);
int RENDALA_StopAudioCapture(void);

// Converts a raw private-head file into an AVI file (mode 2); progress in
// bytes of the source, the last call with done equal to total.
int RENDALA_ConvertFile(const char *source, const char *target, int mode,
                        RENDALA_ConvertProgressCallBack callback, void *user);
}
