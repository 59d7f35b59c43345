#pragma once

#include <cstddef>
#include <string>

namespace devsim {

// The maintenance records of a device before anything was saved: automatic
// reboot, deletion and online upgrade (AUTOMAINTAIN_CONFIG), the firmware's
// identity and the online version it offers (UPGRADE_CONFIG), and a
// configuration to export (DEVICEIMPORTANDEXPORT_CONFIG). Other records are
// left as they are.
void seedMaintenanceRecord(int record, std::string *bytes);

namespace MaintenanceRecord {
// UPGRADE_CONFIG: the online version block, its file name text first.
constexpr size_t OnlineVersionOffset = 108;
constexpr size_t OnlineVersionSize = 144;
constexpr size_t OnlineNameSize = 128;
// The version the device offers online and the date it was built.
constexpr const char *OfferedVersion = "HXFW_NVR_V4.03.R12.devsim.bin";
constexpr const char *OfferedDate = "2026-12-10";
// DEVICEIMPORTANDEXPORT_CONFIG: valid length, name, then the data.
constexpr size_t ExportLengthOffset = 0;
constexpr size_t ExportNameOffset = 4;
constexpr size_t ExportNameSize = 64;
constexpr size_t ExportDataOffset = 68;
constexpr const char *ExportName = "NVR-SIM";
// The exported data: this many bytes of a fixed pattern.
constexpr size_t ExportDataBytes = 3000;
std::string exportData();
} // namespace MaintenanceRecord

} // namespace devsim
