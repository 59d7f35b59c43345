#pragma once

// DhPlay: the stand-in of Dahua's player. Streams are Annex-B video or the
// devices' recorded frames; files are such streams as written. Decoding,
// drawing, sound and recording are the maker player's (Rendala), on the
// port of the same number: a port serves one player at a time. Calls answer
// 1 on success and 0 on failure.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { DHPLAY_STREAM_REALTIME = 0, DHPLAY_STREAM_FILE = 1 };
enum { DHPLAY_TIME_RECORD = 1 }; // DhPlay_QueryInfo kind: six ints, year to second
enum { DHPLAY_RECORD_AVI = 2 };

typedef struct DhPlay_Rect
{
    int left, top, right, bottom;
} DhPlay_Rect;

typedef void (*DhPlay_FileEndCallback)(int port, void *user);

int DhPlay_SetStreamOpenMode(int port, int mode);
int DhPlay_OpenStream(int port, const unsigned char *header, int headerSize, int bufferPoolSize);
int DhPlay_CloseStream(int port);
int DhPlay_Play(int port, uintptr_t window);
int DhPlay_Stop(int port);
int DhPlay_InputData(int port, const unsigned char *data, int size);

int DhPlay_PlaySound(int port);
int DhPlay_StopSound(int port);
int DhPlay_SetVolume(int port, int volume);
int DhPlay_GetVolume(int port);
int DhPlay_SetColor(int port, int region, int brightness, int contrast, int saturation, int hue);
int DhPlay_GetColor(int port, int region, int *brightness, int *contrast, int *saturation, int *hue);
int DhPlay_GetPictureSize(int port, int *width, int *height);
// rect in picture pixels; enable 0 shows the whole picture again.
int DhPlay_SetDisplayRegion(int port, int region, const DhPlay_Rect *rect, uintptr_t window, int enable);
// The region last set: its rectangle and whether it is enabled.
int DhPlay_GetDisplayRegion(int port, int region, DhPlay_Rect *rect, int *enable);
int DhPlay_CatchPicture(int port, const char *path);

int DhPlay_SetFileEndCallBack(int port, DhPlay_FileEndCallback callback, void *user);
int DhPlay_OpenFile(int port, const char *path);
int DhPlay_CloseFile(int port);
int DhPlay_Fast(int port);
int DhPlay_Slow(int port);
int DhPlay_Pause(int port, int pause);
int DhPlay_SetPlayPos(int port, float position);
float DhPlay_GetPlayPos(int port);
int DhPlay_OneByOne(int port);
int DhPlay_OneByOneBack(int port);
int DhPlay_RefreshPlay(int port);
int DhPlay_ResetBuffer(int port, int kind);
int DhPlay_GetStatus(int port);
int DhPlay_Check(int port);
// kind DHPLAY_TIME_RECORD: the played time as six ints (24 bytes).
int DhPlay_QueryInfo(int port, int kind, char *buffer, int size, int *outLength);

int DhPlay_StartDataRecord(int port, const char *path, int fileType);
int DhPlay_StopDataRecord(int port);
// The file the port records into: an ".avi" of an H.265 stream becomes
// ".h265". 1 when a recording runs and its path fit into size bytes.
int DhPlay_GetDataRecordPath(int port, char *path, int size);
// A file of the recording finished at its size limit while the recording
// went on in the next one, oldest first: 1 when one was taken (its path and
// the time of the split in seconds since 1970).
int DhPlay_TakeRecordSplit(int port, char *path, int size, int64_t *atSeconds);

#ifdef __cplusplus
}
#endif
