#pragma once

// Records of the core library that travel by value through queued signals.
#include "TavrinTypes.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Tavrin_LanDeviceInfo)
Q_DECLARE_METATYPE(Tavrin_DeviceInfo)
Q_DECLARE_METATYPE(Tavrin_DeviceGroupInfo)
Q_DECLARE_METATYPE(Tavrin_UserInfo)
Q_DECLARE_METATYPE(Tavrin_LogInfo)
Q_DECLARE_METATYPE(Tavrin_RecordInfo)
Q_DECLARE_METATYPE(Tavrin_TourGroupInfo)
Q_DECLARE_METATYPE(Tavrin_ProjectInfo)
