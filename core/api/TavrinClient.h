#pragma once

// The exported C interface of the core library. Results: 1 or a positive
// count for success, 0 or negative for failure (see TavrinTypes.h).
#include "TavrinExport.h"
#include "TavrinTypes.h"

#include <QString>
#include <cstdint>
#include <cstdio>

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
// Holds and stores the window's plan (plan->Wnd); 1 (-1 without plan).
TAVRIN_API int Tavrin_Client_SetChronotab(const Tavrin_WindowPlanInfo *plan);
// 0 without settings, else 1 with the user's recording settings copied.
TAVRIN_API int Tavrin_Client_GetRecordSettings(RecordSettingsInfo *settings);
// Holds and saves the recording settings; 1 (0 without settings).
TAVRIN_API int Tavrin_Client_SetRecordSettings(const RecordSettingsInfo *settings);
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
// address; chanCount and devType are kept for vendor 1 only.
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
// copy of the bytes valid during the callback; buffer is not written.
TAVRIN_API int Tavrin_Client_GetDeviceConfig(long deviceId, int channel, int command, char *buffer, int length,
                                             int extra);
// Copies data and queues the save; returns 1. The answer arrives as class 4
// subtype 1 (device, channel, command, result).
TAVRIN_API int Tavrin_Client_SetDeviceConfig(long deviceId, int channel, int command, const char *data, int length);
// The same on the caller's thread, into and from the caller's record: above 0
// success, 0 or below failure.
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
TAVRIN_API int Tavrin_Client_StartDeviceUpgrade(long deviceId, const char *firmwarePath, int mode, int spare);
// Changes a logged-in device's address over the LAN; on success the device
// record follows and the device is logged in at the new address.
TAVRIN_API int Tavrin_Client_ModifyDeviceIP(long deviceId, const Tavrin_ModifyIPInfo *request);

// --- Private frame heads of record files --------------------------------------
// Writes the head of kind 0 (key frame), 1 (other video) or 2 (audio) and then
// length bytes of info->Data to file; -2 without a file, else 1.
TAVRIN_API int AddPrivateHead(const Tavrin_FrameInfo *info, int kind, int length, FILE *file);
// Copies head and data into buffer; -2 without a buffer, else 1.
TAVRIN_API int AddPrivateHead1(const Tavrin_FrameInfo *info, char *buffer, int kind, int length);

// --- Alarms: linkage and upload ----------------------------------------------------
// Uploads the alarm of a live window to the upload server of Upload/IP and
// Upload/Port; 1 started (runs on the caller's event loop), 0 not set.
TAVRIN_API int Tavrin_Client_UploadAlarm(int window, int alarm);
