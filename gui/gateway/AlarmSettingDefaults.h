#pragma once

#include "TavrinTypes.h"

// The program's starting values of a channel's alarm reactions. Whoever reads
// a channel's settings from the core library starts from these, so a read
// that fails leaves reactions that do nothing (no video, no recording, no
// PTZ) rather than zeros that happen to mean something.
namespace AlarmSettingDefaults {
// One entry; its Type is type.
Tavrin_AlarmSetting setting(int type);
// Device 0, channel 0, entry i of type i.
Tavrin_ChannelAlarmSettings channel();
}
