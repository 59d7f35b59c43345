#pragma once

#include <string>
#include <vector>

namespace devsim {

struct DeviceSettings
{
    std::string id;                 // name used by the control interface
    std::string family = "maker";   // maker, hik, dahua, onvif
    std::string name;
    std::string address = "127.0.0.1";
    int port = -1;                  // -1: the family's default port; 0: chosen by the system
    std::string user = "admin";
    std::string password;
    std::string serial;
    std::string mac;
    int deviceType = 0;             // 0 DVR, 1 NVR, 2 IP camera, 3 decoder
    int analogChannels = 4;
    int digitalChannels = 0;
    int alarmInputs = 4;
    int alarmOutputs = 1;
    int fisheye = 0; // fisheye kind; 0 for an ordinary camera
    std::vector<int> h265Channels;  // 0-based channels that send H.265
    std::vector<int> noSourceChannels; // 0-based digital channels whose remote source is not connected
    bool extendedSearch = false;    // a recorder's LAN search answers in the extended form
    bool timedSnapshots = false;    // snapshots at set times of day (ability byte 174) instead of a week plan
    int recordDays = 3;
    int logPerDay = 0;              // device-log entries seeded each day; 0 a few
    int recordSeconds = 600;        // length of the hourly regular recording
    int downloadKbps = 0;           // download pace in kilobytes a second; 0 as fast as possible
    std::string stateFile;          // configuration kept between runs when set
    int mainWidth = 640, mainHeight = 360, mainRate = 15;
    int subWidth = 352, subHeight = 288, subRate = 10;
    std::string mainFile;           // H.264/H.265 file every channel's main stream loops instead
    std::string subFile;            // the same for the sub stream
    int rebootSeconds = 5;
    int lockSeconds = 30;
    int maxWrongPasswords = 5;
    // ONVIF family: what real cameras do that the plain device does not.
    bool rtspDigest = false;          // the RTSP server asks for digest authentication
    bool fullProfiles = false;        // per source a main and a sub H.264 profile, plus one MJPEG and one metadata-only profile
    std::string reportedAddress;      // reported in service addresses and stream URIs instead of the device's own
    bool omitHardwareId = false;      // GetDeviceInformation without HardwareId
    std::string streamUri;            // answered by GetStreamUri instead of the device's RTSP address
    bool refuseAnonymousTime = false; // GetSystemDateAndTime needs credentials too
    bool zoom = true;                 // the PTZ node has a zoom axis
    std::string servicePath = "/onvif/device_service"; // other paths get 404
    bool declaresDeviceOnly = false;  // WS-Discovery types tds:Device only, not dn:NetworkVideoTransmitter
    bool ipv6ServiceFirst = false;    // probe matches list an IPv6 service address before the IPv4 one

    int channels() const { return analogChannels + digitalChannels; }
};

// What one devsim run simulates, from the command line or a JSON file.
class CSimConfig
{
public:
    std::vector<DeviceSettings> devices;
    std::string controlAddress = "127.0.0.1";
    int controlPort = 0;
    std::string searchAddress = "127.0.0.1";
    int searchPort = 0;

    static int defaultPort(const std::string &family);
    // A DVR with 4 channels, an NVR with 8 (one H.265) and an IP camera on
    // 127.0.0.11-13 at the family's port; control 34580, search 34569.
    static CSimConfig demo();
    // "key=value,key=value" with keys id, family, type (dvr, nvr, ipc),
    // channels, digital, address, port, user, password, serial, mac, h265
    // (list "0+3"), fisheye, days, alarm-in, alarm-out, state, record-seconds
    // (1-1800), log-per-day (0-1000), search (local, extended), download-kbps, main-file and sub-file (a video file that
    // every channel's main or sub stream loops); for the ONVIF family also
    // rtsp-auth, profiles (plain, full), reported-address, no-hardware-id,
    // stream-uri, anonymous-time (open, refuse), zoom (1, 0), service-path,
    // probe-type (all, device) and ipv6-xaddr.
    bool addDeviceDescription(const std::string &description, std::string *error);
    bool loadJson(const std::string &path, std::string *error);
    // Gives every device an id, serial and MAC, and resolves default ports.
    void complete();
};

} // namespace devsim
