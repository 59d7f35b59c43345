#pragma once

#include "SetwrightRecords.h"

// Stand-in for the maker's configuration module: one get and one save call per
// record, plus the raw network-service records. Calls answer 1 on success and
// a HexalonError code on failure; *outLength gets the bytes read.

#ifdef __cplusplus
extern "C" {
#endif

#define SETWRIGHT_API

// Byte size of a record, 0 for an unknown id.
SETWRIGHT_API int Setwright_RecordSize(int recordId);
SETWRIGHT_API const char *Setwright_RecordName(int recordId);

// Reads a whole record; size must be at least the record's size.
SETWRIGHT_API int Setwright_GetRecord(long login, int recordId, int channel, void *buffer, int size,
                                      int *outLength, int timeoutMs);
// Saves a whole record; length must be the record's size.
SETWRIGHT_API int Setwright_SaveRecord(long login, int recordId, int channel, const void *buffer, int length,
                                       int timeoutMs);
// Deletes the user (_USER_INFO, recordId SW_USER_INFO) or the group
// (_USER_GROUP_INFO, SW_USER_GROUP_INFO) that the record names; the device
// reads only the name. length must be the record's size.
SETWRIGHT_API int Setwright_DeleteAccount(long login, int recordId, int channel, const void *buffer, int length,
                                          int timeoutMs);
SETWRIGHT_API int Setwright_GetNetService(long login, int service, int channel, void *buffer, int size,
                                          int *outLength, int timeoutMs);
SETWRIGHT_API int Setwright_SaveNetService(long login, int service, int channel, const void *buffer, int length,
                                           int timeoutMs);

// The six bit rates (kbit/s, ascending) offered for a stream format, and in
// *value the one to select: the format's own bit rate, or with a reference
// (the format before a frame-rate change) the reference's bit rate scaled to
// the new frame rate. 1, or HX_ERR_INVALID_PARAM for a format without a
// known resolution or frame rate.
SETWRIGHT_API int Setwright_GetBitRateOptions(const SDK_VIDEO_FORMAT *format, const SDK_VIDEO_FORMAT *reference,
                                              int rates[6], int *value);

#ifdef __cplusplus
}
#endif
