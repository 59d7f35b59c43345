#pragma once

// The exported C interface of the core library. Results: 1 or a positive
// count for success, 0 or negative for failure (see TavrinTypes.h).
#include "TavrinExport.h"
#include "TavrinTypes.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <ctime>

class CDrawContext;

// Per-frame draw callback: decode port, the frame picture's device context
// (a painter on it begun when the callback first asks, CDrawContext.h),
// window handle, width, height, frame rate, bit rate in kbit/s, user data.
// Runs on the decode thread and must not block.
typedef void (*TavrinDrawCallback)(int port, CDrawContext *context, uintptr_t windowHandle, int width,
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

// --- Recording schedule (Chronotab) ------------------------------------------
// Stores the plan-device slot record.ID (1-36) with every column; the
// password is kept enciphered. 1, or 0 when the store fails.
TAVRIN_API int Tavrin_Client_AddChronotabDevice(Tavrin_ChronotabDeviceInfo record);
// Copies the used slots in slot order into buffer: at most 36 records, or
// at most maxCount when it is positive. Answers the number copied.
TAVRIN_API int Tavrin_Client_GetAllChronotabDevices(Tavrin_ChronotabDeviceInfo *buffer, int maxCount);
// Stores the seven day rows of the plan's device channel; 1 (-1 without plan).
TAVRIN_API int Tavrin_Client_AddChronotabTime(const Tavrin_ChronotabTimeInfo *plan);
// Deletes the week plan of the device channel; 1.
TAVRIN_API int Tavrin_Client_RemoveChronotabTime(int deviceId, int channel);
// 1 with the stored days copied into out; 0 (out untouched) when none is stored.
TAVRIN_API int Tavrin_Client_GetChronotabTimeByIDandChannel(Tavrin_ChronotabTimeInfo *out, int deviceId, int channel);

// --- Local recording: window plans, settings, record index ------------------
// -1 no plan held for the window (or no out), -2 the held plan is empty, 1 copied.
TAVRIN_API int Tavrin_Client_GetChronotab(int window, Tavrin_WindowPlanInfo *plan);
// Holds and stores the window's plan (plan->Wnd); 1, 0 when the store refused it, -1 without plan.
TAVRIN_API int Tavrin_Client_SetChronotab(const Tavrin_WindowPlanInfo *plan);
// The window's plan was just switched on by the operator: starts its recording
// now when the plan allows it. Answers through the host: class 3 subtype 3
// when the recording started, class 3 subtype 5 (value1 device, value2
// channel, value3 window, value6 the reason) when it cannot start; that also
// switches the plan off. 1, or -1 when the window holds no switched-on plan.
TAVRIN_API int Tavrin_Client_StartWindowPlanRecord(int window);
// 0 without settings, else 1 with the user's recording settings copied.
TAVRIN_API int Tavrin_Client_GetRecordSettings(RecordSettingsInfo *settings);
// Holds and saves the recording settings; 1, 0 without settings or when config.ini cannot be written.
TAVRIN_API int Tavrin_Client_SetRecordSettings(const RecordSettingsInfo *settings);
// Why the last store of the calling thread failed (a plan or the recording
// settings): the file and the reason, cut to the buffers. 1 with a failure
// (then forgotten), 0 when none was noted, a negative code without buffers.
TAVRIN_API int Tavrin_Client_GetLastStoreFailure(char *file, int fileSize, char *reason, int reasonSize);
// Local record files of a device channel that overlap [begin, end] (64-bit
// seconds given as low and high halves); type 0 all, else the record type.
// Copies at most *count entries and sets *count; answers the number found,
// -1 without records or count.
TAVRIN_API int Tavrin_Client_QureyLocalRecordByChannel(long deviceId, int channel, int beginLow, int beginHigh,
                                                       int endLow, int endHigh, int type,
                                                       Tavrin_RecordInfo *records, int *count);
// Not offered; answers 0.
TAVRIN_API int Tavrin_Client_QureyLocalRecordByWnd(int window, int beginLow, int beginHigh, int endLow, int endHigh,
                                                   int type, Tavrin_RecordInfo *records, int *count);

// --- Folders -----------------------------------------------------------------
// Copy the folder into buffer (at most size bytes, always terminated); -1
// without buffer or with size below 1, else 1.
TAVRIN_API int Tavrin_Client_GetCapturePath(char *buffer, int size);
TAVRIN_API int Tavrin_Client_GetDownloadPath(char *buffer, int size);
// Set and save the folder; -1 without text, else 1.
TAVRIN_API int Tavrin_Client_SetCapturePath(const char *folder);
TAVRIN_API int Tavrin_Client_SetDownloadPath(const char *folder);
// flag set: sets the alarm-record folder from buffer (0 when empty); flag
// clear: copies the folder into buffer, which holds TAVRIN_ALARM_RECORD_PATH_SIZE
// bytes. 0 without buffer, else 1.
TAVRIN_API int Tavrin_Client_AlarmRecordPath(char *buffer, int flag);

// --- Tours ---------------------------------------------------------------------
// Adds the group under a new ID (from 1), written into group->ID; answers
// the ID, 0 when the store refuses (names are unique), -1 without group.
TAVRIN_API int Tavrin_Client_AppendTourGroup(Tavrin_TourGroupInfo *group);
TAVRIN_API int Tavrin_Client_EditTourGroup(int id, Tavrin_TourGroupInfo *group);     // 1 or 0
// Removes the group with all its projects and their bindings; 1 or 0.
TAVRIN_API int Tavrin_Client_RemoveTourGroup(int id);
// -1 without out, -2 no (further) group, 1 copied.
TAVRIN_API int Tavrin_Client_GetFirstTourGroup(Tavrin_TourGroupInfo *out);
TAVRIN_API int Tavrin_Client_GetNextTourGroup(Tavrin_TourGroupInfo *out);
// -1 without out, 0 not found, 1 copied.
TAVRIN_API int Tavrin_Client_GetTourGroup(int id, Tavrin_TourGroupInfo *out);
TAVRIN_API int Tavrin_Client_GetTourGroupCount();
// Adds the project; its TourIndex becomes the highest held plus 1 and is
// written into project->TourIndex. Answers it, 0 on failure, -1 without project.
TAVRIN_API int Tavrin_Client_AppendTourProject(Tavrin_ProjectInfo *project);
TAVRIN_API int Tavrin_Client_EditTourProject(int tourIndex, Tavrin_ProjectInfo *project);   // 1 or 0
TAVRIN_API int Tavrin_Client_RemoveTourProject(int tourIndex);                               // 1 or 0
TAVRIN_API int Tavrin_Client_GetFirstTourProject(Tavrin_ProjectInfo *out);   // -1, -2, 1
TAVRIN_API int Tavrin_Client_GetNextTourProject(Tavrin_ProjectInfo *out);    // -1, -2, 1
TAVRIN_API int Tavrin_Client_GetTourProject(int tourIndex, Tavrin_ProjectInfo *out);   // -1, 0, 1
TAVRIN_API int Tavrin_Client_GetTourProjectsCount();
TAVRIN_API int Tavrin_Client_GetTourProjectsCountByGroupID(int groupId);

// --- Saved views -----------------------------------------------------------------
// Saves the live windows firstWindow .. firstWindow + windowCount - 1 (at
// most 64 of them) under name: -1 bad arguments (or first + count of 500 or
// more), -33 the name exists, -23 none of the windows shows video, else the new ID.
TAVRIN_API int Tavrin_Client_CreateViewProject(const char *name, int firstWindow, int windowCount);
TAVRIN_API int Tavrin_Client_GetFirstViewProject(Tavrin_ViewProjectInfo *out);   // -1, -2, 1
TAVRIN_API int Tavrin_Client_GetNextViewProject(Tavrin_ViewProjectInfo *out);    // -1, -2, 1
TAVRIN_API int Tavrin_Client_GetViewProject(int id, Tavrin_ViewProjectInfo *out); // -1, 0, 1
TAVRIN_API int Tavrin_Client_RemoveViewProject(int id);                           // 1 or 0

// --- Alarm settings ------------------------------------------------------------------
// -2 without out, 0 when no user's settings are open, else 1 with the
// channel's 11 settings (the library's defaults for a channel never saved).
TAVRIN_API int Tavrin_Client_GetDeviceAlarmSettingConfig(long deviceId, int channel, Tavrin_ChannelAlarmSettings *out);
// Stores the channel's settings; 1, or 0 on failure.
TAVRIN_API int Tavrin_Client_SetDeviceAlarmSettingConfig(long deviceId, int channel, Tavrin_ChannelAlarmSettings *in);
// Copies the settings of the channel shown in the window; -1 when the window
// does not exist (or without out), else 1.
TAVRIN_API int Tavrin_Client_SetAlarmSettings(int window, Tavrin_ChannelAlarmSettings *out);
// Not offered; answer 0.
TAVRIN_API int Tavrin_Client_GetAlarmArmConfig(int a, int b, int c, int d);
TAVRIN_API int Tavrin_Client_SetAlarmArmConfig(int a, int b, int c, int d);
// Not offered (the host keeps the operation log); answers 0.
TAVRIN_API int Tavrin_Client_WriteLocalLogInfo(Tavrin_LogInfo record);
// --- Local users and login ---------------------------------------------------
// loginType 0: local account (-8 no such user, -7 wrong password); on success
// the user's data are loaded on a loader thread, announced as class 3
// subtype 21. loginType 1: cloud account (-1 without server). 2: -25.
TAVRIN_API int Tavrin_Client_UserLogin(const char *user, const char *password, int loginType, const char *server);
TAVRIN_API bool Tavrin_Client_CheckUserExist(const char *name);
// New user ID (Type 1); -1 missing or unusable text (the name names a
// folder), -38 exists, -15 not logged in as an administrator.
TAVRIN_API int Tavrin_Client_AddUser(const char *name, const char *password, int rights);
// 1; -1 missing or unusable text, -8 no old name, -38 new name taken, -2 not
// unique in the store, -15 not logged in as an administrator. ID and Type stay.
TAVRIN_API int Tavrin_Client_EditUser(const char *oldName, const char *newName, const char *password, int rights);
// 1; -1 no name, -8 no such user, -15 not an administrator or an
// administrator account, 0 store failure.
TAVRIN_API int Tavrin_Client_RemoveUser(const char *name);
// Users in ascending ID order: 1, or 0 at the end or without buffer.
TAVRIN_API int Tavrin_Client_GetFirstUser(Tavrin_UserInfo *out);
TAVRIN_API int Tavrin_Client_GetNextUser(Tavrin_UserInfo *out);
// 1; -1 without buffer or before a login.
TAVRIN_API int Tavrin_Client_GetLoginedUser(Tavrin_UserInfo *out);
// Bit of the logged-in user's rights mask: 1 or 0.
TAVRIN_API int Tavrin_Client_GetUserPower(int bit);
// Not implemented: -25.
TAVRIN_API int Tavrin_Client_AddDeviceToUser(const char *name, int value);
TAVRIN_API int Tavrin_Client_RemoveDeviceFromUser(const char *name, int value);

// --- Devices and groups ------------------------------------------------------
// Adds a device reached by address or host name. New device ID; -100 at
// 1000 devices, -12 name, -13 address and port, -6 no such group, -1 no
// address or no user logged in. A null user is "admin", a null name the
// address; chanCount and devType are kept for vendor 1 only. A lanFlag other
// than 0 takes serial number and MAC from the LAN-search entry at that
// address (and port) in the IPv4 table, or the IPv6 table for an address
// with a colon. Whether the device answers is checked without delaying the
// add, which never fails for it.
TAVRIN_API long Tavrin_Client_AddDeviceByIP(const char *address, int port, const char *user, const char *password,
                                            int vendor, const char *name, int group, int chanCount, int devType,
                                            int lanFlag);
// cloudId is "serial_rest": -1 without an underscore; otherwise as above.
TAVRIN_API long Tavrin_Client_AddDeviceByID(const char *cloudId, const char *user, const char *password, int vendor,
                                            const char *name, int group);
TAVRIN_API long Tavrin_Client_AddDeviceByUUID(const char *serial, const char *user, const char *password, int vendor,
                                              const char *name, int group);
// Changes name, address, port, user, password, login type, cloud serial,
// group and vendor. 1; -1 null record, 0 no such device, -12, -13, -6.
TAVRIN_API int Tavrin_Client_EditDevice(long deviceId, Tavrin_DeviceInfo *record);
// Logs a logged-in device out first (bounded wait). 1; -2 no such device.
TAVRIN_API int Tavrin_Client_RemoveDevice(long deviceId);
// 1; -1 null record, -2 no such device (record untouched).
TAVRIN_API int Tavrin_Client_GetDeviceInfo(long deviceId, Tavrin_DeviceInfo *out);
// Library-held iteration over the device list: 1, or 0 at the end.
TAVRIN_API int Tavrin_Client_GetFirstDevice(Tavrin_DeviceInfo *out, int ignored);
TAVRIN_API int Tavrin_Client_GetNextDevice(Tavrin_DeviceInfo *out, int ignored);
// Devices of a group in list order, at most *count; sets *count and returns
// it; -1 without array or with *count below 1.
TAVRIN_API int Tavrin_Client_GetLocalDeviceList(int group, Tavrin_DeviceInfo *records, int *count);
// ID text: cloud serial and MAC joined by '_'. 1 found, 0 not.
TAVRIN_API int Tavrin_Client_GetDeviceByID(const char *idText, Tavrin_DeviceInfo *out);
TAVRIN_API int Tavrin_Client_GetDeviceByIP(const char *address, Tavrin_DeviceInfo *out);
TAVRIN_API int Tavrin_Client_GetDeviceByCloudID(const char *serial, Tavrin_DeviceInfo *out);
// New group ID; -1 without name, -14 exists. The name is cut to 64 bytes.
TAVRIN_API int Tavrin_Client_AddGroup(const char *name);
// 1 removed, else 0; the group's devices stay in the list. Group 0 stays.
TAVRIN_API int Tavrin_Client_RemoveGroup(int group);
TAVRIN_API int Tavrin_Client_GetGroupInfo(int group, Tavrin_DeviceGroupInfo *out);
TAVRIN_API int Tavrin_Client_GetGroupInfoByName(const char *name, Tavrin_DeviceGroupInfo *out);
// Up to *count groups (group 0 first); sets *count and returns it; -1
// without array or with *count below 1.
TAVRIN_API int Tavrin_Client_GetGroupList(Tavrin_DeviceGroupInfo *records, int *count);
// The text backup of the device and group tables: 1, or a failure code.
// Import replaces both tables, all or nothing.
TAVRIN_API int Tavrin_Client_ExportDevicesDB(QString path);
TAVRIN_API int Tavrin_Client_ImportDevicesDB(QString path);

// --- Device access: login, LAN search ----------------------------------------
// Posts a login (flag non-zero) or a logout of the device; returns 1. The
// outcome arrives as class 1 notifications (3 login result, 4 offline).
TAVRIN_API int Tavrin_Client_DeviceLoginOrLogout(long deviceId, int flag);
// Blocks for the search; copies up to *count entries (without includeAdded
// only devices not in the device list), sets *count and keeps every result
// in the library's LAN table. mode 0 IPv4, other values IPv6. Returns 0.
TAVRIN_API int Tavrin_Client_SearchDevice(Tavrin_LanDeviceInfo *entries, int *count, unsigned char includeAdded,
                                          int timeoutMs, int mode);
// The LAN-table entry under key (serial_MAC, serial_serial or MAC_MAC): 1, or 0.
TAVRIN_API int Tavrin_Client_GetLanDeviceInfo(QString key, Tavrin_LanDeviceInfo *out);
// Changes the address of a LAN-table entry over the LAN: 0 or below when the
// entry is missing, else the change's result; the entry follows on success.
TAVRIN_API int Tavrin_Client_ModifyIPWithoutLogin(QString key, const char *address, int port, const char *mask,
                                                  const char *gateway, const char *user, const char *password);

// --- Cloud service ------------------------------------------------------------
// Blocking update test: buffer of 1184 bytes (version 32 in and out, download
// address 128, notes 1024). -1 without buffer or when the server can't be
// asked; else the server's update flag (positive: a newer version exists).
TAVRIN_API int Tavrin_Client_CheckAppUpdate(char *buffer);

// --- Device configuration, PTZ, device logs ----------------------------------
// Queues the read of a configuration record; returns 1. The answer arrives as
// class 4 subtype 0 (device, channel, command, bytes, length, result) with a
// copy of the bytes valid during the callback; buffer is not written. A
// device answer of another length than the record is a failure (result 0)
// whose length is the number of bytes the device sent; a failure carries no
// bytes. extra: -1 for a plain read; the device search (65) with any other
// value is its extended form (SDK_NetDevList, 143,364 bytes) with that mode.
TAVRIN_API int Tavrin_Client_GetDeviceConfig(long deviceId, int channel, int command, char *buffer, int length,
                                             int extra);
// Copies data and queues the save; returns 1. The answer arrives as class 4
// subtype 1 (device, channel, command, result).
TAVRIN_API int Tavrin_Client_SetDeviceConfig(long deviceId, int channel, int command, const char *data, int length);
// The same on the caller's thread, into and from the caller's record: above 0
// success, 0 or below failure. A failed read leaves the record as it was; a
// device answer of another length than the record fails with 0. A write of
// another length than the command's record is refused with -1.
TAVRIN_API int Tavrin_Client_GetDeviceConfig_V2(long deviceId, int channel, int command, void *record, int length,
                                                int spare);
TAVRIN_API int Tavrin_Client_SetDeviceConfig_V2(long deviceId, int channel, int command, const void *record,
                                                int length);
// Queues the Wi-Fi network search (command 22, 4484 bytes); the answer comes
// as class 4 subtype 0 with command 22. Returns 1.
TAVRIN_API int Tavrin_Client_SearchWifiDevices(long deviceId, int channel, char *buffer);
// PTZ for the device channel of a live window, or of a device channel; 1.
TAVRIN_API int Tavrin_Client_SendPTZCommand(int window, int command, int speed, int value);
TAVRIN_API int Tavrin_Client_SendPTZCtrl(long deviceId, int channel, int command, int value, int ignored);
// Device log of the named device: -1 not the maker's protocol, 0 no such
// device, 1 queued. Pages arrive as class 1 subtypes 10 and 11. pageRequest:
// 0 new search, 1 previous page, 2 next page; begin and end in seconds since 1970.
TAVRIN_API int Tavrin_Client_QueryDeviceLogInfo(QString name, int spare, int type, int64_t begin, int64_t end,
                                                int pageRequest);
// Bit-rate queries of the encode page: record is the page's encode record
// (ENCODE_CONFIG_INFO), channel its channel, stream 0 main / 1 extra, block
// the 128-byte request block (its int at byte 28 the flag word) or null;
// the stream's format and the block are copied at the call. The answer
// arrives as class 4 subtype 3 (device, channel, stream, the block with six
// offered rates at bytes 0-23 and 1 at byte 24, 0, the rate to select). 1,
// or -1 for a bad argument.
TAVRIN_API int Tavrin_Client_GetDeviceEncodeConfigBitRateValue(long deviceId, int ignored, char *record, int channel,
                                                              int stream, int *block);
// The same after a frame-rate change; reference is the 28-byte format the
// stream had before.
TAVRIN_API int Tavrin_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(long deviceId, int ignored, char *record,
                                                                            int channel, char *reference,
                                                                            int stream, int *block);
// Read / write by function number; the text (at most 515 bytes) and, for a
// write, the record are copied at the call. Answers: class 4 subtype 8
// (device, channel or for function 7 the sub-command, function, copy of the
// record read, its length, result) and subtype 9 (device, channel, function,
// 0, 0, result). 1 when queued.
TAVRIN_API int Tavrin_Client_GetDeviceConfigByFunction(long deviceId, int channel, int function, void *record,
                                                      int subCommand, int count, const char *text);
TAVRIN_API int Tavrin_Client_SetDeviceConfigByFunction(long deviceId, int channel, int function, void *record,
                                                      int subCommand, int count, const char *text);

// --- Device control -------------------------------------------------------------
// Each queues its request and returns 1; outcomes arrive as class 1 subtypes
// 5/6 (talk), 7 (reboot), 17 (clear log), 16 (address change) and class 4
// subtype 10 (upgrade steps: device, kind, percent, step, error, handle).
TAVRIN_API int Tavrin_Client_StartTalk(long deviceId);
TAVRIN_API int Tavrin_Client_StopTalk(long deviceId);
TAVRIN_API int Tavrin_Client_RebootDevice(long deviceId);
TAVRIN_API int Tavrin_Client_SycDeviceTime(long deviceId);
// By device name: 0 when no device has it.
TAVRIN_API int Tavrin_Client_ClearDevLog(QString name);
// mode 0: data is the firmware file's path of length bytes (at most 4096, no
// NUL in it); mode 1: data is the 144-byte online version block that the
// device's upgrade record offered, and the device fetches that version
// itself. 1 when queued, else TAVRIN_ERR_BAD_ARGUMENT.
TAVRIN_API int Tavrin_Client_StartDeviceUpgrade(long deviceId, const char *data, int length, int mode);
// Changes a logged-in device's address over the LAN; on success the device
// record follows and the device is logged in at the new address.
TAVRIN_API int Tavrin_Client_ModifyDeviceIP(long deviceId, const Tavrin_ModifyIPInfo *request);
// Device status reads; each returns 1 once queued. Channel names arrive as
// class 4 subtype 4 (device, 0, length or failure, 4096 bytes of 64-byte
// name slots), digital-channel states as subtype 5 (13696 bytes of 214-byte
// entries, the state text at byte 164 of each), the status report as
// subtype 7 (device, 0, result) once the device's status block holds it.
// The buffers of the calls are not written; the answers carry the library's own.
TAVRIN_API int Tavrin_Client_GetChannelName(long deviceId, char *buffer);
TAVRIN_API int Tavrin_Client_GetDecoderStatus(long deviceId, char *buffer);
TAVRIN_API int Tavrin_Client_GetOemDeviceStatusInfo(long deviceId);
// Copies the device's status block, as the last status report left it, under
// the device-list lock: 1, -1 for a null block, -2 for an unknown device.
TAVRIN_API int Tavrin_Client_GetDeviceStatusBlock(long deviceId, Tavrin_DeviceStatusInfo *block);
// Upgrades the devices one after the other with the firmware file (path of
// pathLength bytes at most). Steps arrive as class 4 subtype 10 with kind 2;
// the batch ends with device -1 (value6: the number of devices that failed).
// 1, or -1 for a bad argument.
TAVRIN_API int Tavrin_Client_StartDeviceBatchUpgrade(const char *firmwarePath, int pathLength, int *deviceIds,
                                                    int count);
// Proposes an address for the device in this computer's subnet; returns 1.
// The answer is class 1 subtype 15 (device, 0, 1 found / 0 none free / -1
// no interface, the library's copy of the entry with address, mask, gateway
// and this computer's hardware address).
TAVRIN_API int Tavrin_Client_GetAutoGetAddress(long deviceId, Tavrin_LanDeviceInfo *entry);
// The switch of automatic address changes: 0 without the logic module, else 1.
TAVRIN_API int Tavrin_Client_EnableAutoModDeviceIP(bool enable);
// Stores the flag; 1.
TAVRIN_API int Tavrin_Client_SetAutoModifyIP(bool enable);
// Not offered; 0.
TAVRIN_API int Tavrin_Client_TestIP(int value);

// --- Private frame heads of record files --------------------------------------
// Writes the head of kind 0 (key frame), 1 (other video) or 2 (audio) and then
// length bytes of info->Data to file; -2 without a file, else 1.
TAVRIN_API int AddPrivateHead(const Tavrin_FrameInfo *info, int kind, int length, FILE *file);
// Copies head and data into buffer; -2 without a buffer, else 1.
TAVRIN_API int AddPrivateHead1(const Tavrin_FrameInfo *info, char *buffer, int kind, int length);

// --- Alarms: linkage and upload ----------------------------------------------------
// Hands the live windows from firstWindow on (AlarmGlobal/AlarmWndNum of them,
// at most 64) to the alarm server of AlarmGlobal/AlarmAddress; 1.
TAVRIN_API int Tavrin_Client_StartAlarmLink(int firstWindow);
// Ends alarm-link play mode, closing its windows and logins; 1.
TAVRIN_API int Tavrin_Client_StopAlarmLink();
TAVRIN_API bool Tavrin_Client_IsAlarmLinking();
// Uploads the alarm of a live window to the upload server of Upload/IP and
// Upload/Port; 1 started (runs on the caller's event loop), 0 not set.
TAVRIN_API int Tavrin_Client_UploadAlarm(int window, int alarm);

// --- Live view -------------------------------------------------------------------
// Each posts its request and returns at once; outcomes arrive through the
// host callback (class 2 subtype 0/1 and class 3 subtype 0/1 for opens and
// closes, class 3 subtype 2 for snapshots, 19 sound, 20 colour, 7 picture size).
// Opens the device channel in live window window; flag 0 closes what plays
// there first. Returns 1.
TAVRIN_API int Tavrin_Client_StartPreview(long deviceId, int window, int channel, int stream, int flag);
// Channel 0 of every device into consecutive live windows; returns 1.
TAVRIN_API int Tavrin_Client_StartPreviewAll(int stream);
// Closes the live video of the device channel / of the window; returns 1.
TAVRIN_API int Tavrin_Client_StopPreview(long deviceId, int channel);
TAVRIN_API int Tavrin_Client_StopPreviewByWnd(int window);
// Snapshot of a playing window into folder (a folder, or a full .bmp path),
// or into the capture folder named by the time when folder is null; 1 when posted.
TAVRIN_API int Tavrin_Client_CaptureByWnd(int window, int spare, const char *folder);
// Snapshot of a device channel, with or without an open window; kind comes
// back as value6 of class 3 subtype 2. Returns 1.
TAVRIN_API int Tavrin_Client_CaptureByChannel(long deviceId, int channel, int spare, const char *folder, int kind);
TAVRIN_API bool Tavrin_Client_OpenSound(int window);
TAVRIN_API bool Tavrin_Client_CloseSound(int window);
TAVRIN_API bool Tavrin_Client_isSounding(int window);
// 0 without record; posts brightness, contrast, saturation and hue; returns 0.
TAVRIN_API int Tavrin_Client_SetColorInfo(int window, const Tavrin_ColorInfo *color);
// Reads the four values of the window's decode channel (64 each by default); returns 0.
TAVRIN_API int Tavrin_Client_GetColorInfo(int window, Tavrin_ColorInfo *color);
// Digital zoom: the picture region between (x1, y1) and (x2, y2) when flag is set.
TAVRIN_API bool Tavrin_Client_DisplayRegion(int window, int x1, int y1, int x2, int y2, int valueA, int valueB,
                                            unsigned char flag);
TAVRIN_API bool Tavrin_Client_GetVideoSize(int window, int *width, int *height);
// Drawing on or off for window first alone (end -1) or for first .. end - 1; returns 1.
TAVRIN_API int Tavrin_Client_SetPlayRenderStatus(int first, int end, int flag);
TAVRIN_API int Tavrin_Client_SetFluencylevel(int level);   // 1
// Posts the OpenGL check; 1 when window 0 exists, else 0.
TAVRIN_API int Tavrin_Client_IsSupportOpenGL();
TAVRIN_API bool Tavrin_Client_IsWindowPlaying(int window);
// -1 without outputs, -37 no such window; else 1 when video is open there, 0 when not.
TAVRIN_API int Tavrin_Client_GetWndChannelInfo(int window, long *deviceId, int *channel);
// Opens (flag set) or closes the player's talk-audio port; 1 or 0.
TAVRIN_API int Tavrin_Client_OpenTalk(int port, unsigned char flag);
// Microphone capture of the maker's player (decoder kinds 0 and 8-10): the
// callback gets (16-bit samples, length in bytes, user) on the player's thread; 1 or 0.
typedef void (*AudioDataCallback)(const char *data, int length, void *user);
TAVRIN_API int Tavrin_CLient_OpenAudioRecord(AudioDataCallback callback, int bitsPerSample, int sampleRate,
                                             int bytesPerDelivery, int reserved, void *user, int decoderKind);
TAVRIN_API int Tavrin_CLient_CloseAudioRecord(int decoderKind);
// Audio frames (with their audio frame heads) into the stream input of a player port; the player's result.
TAVRIN_API int Tavrin_CLient_InputAudioData(int port, const char *data, int length);
// Tours: the projects of group (-1 every group) in the 64 windows from firstWindow.
TAVRIN_API int Tavrin_Client_StartTour(int group, int firstWindow);
TAVRIN_API int Tavrin_Client_StopTour();
TAVRIN_API int Tavrin_Client_IsTouring();
// Fisheye display kind of the live window that shows the device channel; 1 or 0.
TAVRIN_API int Tavrin_Client_SetFishEyeMode(long deviceId, int channel, int mode);

// --- Local recording of live streams ------------------------------------------------
// Manual recording of a live window (window -1: every playing window) into
// folder (null or empty: the record folder); -1 when a window records already, else 1.
TAVRIN_API int Tavrin_Client_StartManualRecord(int window, const char *folder);
TAVRIN_API int Tavrin_Client_StopManualRecord(int window);
// Alarm recordings of the scheduled-recording program (times in seconds since 1970); 1.
TAVRIN_API int Tavrin_Client_StartAlarmRecord(long deviceId, int channel, int alarmType, time_t start, time_t end);
TAVRIN_API int Tavrin_Client_StopAlarmRecord(long deviceId, int channel, int alarmType, time_t start, time_t end);
// A device alarm's recording on the decode port window; 1.
TAVRIN_API int Tavrin_Client_StartDevAlarmRecord(long deviceId, int channel, int alarmType, time_t start, time_t end,
                                                 int window);
TAVRIN_API int Tavrin_Client_StopDevAlarmRecord(long deviceId, int channel, int alarmType, int window);
// Stops every plan recording (and, in the scheduled-recording program, motion and alarm recordings); 1.
TAVRIN_API int Tavrin_Client_StopAllRecord();
// 1 while the device channel shown in the window is being recorded, else 0.
TAVRIN_API int Tavrin_Client_isRecording(int window);
// --- Playback and download ------------------------------------------------------
// Searches the device channel's record files between begin and end (64-bit
// seconds as low and high halves); type 0 all, 7 and above pictures; value is
// the search number (a new number drops the kept results). Entries arrive as
// class 1 subtype 12, one call per file, or once with a negative result when
// nothing was found. Returns 0.
TAVRIN_API int Tavrin_Client_QueryDeviceRecord(long deviceId, int channel, int beginLow, int beginHigh, int endLow,
                                               int endHigh, int type, int value);
// Plays the files one after the other in playback window 256-319, from start
// (seconds, 0 = the beginning) in the first file; device files when the first
// record is one, else local files. The callback gets (window, thousandths or
// -1 at the end of a file, current time, userData) about once a second.
// -1 without files, -37 no such playback window, else 1.
TAVRIN_API int Tavrin_Client_PlaybackByFile(int window, Tavrin_RecordInfo *files, int count, int startLow,
                                            int startHigh, PlaybackProgressCallback callback, void *userData);
TAVRIN_API int Tavrin_Client_StopPlayback(int window);  // 1
TAVRIN_API int Tavrin_Client_StopAllPlayback();         // 1
// Pause toggles and brings the speed back to normal; 1.
TAVRIN_API int Tavrin_Client_PasuePlayback(int window);
// One step faster / slower (speed values 128-8192, 1024 normal); 1, or 0 at
// the limit, while paused or when nothing plays.
TAVRIN_API int Tavrin_Client_FastPlayback(int window);
TAVRIN_API int Tavrin_Client_SlowPlayback(int window);
// The window's speed value, -23 when it plays nothing.
TAVRIN_API int Tavrin_Client_GetPlaySpeed(int window);
// Moves to thousandths (0-1000) of the file; 1.
TAVRIN_API int Tavrin_Client_SeekPlayback(int window, int thousandths);
TAVRIN_API int Tavrin_Client_PlaybackNextFrame(int window); // 1
TAVRIN_API int Tavrin_Client_PlaybackPreFrame(int window);  // 1
// Play state (1 playing, 2 paused, 4 stepping) and mode (2 device, 3 local)
// of a playing window; -23 when it is missing or idle.
TAVRIN_API int Tavrin_Client_GetPlayStatus(int window, int *mode);
// The same with 0 for a missing window and 0 for an idle one.
TAVRIN_API int Tavrin_Client_GetPlaybackStatus(int window, int *mode);
// Downloads the record into the download folder; progress as class 3 subtype
// 10 (device, channel, download key, device file name, local path,
// thousandths), refusals and stops as subtype 12 (device, channel, -1 busy,
// -2 stopped, -3 failed, file name). Returns 1.
TAVRIN_API int Tavrin_Client_StartDownloadRecordFile(Tavrin_RecordInfo *record, PlaybackProgressCallback callback,
                                                     void *userData);
TAVRIN_API int Tavrin_Client_StopDownloadRecordFile(int key); // 1
// Downloads the request's time range into the download folder; progress as
// class 3 subtype 11, refusals, stops and failures as subtype 13. -1 without
// request, else 1.
TAVRIN_API int Tavrin_Client_DownloadByTime(Tavrin_DownloadByTimeInfo *request, PlaybackProgressCallback callback,
                                            void *userData);
TAVRIN_API int Tavrin_Client_StopDownloadRecordByTime(int key); // 1
// Converts a raw record file into an AVI file in the background; the end is
// reported as class 3 subtype 26, naming the source when flag is not 0. 1.
TAVRIN_API int Tavrin_Client_ChangedRecordFormatFromH264ToAVI(QString source, QString target, int flag);
