#include "MaintenanceSeeds.h"

#include "SeedFields.h"
#include "SetwrightRecordIds.h"

#include <iterator>

namespace devsim {

namespace {

using namespace SeedFields;

// AUTOMAINTAIN_CONFIG: reboot every Tuesday at 03:00, delete after 30 days,
// automatic online upgrade offered and on.
void seedAutoMaintain(std::string *bytes)
{
    putByte(bytes, 0, 1);
    putInt(bytes, 4, 4);
    putInt(bytes, 8, 3);
    putInt(bytes, 12, 30);
    putByte(bytes, 16, 1);
    putByte(bytes, 84, 1);
}

// UPGRADE_CONFIG: the hardware identity and the build date of the version
// record's firmware (2026-11-20), the online check done, and a later version
// offered online.
void seedUpgrade(std::string *bytes)
{
    using namespace MaintenanceRecord;
    putText(bytes, 0, 64, "HX3521-NVR");
    const int32_t built[] = {2026, 11, 20};
    for (size_t i = 0; i < std::size(built); ++i)
        putInt(bytes, 64 + 4 * i, built[i]);
    putInt(bytes, 96, 1);   // the online check succeeded
    putByte(bytes, 100, 1); // online upgrade offered
    putInt(bytes, 104, 1);  // a version is listed
    putText(bytes, OnlineVersionOffset, OnlineNameSize, OfferedVersion);
    putText(bytes, OnlineVersionOffset + OnlineNameSize, OnlineVersionSize - OnlineNameSize, OfferedDate);
}

void seedExport(std::string *bytes)
{
    using namespace MaintenanceRecord;
    const std::string data = exportData();
    putInt(bytes, ExportLengthOffset, int32_t(data.size()));
    putText(bytes, ExportNameOffset, ExportNameSize, ExportName);
    if (ExportDataOffset + data.size() <= bytes->size())
        bytes->replace(ExportDataOffset, data.size(), data);
}

} // namespace

std::string MaintenanceRecord::exportData()
{
    // Every byte value, zeros included: a copy that stops at a zero shows.
    std::string data(ExportDataBytes, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char((i * 31 + 7) & 0xff);
    return data;
}

void seedMaintenanceRecord(int record, std::string *bytes)
{
    switch (record) {
    case SW_AUTOMAINTAIN_CONFIG: seedAutoMaintain(bytes); break;
    case SW_UPGRADE_CONFIG: seedUpgrade(bytes); break;
    case SW_DEVICEIMPORTANDEXPORT_CONFIG: seedExport(bytes); break;
    default: break;
    }
}

} // namespace devsim
