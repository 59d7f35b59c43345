#pragma once

// The exported C interface of the core library.
#include "TavrinExport.h"
#include "TavrinTypes.h"

// Set-up and tear-down
TAVRIN_API int Tavrin_Client_Init(int spare, ClientEventCallback callback, void *userData, int clientKind);
TAVRIN_API int Tavrin_Client_UnInit();

// Private frame heads of record files
#include <cstdio>
// What the head writers read of a frame: the frame data (without head), the
// camera's time, frame rate and picture size (key frames).
struct Tavrin_FrameHeadInfo
{
    const char *data;
    int year, month, day, hour, minute, second;
    int frameRate;
    unsigned short width, height;
};
// Writes the head of kind 0 (key frame), 1 (other video) or 2 (audio) and then
// length bytes of data to file; -2 without a file, else 1.
TAVRIN_API int AddPrivateHead(const Tavrin_FrameHeadInfo *info, int kind, int length, FILE *file);
// Copies head and data into buffer; -2 without a buffer, else 1.
TAVRIN_API int AddPrivateHead1(const Tavrin_FrameHeadInfo *info, char *buffer, int kind, int length);
