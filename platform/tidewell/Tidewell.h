#pragma once

// Tidewell: the maker's frame reader. Blocks of a private-head stream go in
// (cut anywhere); whole frames come out, each with its head.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TidewellReader TidewellReader;

enum { TW_FRAME_VIDEO = 1, TW_FRAME_AUDIO = 2, TW_FRAME_OTHER = 3 };
enum { TW_SUBTYPE_KEY = 0, TW_SUBTYPE_OTHER = 1 };
enum { TW_CODEC_UNKNOWN = -1, TW_CODEC_H264 = 2, TW_CODEC_H265 = 5 };

typedef struct TW_Frame
{
    const uint8_t *data; // the frame with its private head; valid until the next call on the reader
    int length;          // bytes at data, head included
    int valid;           // 0 when stream bytes were lost just before this frame
    int type;            // TW_FRAME_*
    int subtype;         // TW_SUBTYPE_KEY for a video key frame
    int codec;           // video: TW_CODEC_*
    int audioBits;       // audio: bits per decoded sample
    int audioRate;       // audio: samples per second
    int frameRate;       // from the last key frame
    int width, height;   // from the last key frame
    int year, month, day, hour, minute, second; // key frames: the camera's time
} TW_Frame;

// A reader with a buffer of bufferSize bytes; none for a size of 0 or less.
TidewellReader *Tidewell_Create(int bufferSize);
void Tidewell_Destroy(TidewellReader *reader);
// Appends a block. 0 when it did not fit: the buffered bytes and the block are
// dropped and the next frame comes out marked invalid.
int Tidewell_Input(TidewellReader *reader, const uint8_t *data, int length);
// 1 and the next whole frame, or 0 when none is complete yet.
int Tidewell_GetFrame(TidewellReader *reader, TW_Frame *frame);
void Tidewell_Reset(TidewellReader *reader);

#ifdef __cplusplus
}
#endif
