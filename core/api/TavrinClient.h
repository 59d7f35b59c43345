#pragma once

// The exported C interface of the core library. Results: 1 or a positive
// count for success, 0 or negative for failure (see TavrinTypes.h).
#include "TavrinExport.h"
#include "TavrinTypes.h"

#include <cstdint>

class QPainter;

// Per-frame draw callback: decode port, painter on the frame picture, window
// handle, width, height, frame rate, bit rate in kbit/s, user data. Runs on
// the decode thread and must not block.
typedef void (*TavrinDrawCallback)(int port, QPainter *painter, uintptr_t windowHandle, int width,
                                   int height, int frameRate, int bitRateKbps, void *userData);

// --- Set-up and tear-down ---------------------------------------------------
// Stores the host callback and user data and, on the first call only, starts
// the dispatch thread. clientKind: 0 main program, 1 scheduled-recording program.
TAVRIN_API int Tavrin_Client_Init(int spare, ClientEventCallback callback, void *userData, int clientKind);
// Stops every library thread; no callback arrives after it returns.
TAVRIN_API int Tavrin_Client_UnInit();
// Slot n serves decode ports 64n..64n+63; kind 0 stores function and user
// data, kinds 1 and 2 the function and one user-data field per kind.
TAVRIN_API int Tavrin_Client_RegisterAllCallback(int slot, int kind, TavrinDrawCallback callback, void *userData);
// Bit mask of the supported device vendors.
TAVRIN_API int Tavrin_Client_GetVendorCap();
// Bit mask of login types: bit 0 local, bit 1 cloud, bit 2 platform, bit 3 ARSP.
TAVRIN_API int Tavrin_Client_GetPlatformCap();
// Binds a native window handle to play window number window: kind 0 live (or
// pop-up/preview from 384), kind 1 playback (256-319).
TAVRIN_API int Tavrin_Client_CreatePlayWindow(int window, uintptr_t windowHandle, int kind);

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
