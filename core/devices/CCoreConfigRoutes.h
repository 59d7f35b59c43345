#pragma once

#include "ISocketInterFace.h"

namespace tavrin {

// Configuration commands that are more than one call of the configuration
// channel: the live pages' volume record, the manual alarm output, the
// custom alarm voice, and the reads and writes by function number.
class CCoreConfigRoutes
{
public:
    static constexpr int CommandAlarmOut = 343;
    static constexpr int CommandAlarmVoice = 346;
    static constexpr int CommandDeleteUser = 60;
    static constexpr int CommandDeleteGroup = 61;
    static constexpr int CommandVolumeFirst = 504;
    static constexpr int CommandVolumeLast = 507;
    static constexpr const char *VolumeSetting = "fVideo.Volume";
    static constexpr const char *AlarmVoiceSetting = "fVideo.CustomAlarmVoice";
    static constexpr const char *DecoderSplitSetting = "Decoder.SplitMode";
    static constexpr const char *AlarmVoiceFile = "customAlarmVoice.pcm";
    static constexpr int UploadKindAlarmVoice = 1;

    static bool isVolumeCommand(int command) { return command >= CommandVolumeFirst && command <= CommandVolumeLast; }

    // "fVideo.Volume" into a DeviceVolumeRecord at buffer (size bytes).
    static int readVolume(ISocketInterFace *socket, long login, int channel, char *buffer, int size, int *length);
    // The record's left and right volume back into the setting; its other members stay.
    static int writeVolume(ISocketInterFace *socket, long login, int channel, const char *data, int length);
    // Switches the output named by the request's fourth int to manual and on.
    static int triggerAlarmOutput(ISocketInterFace *socket, long login, const char *data, int length);
    // Sends <app>/customAlarmVoice.pcm; data is the channel list text "[n]" or empty.
    static int uploadAlarmVoice(ISocketInterFace *socket, long login, int channel, const char *data, int length);
    static bool isAccountDelete(int command)
    {
        return command == CommandDeleteUser || command == CommandDeleteGroup;
    }
    // 60 and 61: deletes the user (_USER_INFO) or group (_USER_GROUP_INFO)
    // the whole record names; a record of another size is refused.
    static int deleteAccount(ISocketInterFace *socket, long login, int channel, int command, const char *data,
                             int length);
    // Read (write false) or write of a function's record in buffer.
    static int byFunction(ISocketInterFace *socket, long login, bool write, int channel, int function,
                          char *buffer, int size);
};

} // namespace tavrin
