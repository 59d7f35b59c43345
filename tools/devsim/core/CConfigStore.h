#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace devsim {

// The configuration of one simulated device: bytes per route (record,
// network service, device command or JSON name) and channel, created with
// the sizes of the command table and sensible values on first read. Saved
// entries can be kept in a state file.
class CConfigStore
{
public:
    enum Route { Record = 1, NetService = 2, DeviceCommand = 3, Json = 4 };

    struct Seed
    {
        int channels = 1;
        int digitalChannels = 0;
        int alarmOutputs = 0;
        int deviceType = 0; // 0 DVR, 1 NVR, 2 IP camera: chooses the ability block
        int fisheye = 0; // kind
        std::string version;
        std::vector<int> noSourceChannels;  // digital channels (0-based) whose remote source is missing
        int alarmInputs = 0;                // local alarm inputs
        std::string address = "127.0.0.1"; // the device's own, seeded into its network records
        std::string mac;
        int port = 0;                       // its listening port, once known (setListenPort)
        std::vector<int> h265Channels;      // 0-based channels that send H.265
        int mainRate = 15, subRate = 10;    // frames a second of the main and extra streams
        bool extendedSearch = false;        // its LAN search answers in the extended form
        std::string adminPassword;          // the account "admin" starts with the login's password
        bool timedSnapshots = false;        // ability byte 174: timed snapshots in place of the snapshot plan
    };

    explicit CConfigStore(const Seed &seed);

    // false when the route is unknown and nothing was saved there.
    bool read(Route route, const std::string &key, int channel, std::string *bytes);
    // Stores the bytes; a record route must keep its size. A write of the
    // restore-defaults record drops the saved entries of the groups it names
    // instead, so they read back with their seeded values.
    bool write(Route route, const std::string &key, int channel, const std::string &bytes);
    // Applies a change of the device's accounts (record ids 21-25) or, with
    // remove, the delete of the user (21) or group (22) the request names;
    // 0, or the device's refusal and nothing changed.
    int changeAccounts(int recordId, bool remove, const std::string &request);
    // The next read of the route, on any channel, answers that many bytes: the
    // bytes it holds cut short, or followed by zeros, as a device whose
    // firmware disagrees with the client about the record's size.
    void resizeNextRead(Route route, const std::string &key, int bytes);
    // The port the device listens on, seeded as its TCP port.
    void setListenPort(int port);

    bool load(const std::string &path);
    bool save(const std::string &path) const;

private:
    using Key = std::tuple<int, std::string, int>;
    using RouteKey = std::pair<int, std::string>;

    bool makeDefault(Route route, const std::string &key, int channel, std::string *bytes) const;
    void seedAbilities(std::string *bytes) const;
    void seedRestoreOffer(std::string *bytes) const;
    void seedAlarmRecord(int number, std::string *bytes) const;
    void seedNetworkRecord(std::string *bytes) const;
    void seedNetServices(int service, std::string *bytes) const;
    void applyRtspBlock(int channel, const std::string &bytes);
    void restoreDefaults(const std::string &request);
    static int knownSize(Route route, const std::string &key);
    static int storedChannel(Route route, const std::string &key, int channel);

    Seed m_seed;
    mutable std::mutex m_lock;
    std::map<Key, std::string> m_entries;
    std::map<RouteKey, int> m_nextReadBytes;
};

} // namespace devsim
