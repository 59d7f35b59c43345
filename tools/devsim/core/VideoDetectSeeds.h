#pragma once

#include "CConfigStore.h"

#include <string>

namespace devsim {

// What a device offers for its video-detection pages: the motion record
// (MOTION_ALARM_CONFIG_INFO) with its head flags, channel counts, an 18 x 22
// region grid, human detection with rule drawing and a sound list holding
// the custom voice (550); the camera-masking record (SHELTER_ALARM_CONFIG_INFO)
// with its head and a middle sensitivity; and the ability bytes of the alarm
// sound (186) and alarm lights (187). Other records are left as they are.
void seedVideoDetectRecord(const CConfigStore::Seed &seed, int recordId, std::string *bytes);

} // namespace devsim
