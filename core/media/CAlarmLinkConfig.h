#pragma once

#include "AlarmLinkDevice.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

namespace tavrin {

// The alarm kinds of alarmlink.xml, numbered as its four alarm elements.
enum AlarmLinkKind {
    AlarmLinkSensor = 0,        // AlarmSensor
    AlarmLinkMotion = 1,        // MotionDetecet
    AlarmLinkVideoShelter = 2,  // VideoShelter
    AlarmLinkVideoLost = 3,     // VideoLost
};

// The global alarm set of one alarm kind.
struct AlarmSetEntry
{
    int16_t kind = 0;
    int16_t Enable = 0;
    int16_t Sound = 0;
    char SoundPath[256] = {};
    int16_t Capture = 0;
};

// What should happen when a device channel raises an alarm: per device
// channel and alarm kind the link settings, per kind the global alarm set.
// Kept in alarmlink.xml in the user's data folder. Takes no lock: the client
// context's alarm-link mutex guards it.
class CAlarmLinkConfig
{
public:
    enum Result {
        ResultOk = 0,
        ResultNoPath = -101,
        ResultFileError = -102,     // missing, unreadable, unparsable or unwritable file
        ResultNoRoot = -201,
        ResultMissingAttribute = -401,
    };

    CAlarmLinkConfig() = default;
    CAlarmLinkConfig(const CAlarmLinkConfig &) = delete;
    CAlarmLinkConfig &operator=(const CAlarmLinkConfig &) = delete;

    // Replaces the device entries by those of the file; alarm sets of kinds
    // in the file replace those held.
    int Load(const QString &path);
    // Writes the whole configuration; the old file stays when writing fails.
    int Save(const QString &path) const;

    // "device:channel:channelType", ordered as bytes (10:0:0 before 3:0:0).
    static std::string entryKey(int32_t deviceId, int16_t channel, int16_t channelType);

    AlarmLinkDevice *addEntry(int32_t deviceId, int16_t channel, int16_t channelType);
    void insertEntry(std::unique_ptr<AlarmLinkDevice> entry);
    bool findEntry(int32_t deviceId, int16_t channel, int16_t channelType) const;
    AlarmLinkDevice *getEntry(int32_t deviceId, int16_t channel, int16_t channelType) const;
    int removeEntry(int32_t deviceId, int16_t channel, int16_t channelType);
    void clearEntries();
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    AlarmLinkDevice *firstEntry();
    AlarmLinkDevice *nextEntry();

    AlarmSetEntry *addAlarmSet(int16_t kind);
    AlarmSetEntry *getAlarmSet(int16_t kind) const;
    int removeAlarmSet(int16_t kind);
    void clearAlarmSets() { m_alarmSets.clear(); }

    int copyFrom(const CAlarmLinkConfig *other);
    std::unique_ptr<CAlarmLinkConfig> clone() const;

    int parse(const tinyxml2::XMLDocument &document);
    int build(tinyxml2::XMLDocument &document) const;

private:
    int parseDevice(const tinyxml2::XMLElement &element);
    int parseAlarmSets(const tinyxml2::XMLElement &alarmSet);

    std::map<std::string, std::unique_ptr<AlarmLinkDevice>> m_entries;
    std::map<int, std::unique_ptr<AlarmSetEntry>> m_alarmSets;
    std::string m_cursorKey;
    bool m_cursorValid = false;
};

} // namespace tavrin
