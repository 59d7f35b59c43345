#pragma once

// PlayM4: the stand-in of Hikvision's player. Streams are the 40-byte stream
// header followed by Annex-B video; files are such a stream written as
// received. Decoding and drawing are the maker player's (Rendala), on the
// port of the same number: a port serves one player at a time. Calls answer
// 1 on success and 0 on failure (PlayM4_GetLastError tells why).
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { PLAYM4_STREAM_REALTIME = 0, PLAYM4_STREAM_FILE = 1 };
enum { PLAYM4_HEADER_SIZE = 40 };
enum PlayM4Error {
    PLAYM4_NOERROR = 0,
    PLAYM4_ERR_PORT = 1,
    PLAYM4_ERR_ORDER = 2,
    PLAYM4_ERR_PARAM = 3,
    PLAYM4_ERR_HEADER = 4,   // not a Hikvision stream header
    PLAYM4_ERR_FILE = 5,
    PLAYM4_ERR_NO_PICTURE = 6,
    PLAYM4_ERR_BUFFER = 7    // the caller's buffer is too small
};

int PlayM4_OpenStream(int port, const unsigned char *header, int headerSize, int bufferPoolSize);
int PlayM4_SetStreamOpenMode(int port, int mode);
int PlayM4_CloseStream(int port);
int PlayM4_Play(int port, uintptr_t window);
int PlayM4_Stop(int port);
int PlayM4_InputData(int port, const unsigned char *data, int size);
// The picture shown, as a BMP file image.
int PlayM4_GetBMP(int port, unsigned char *buffer, int size, int *outLength);
int PlayM4_GetLastError(int port);
int PlayM4_OpenFile(int port, const char *path);
int PlayM4_CloseFile(int port);

#ifdef __cplusplus
}
#endif
