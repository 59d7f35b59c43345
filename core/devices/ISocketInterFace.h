#pragma once

#include "PlaybackRecords.h"
#include "TavrinTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <cstdint>
#include <vector>

namespace tavrin {

// Stream or talk data from a device: handle, data kind, bytes, length, user data.
using SocketDataCallback = void (*)(long handle, int dataKind, const unsigned char *data, int length, void *user);
// Upgrade progress: login handle, upgrade handle, step, value (percent or result code), user data.
using SocketUpgradeCallback = void (*)(long login, long handle, int step, int value, void *user);

// Progress of a device playback or download: handle, bytes in total, bytes
// done (-1 once the transfer finished, -2 when the connection closed before
// the end), user data.
using SocketProgressCallback = void (*)(long handle, long long total, long long done, void *user);

// One record file found on a device.
struct RecordFileEntry
{
    int32_t channel = 0;
    int32_t fileSize = 0;               // KB
    int32_t recordType = 0;             // the library's record type (0-6, 7 and above pictures)
    char fileName[108] = {};
    int32_t begin[6] = {};              // year, month, day, hour, minute, second (device local time)
    int32_t end[6] = {};
    int32_t value1 = 0;                 // two further values of the device's entry, copied unchanged
    int32_t value2 = 0;
};

// What a record search asks of a device.
struct RecordSearchCondition
{
    uint8_t picture = 0;                // 1 to search pictures
    int32_t loginHandle = 0;
    int32_t deviceId = 0;
    int32_t channel = 0;
    int64_t begin = 0;                  // seconds since 1970
    int64_t end = 0;
    int32_t recordType = 0;             // the library's record type, 0 all
    int32_t maxCount = 512;
};

// Result of a record search: the entries found and their count; on failure
// one entry holding only the searched channel and a count of 0 (nothing
// found) or a result code below 0.
using RecordSearchCallback = void (*)(int deviceId, const RecordFileEntry *entries, int count, void *user);

class ISocketInterFace;

// What a connector reports outside any call: lost logins, device alarms and
// streams refused after ConnectChanel answered. A login handle is unique only
// within its connector, so each report names the connector it comes from.
class ISocketEventSink
{
public:
    virtual ~ISocketEventSink() = default;
    virtual void onDisconnect(ISocketInterFace *connector, long login) = 0;
    // record: first int channel, second the device's event number, third state.
    virtual void onAlarm(ISocketInterFace *connector, long login, int alarmType, const int record[3],
                         const QDateTime &when) = 0;
    // A connector that opens its streams in the background found that the
    // device refused the stream of that handle: that open failed with
    // resultCode, and the login stays.
    virtual void onStreamRefused(ISocketInterFace *connector, long login, long stream, int resultCode) = 0;
};

// One entry of a device's own log.
struct DeviceLogEntry
{
    int type = 0;       // the device's log kind
    int subType = 0;
    QDateTime time;
    int channel = -1;
    QByteArray user;
    QByteArray detail;
};

// One connector per vendor family. Every call answers 1 or more (or a
// handle) on success and a library result code of 0 or below on failure;
// the failure's code is also kept for lastError() on the calling thread.
// Calls a family cannot make answer TAVRIN_ERR_NOT_SUPPORTED.
class ISocketInterFace
{
public:
    virtual ~ISocketInterFace() = default;

    // The library's result code for one of the SDK's codes; a code missing
    // from the connector's table is written to the error log and gives 0.
    virtual int mapError(int sdkCode) const = 0;
    int lastError() const;

    virtual long ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out) { return unsupported(); }
    virtual long ConnectDeviceDirect(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out) { return unsupported(); }
    virtual bool DisconnectDevice(long login) { return false; }

    virtual long ConnectChanel(long login, int channel, int streamType, uintptr_t window, SocketDataCallback onData,
                               void *user) { return unsupported(); }
    virtual int DisconnectChanel(long stream, long login, int channel) { return unsupported(); }
    virtual int MakeKeyFrame(long login, int channel, int streamType) { return unsupported(); }

    // Direct device commands (the media engine's reads of commands 9 and 145).
    virtual int GetDevConfig(long login, int, int command, int channel, void *buffer, int size, int *outLength, int)
    { return unsupported(); }
    virtual int SetDevConfig(long login, int, int command, int channel, const void *buffer, int length, int)
    { return unsupported(); }
    // The configuration channel: records, network services and JSON settings.
    virtual int GetRecord(long login, int recordId, int channel, void *buffer, int size, int *outLength)
    { return unsupported(); }
    virtual int SaveRecord(long login, int recordId, int channel, const void *buffer, int length)
    { return unsupported(); }
    // Deletes the device's user or group that the record names (recordId
    // SW_USER_INFO or SW_USER_GROUP_INFO).
    virtual int DeleteAccount(long login, int recordId, int channel, const void *buffer, int length)
    {
        return unsupported();
    }
    virtual int GetNetService(long login, int service, int channel, void *buffer, int size, int *outLength)
    { return unsupported(); }
    virtual int SaveNetService(long login, int service, int channel, const void *buffer, int length)
    { return unsupported(); }
    virtual int GetJson(long login, const char *name, int channel, QByteArray *json) { return unsupported(); }
    virtual int SetJson(long login, const char *name, int channel, const QByteArray &json) { return unsupported(); }
    virtual int UploadFile(long login, int kind, const QString &path, const QByteArray &channels)
    { return unsupported(); }

    virtual int PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop)
    { return unsupported(); }

    // LAN search: the number found (0 or more) or a result code.
    virtual int SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6)
    { return unsupported(); }
    virtual int ModifyIPOverLan(const Tavrin_ModifyIPInfo &request) { return unsupported(); }

    virtual int Reboot(long login) { return unsupported(); }
    virtual int SyncTime(long login, const QDateTime &localTime) { return unsupported(); }
    virtual int QueryDeviceLog(long login, int type, const QDateTime &begin, const QDateTime &end,
                               std::vector<DeviceLogEntry> *out) { return unsupported(); }
    virtual int ClearDeviceLog(long login) { return unsupported(); }

    // Upgrade results reach the caller with the SDK's own upgrade codes.
    virtual long StartUpgrade(long login, const QString &firmwarePath, SocketUpgradeCallback onStep, void *user)
    { return unsupported(); }
    // The device fetches the online version that its upgrade record offered;
    // versionBlock is that version's block of the upgrade record (144 bytes).
    virtual long StartOnlineUpgrade(long login, const QByteArray &versionBlock, SocketUpgradeCallback onStep,
                                    void *user)
    { return unsupported(); }
    // Ends an upgrade that either call started (also one that has ended) and
    // waits for the SDK's threads: no step reaches onStep after it returns, so
    // its user data may go. Never from onStep itself.
    virtual int StopUpgrade(long upgrade) { return unsupported(); }

    // Channel names in slots of TAVRIN_CHANNEL_NAME_SLOT bytes (buffer of
    // TAVRIN_CHANNEL_NAMES_SIZE); *count gets the number named.
    virtual int GetChannelNames(long login, char *buffer, int *count) { return unsupported(); }
    // The device's status report in the library's status-block form.
    virtual int GetStatusReport(long login, Tavrin_DeviceStatusInfo *out) { return unsupported(); }

    virtual long StartTalk(long login, SocketDataCallback onAudio, void *user) { return unsupported(); }
    virtual int SendTalkData(long talk, const unsigned char *data, int length) { return unsupported(); }
    virtual int StopTalk(long talk) { return unsupported(); }

    // --- Record search, playback and download
    // Answers 0 at once and calls back later from a worker, or a result code.
    virtual int FindRecordFile(RecordSearchCondition condition, RecordSearchCallback callback, void *user)
    { return unsupported(); }
    // Playback handles (1 or more), 0 on failure.
    virtual long PlaybackByRecordFile(long login, int channel, const PlaybackFileEntry &entry,
                                      SocketProgressCallback onProgress, SocketDataCallback onData, void *user,
                                      uintptr_t window) { return 0; }
    virtual long PlaybackByTime(long login, int channel, int64_t begin, int64_t end,
                                SocketProgressCallback onProgress, SocketDataCallback onData, void *user, int,
                                uintptr_t window) { return 0; }
    virtual bool StopPlayback(long handle) { return false; }
    virtual bool PausePlayback(long handle, bool pause) { return false; }
    // Moves to offsetSeconds from the start (or, when that is below 0, to bytePosition).
    virtual bool SeekPlayback(long handle, int64_t offsetSeconds, int64_t bytePosition) { return false; }
    // steps 0-3, 0 normal speed.
    virtual bool FastPlayback(long handle, int channel, int steps) { return false; }
    virtual bool SlowPlayback(long handle, int channel, int steps) { return false; }
    // Download handles (1 or more), 0 on failure. The connector writes the
    // file; by time it chooses the name in folder and copies the path into
    // pathOut (256 bytes).
    virtual long DownloadByRecordFile(long login, int channel, const PlaybackFileEntry &entry,
                                      const QString &localPath, SocketProgressCallback onProgress, void *user)
    { return 0; }
    virtual long DownloadByTime(long login, int channel, int64_t begin, int64_t end, char *pathOut,
                                const QString &folder, SocketProgressCallback onProgress, int, void *user)
    { return 0; }
    virtual bool StopDownload(long handle) { return false; }

protected:
    // Keeps code for lastError() and answers it.
    static int fail(int resultCode);
    static int unsupported() { return fail(TAVRIN_ERR_NOT_SUPPORTED); }
};

// The connector of a vendor family: 0, 8, 9 and 10 the maker's protocol,
// 2 Hikvision, 3 Dahua; nullptr for a family without a connector here.
ISocketInterFace *GetSocketInterFace(int deviceType, int vendor);

// The connector of the device's family.
inline ISocketInterFace *connectorOf(const Tavrin_DeviceInfo &device)
{
    return GetSocketInterFace(device.DeviceType, device.Vendor);
}

} // namespace tavrin
