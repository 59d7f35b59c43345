#include "CConfigStore.h"

#include "CDecoderOutputs.h"
#include "CDeviceAccounts.h"

#include "Setwright.h"
#include "ConfigCommandTable.h"
#include "AnalyseSeeds.h"
#include "IntelligentSeeds.h"
#include "PlateCameraSeeds.h"
#include "MaintenanceSeeds.h"
#include "ChannelSeeds.h"
#include "SystemSeeds.h"
#include "VideoDetectSeeds.h"
#include "NetServiceSeeds.h"
#include "OverlaySeeds.h"
#include "NetLinkSeeds.h"
#include "NetPlatformSeeds.h"
#include "EncodeSeeds.h"
#include "StorageSeeds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace devsim {

namespace {

// Device commands that are read directly, besides those of the command table:
// 9 the ability block (byte 172: fisheye ability) and 145 the fisheye
// settings (int at 32: fisheye type).
constexpr int AbilityCommand = 9;
constexpr int AbilitySize = 208;
constexpr int FisheyeAbilityOffset = 172;
constexpr int FisheyeCommand = 145;
constexpr int FisheyeSize = 264;
constexpr int FisheyeTypeOffset = 32;
// Digital-channel states: 64 entries of 214 bytes, the state text at +164.
constexpr int DecoderEntrySize = 214;
constexpr int DecoderStateOffset = 164;
// Ability block of configuration command 0 (one byte per function), by device
// type: what every device offers, then what recorders and cameras add.
// 42, 47, 48, 52, 53, 54, 61, 67, 87: the network pages IP filter, NTP,
// PPPoE, mobile monitoring, UPnP, FTP, RTSP, cloud and IPv6.
constexpr int CommonAbilities[] = {2, 13, 14, 15, 16, 17, 42, 47, 48, 52, 53, 54, 61, 67, 87, 101};
// 197: the device's log storage switches (command 340), which recorders have.
// 166: the storage failure's automatic reboot.
constexpr int RecorderAbilities[] = {100, 145, 166, 197};
constexpr int CameraAbilities[] = {29, 100, 156};
// 174: snapshots at set times of day (command 252) in place of the week plan.
constexpr int TimedSnapshotAbility = 174;
constexpr int IpCameraType = 2;
// Restore defaults (RESUME_DEFAULT_INFO): bytes 0-2 offer the common, camera
// parameter and encode groups; bytes 3-12 of a write ask for a group each.
constexpr int OffersCommon = 0, OffersCameraParameter = 1, OffersEncode = 2;
constexpr int FirstRestoreByte = 3, LastRestoreByte = 12;
// Log storage switches: memory on, flash off.
constexpr int LogStorageCommand = 340;
// Alarm outputs: count at 12, then mode and status per output.
constexpr int AlarmOutCountOffset = 12;
constexpr int MaxAlarmOutputs = 8;

void putInt(std::string *bytes, size_t offset, int32_t value)
{
    if (offset + 4 <= bytes->size())
        std::memcpy(&(*bytes)[offset], &value, 4);
}

void putFlags(std::string *bytes, std::initializer_list<int> offsets)
{
    for (int offset : offsets)
        if (size_t(offset) < bytes->size())
            (*bytes)[size_t(offset)] = 1;
}

// Alarm records: the heads say what the device supports and how many
// channels, inputs and outputs it has, so that the pages offer their rows.
// Every linkage area (2556 bytes) gets delays a page can send back.
constexpr int LinkageRecordDelay = 128;
constexpr int LinkageAlarmOutDelay = 648;
constexpr int SeededDelay = 30;
// Exception events (ABNORMAL_ALARM_CONFIG_INFO): phone report, e-mail,
// buzzer and record shown (0-3), the five events offered (5-9), the network
// abort's record list half offered (10; 11 would hide the screen tip).
constexpr int ExceptionLinkages[] = {20, 2580, 5156, 7732, 10292};
// Video loss (VIDEO_LOSS_ALARM_CONFIG_INFO): support flags 0-5, channel
// counts at 8 and 12, alarm outputs at 16, the linkage area at 24.
constexpr int VideoLossLinkage = 24;
// Blur detection (BLUR_CHECK_ALARM_CONFIG_INFO): the video-loss head, then
// the level (24) and the check frequency (28); the linkage area at 32.
constexpr int BlurLinkage = 32;
constexpr int BlurLevel = 3;
constexpr int BlurCheckFrequency = 10;
// Alarm inputs (ALARM_IN_CONFIG_INFO): support flags 0, 2, 4, 5, 8-11, local
// inputs at 12, digital and analog channels at 16 and 20, alarm outputs at
// 24; 65 blocks of 2564 bytes from 28, each with its linkage area at +8.
constexpr int AlarmInBlocks = 28;
constexpr int AlarmInBlockSize = 2564;
constexpr int AlarmInBlockCount = 65;
constexpr int AlarmInLinkage = 8;

void putDelays(std::string *bytes, int linkage)
{
    putInt(bytes, size_t(linkage + LinkageRecordDelay), SeededDelay);
    putInt(bytes, size_t(linkage + LinkageAlarmOutDelay), SeededDelay);
}

void putText(std::string *bytes, size_t offset, size_t width, const std::string &text)
{
    if (offset + width <= bytes->size())
        bytes->replace(offset, std::min(text.size(), width - 1), text, 0, width - 1);
}

// An IPv4 address as the records hold it: 4 bytes, first octet first.
void putAddress(std::string *bytes, size_t offset, const std::string &dotted)
{
    unsigned parts[4] = {};
    if (std::sscanf(dotted.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) != 4
        || offset + 4 > bytes->size())
        return;
    for (size_t i = 0; i < 4; ++i)
        (*bytes)[offset + i] = char(parts[i] & 0xFF);
}

// The common network record (NET_CONFIG_INFO) and the network service
// records that devices start with.
namespace net {
constexpr int OffersDhcp = 0, HasOnvifPort = 3, Address = 72, Mask = 76, Gateway = 80, HttpPort = 84,
              TcpPort = 88, Mac = 117, MacWidth = 35, PrimaryDns = 320, SecondaryDns = 324, OnvifPort = 552,
              RtspOn = 2608, RtspPort = 2680;
// The RTSP block, which a write of service 19 hands the device.
constexpr size_t RtspBlock = 2608, RtspBlockSize = 412;
constexpr int RtspService = 19;
constexpr int FilterService = 0, NtpService = 5, PppoeService = 6, MobileService = 10, UpnpService = 11,
              FtpService = 12, CloudService = 25, Ipv6Service = 45;
constexpr int CloudMtu = 1500;
constexpr int HttpPortValue = 80, OnvifPortValue = 8899, RtspPortValue = 554, MobilePortValue = 34599;
} // namespace net

} // namespace

CConfigStore::CConfigStore(const Seed &seed)
    : m_seed(seed)
{
}

int CConfigStore::knownSize(Route route, const std::string &key)
{
    const int number = std::atoi(key.c_str());
    switch (route) {
    case Record: return Setwright_RecordSize(number);
    case NetService: return configtable::routeSize(configtable::RouteKind::NetService, number);
    case DeviceCommand:
        if (number == AbilityCommand)
            return AbilitySize;
        if (number == FisheyeCommand)
            return FisheyeSize;
        return configtable::routeSize(configtable::RouteKind::DeviceCommand, number);
    case Json: return 0;
    }
    return 0;
}

bool CConfigStore::makeDefault(Route route, const std::string &key, int channel, std::string *bytes) const
{
    if (route == Json) {
        if (key != "fVideo.Volume")
            return false;
        *bytes = R"({"AudioMode":"Line","LeftVolume":80,"RightVolume":80})";
        return true;
    }
    const int size = knownSize(route, key);
    if (size <= 0)
        return false;
    bytes->assign(size_t(size), '\0');
    const int number = std::atoi(key.c_str());
    if (route == DeviceCommand && number == AbilityCommand)
        (*bytes)[FisheyeAbilityOffset] = m_seed.fisheye ? 1 : 0;
    if (route == DeviceCommand && number == FisheyeCommand)
        putInt(bytes, FisheyeTypeOffset, m_seed.fisheye);
    if (route == DeviceCommand && number == LogStorageCommand)
        (*bytes)[0] = 1;
    if (route == Record && number == SW_SDK_NetDecorderChnStatusAll)
        for (int i = 0; i < std::min(m_seed.digitalChannels, 64); ++i) {
            const bool missing = std::find(m_seed.noSourceChannels.begin(), m_seed.noSourceChannels.end(), i)
                != m_seed.noSourceChannels.end();
            const std::string state = missing ? "NoConfig" : "Connected";
            bytes->replace(size_t(i * DecoderEntrySize + DecoderStateOffset), state.size(), state);
        }
    if (route == Record && number == SW_ALARM_OUT_CONFIG_INFO)
        putInt(bytes, AlarmOutCountOffset, std::clamp(m_seed.alarmOutputs, 0, MaxAlarmOutputs));
    if (route == Record)
        seedAlarmRecord(number, bytes);
    if (route == Record)
        seedVideoDetectRecord(m_seed, number, bytes);
    if (route == Record && number == SW_SDK_SystemFunction)
        seedAbilities(bytes);
    IntelligentSeeds::seed(route, number, m_seed, bytes);
    AnalyseSeeds::seed(route, number, m_seed, bytes);
    PlateCameraSeeds::seed(route, number, m_seed, bytes);
    if (route == Record && number == SW_RESUME_DEFAULT_INFO)
        seedRestoreOffer(bytes);
    if (route == Record && number == SW_NET_CONFIG_INFO)
        seedNetworkRecord(bytes);
    ChannelSeeds::seed(route, number, m_seed, bytes);
    if (route == Record && number == SW_DIGIT_CHANNEL_CONFIG_INFO && m_seed.deviceType == CDecoderOutputs::DecoderType)
        CDecoderOutputs::seedChannels(m_seed.digitalChannels, bytes);
    if (route == Record && number == SW_ENCODE_CONFIG_INFO)
        seedEncodeRecord(m_seed, bytes);
    if (route == NetService)
        seedNetServices(number, bytes);
    if (route == Record)
        seedSystemRecord(number, m_seed, bytes);
    if (route == Record)
        OverlaySeeds::seed(number, m_seed, bytes);
    if (route == Record)
        seedMaintenanceRecord(number, bytes);
    if (route == Record && number == SW_SYSTEM_VIRSION_INFO)
        bytes->replace(0, std::min(m_seed.version.size(), size_t(63)), m_seed.version, 0, 63);
    seedNetServiceRecord(route, number, bytes);
    seedNetLinkRecord(route, number, bytes);
    StorageSeeds::seed(route, number, bytes);
    seedNetPlatformRecord(route, number, bytes);
    if (route == Record)
        CDeviceAccounts::seedRecord(number, m_seed.channels, m_seed.adminPassword, bytes);
    return true;
}

void CConfigStore::seedAbilities(std::string *bytes) const
{
    for (int index : CommonAbilities)
        (*bytes)[size_t(index)] = 1;
    if (m_seed.deviceType == IpCameraType)
        for (int index : CameraAbilities)
            (*bytes)[size_t(index)] = 1;
    else
        for (int index : RecorderAbilities)
            (*bytes)[size_t(index)] = 1;
    if (m_seed.timedSnapshots)
        (*bytes)[size_t(TimedSnapshotAbility)] = 1;
}

void CConfigStore::seedAlarmRecord(int number, std::string *bytes) const
{
    const int digital = m_seed.digitalChannels;
    const int analog = std::max(0, m_seed.channels - digital);
    const int outputs = std::clamp(m_seed.alarmOutputs, 0, 128);
    if (number == SW_ABNORMAL_ALARM_CONFIG_INFO) {
        putFlags(bytes, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10});
        for (int linkage : ExceptionLinkages)
            putDelays(bytes, linkage);
    } else if (number == SW_VIDEO_LOSS_ALARM_CONFIG_INFO || number == SW_BLUR_CHECK_ALARM_CONFIG_INFO) {
        putFlags(bytes, {0, 1, 2, 3, 4, 5});
        putInt(bytes, 8, analog);
        putInt(bytes, 12, digital);
        putInt(bytes, 16, outputs);
        const bool blur = number == SW_BLUR_CHECK_ALARM_CONFIG_INFO;
        putDelays(bytes, blur ? BlurLinkage : VideoLossLinkage);
        if (blur) {
            putInt(bytes, 24, BlurLevel);
            putInt(bytes, 28, BlurCheckFrequency);
        }
    } else if (number == SW_ALARM_IN_CONFIG_INFO) {
        putFlags(bytes, {0, 4, 5, 8, 9, 10, 11});
        if (digital > 0 && m_seed.alarmInputs > 0)
            putFlags(bytes, {2});
        putInt(bytes, 12, m_seed.alarmInputs);
        putInt(bytes, 16, digital);
        putInt(bytes, 20, analog);
        putInt(bytes, 24, outputs);
        for (int block = 0; block < AlarmInBlockCount; ++block)
            putDelays(bytes, AlarmInBlocks + block * AlarmInBlockSize + AlarmInLinkage);
    }
}

void CConfigStore::setListenPort(int port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_seed.port = port;
}

void CConfigStore::seedNetworkRecord(std::string *bytes) const
{
    (*bytes)[net::OffersDhcp] = 1;
    (*bytes)[net::HasOnvifPort] = 1;
    putAddress(bytes, net::Address, m_seed.address);
    putAddress(bytes, net::Mask, "255.0.0.0");
    putAddress(bytes, net::Gateway, "127.0.0.1");
    putAddress(bytes, net::PrimaryDns, "127.0.0.53");
    putAddress(bytes, net::SecondaryDns, "127.0.0.1");
    putInt(bytes, net::HttpPort, net::HttpPortValue);
    putInt(bytes, net::TcpPort, m_seed.port);
    putInt(bytes, net::OnvifPort, net::OnvifPortValue);
    putText(bytes, net::Mac, net::MacWidth, m_seed.mac);
    (*bytes)[net::RtspOn] = 1;
    putInt(bytes, net::RtspPort, net::RtspPortValue);
}

// A time server given by name, an IPv6 address, a PPPoE account not in use,
// one banned address with the filter off, UPnP mapping the device's ports,
// the cloud service with its MTU, mobile monitoring on its port and an FTP
// server.
void CConfigStore::seedNetServices(int service, std::string *bytes) const
{
    switch (service) {
    case net::NtpService:
        (*bytes)[0] = 1;
        putText(bytes, 4, 68, "pool.ntp.org");
        putInt(bytes, 72, 123);
        putInt(bytes, 208, 60);
        putInt(bytes, 212, 13); // a server given by the operator
        break;
    case net::Ipv6Service:
        putText(bytes, 33, 64, "2001:db8::10");
        putText(bytes, 97, 64, "2001:db8::1");
        putInt(bytes, 164, 64);
        break;
    case net::PppoeService:
        putText(bytes, 76, 64, "dvr@isp");
        break;
    case net::FilterService:
        putAddress(bytes, 4, "127.0.0.250");
        break;
    case net::FtpService:
        (*bytes)[0] = 1;
        putText(bytes, 4, 64, "ftp.example.com");
        putInt(bytes, 72, 21);
        putText(bytes, 76, 64, "dvr");
        putText(bytes, 208, 260, "/records");
        putInt(bytes, 468, 100);
        break;
    case net::CloudService:
        (*bytes)[0] = 1;
        putInt(bytes, 4, net::CloudMtu);
        break;
    case net::MobileService:
        (*bytes)[0] = 1;
        putInt(bytes, 72, net::MobilePortValue);
        break;
    case net::UpnpService:
        (*bytes)[0] = 1;
        (*bytes)[1] = 1;
        putInt(bytes, 4, net::HttpPortValue);
        putInt(bytes, 8, m_seed.port);
        putInt(bytes, 12, net::MobilePortValue);
        break;
    default:
        break;
    }
}

// The device keeps its network record whole; a write of the RTSP service
// changes only that record's RTSP block.
void CConfigStore::applyRtspBlock(int channel, const std::string &bytes)
{
    const std::string key = std::to_string(SW_NET_CONFIG_INFO);
    std::string &record = m_entries[Key{Record, key, channel}];
    if (record.empty() && !makeDefault(Record, key, channel, &record))
        return;
    if (bytes.size() >= net::RtspBlock + net::RtspBlockSize && record.size() >= net::RtspBlock + net::RtspBlockSize)
        record.replace(net::RtspBlock, net::RtspBlockSize, bytes, net::RtspBlock, net::RtspBlockSize);
}

void CConfigStore::seedRestoreOffer(std::string *bytes) const
{
    (*bytes)[OffersCommon] = 1;
    (*bytes)[OffersCameraParameter] = m_seed.deviceType == IpCameraType ? 1 : 0;
    (*bytes)[OffersEncode] = 1;
}

// The records of each group a restore asks for (bytes 3-12): general,
// encode, record, network services, network, alarm, common, users, display,
// camera parameters. Network services are every service record.
void CConfigStore::restoreDefaults(const std::string &request)
{
    static const std::vector<int> Groups[LastRestoreByte - FirstRestoreByte + 1] = {
        {SW_GENERAL_CONFIG_INFO},
        {SW_ENCODE_CONFIG_INFO},
        {SW_RECORDSETTING_CONFIG, SW_SDK_SnapshotConfig, SW_SNAPSCHDULE_CONFIG},
        {},
        {SW_NET_CONFIG_INFO},
        {SW_MOTION_ALARM_CONFIG_INFO, SW_SHELTER_ALARM_CONFIG_INFO, SW_VIDEO_LOSS_ALARM_CONFIG_INFO,
         SW_ALARM_IN_CONFIG_INFO, SW_ALARM_OUT_CONFIG_INFO, SW_ABNORMAL_ALARM_CONFIG_INFO},
        {SW_UART_CONFIG_INFO, SW_PTZ_CONFIG_INFO, SW_AUTOMAINTAIN_CONFIG},
        {SW_USER_MANAGE_INFO},
        {SW_OUTPUT_MODE_CONFIG_INFO},
        {SW_CAMERA_PARAM_INFO},
    };
    constexpr int NetServicesByte = 6;
    for (int byte = FirstRestoreByte; byte <= LastRestoreByte && byte < int(request.size()); ++byte) {
        if (!request[size_t(byte)])
            continue;
        const std::vector<int> &records = Groups[byte - FirstRestoreByte];
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            const int route = std::get<0>(it->first);
            const int number = std::atoi(std::get<1>(it->first).c_str());
            const bool inGroup = (route == Record && std::find(records.begin(), records.end(), number) != records.end())
                || (byte == NetServicesByte && route == NetService);
            it = inGroup ? m_entries.erase(it) : std::next(it);
        }
    }
}

// The accounts and the security questions belong to the device, whatever
// channel a page is bound to.
int CConfigStore::storedChannel(Route route, const std::string &key, int channel)
{
    if (route == Record && CDeviceAccounts::isDeviceRecord(std::atoi(key.c_str())))
        return -1;
    return OverlaySeeds::storedChannel(route, key, IntelligentSeeds::storedChannel(route, key, channel));
}

int CConfigStore::changeAccounts(int recordId, bool remove, const std::string &request)
{
    const std::string key = std::to_string(SW_USER_MANAGE_INFO);
    std::lock_guard<std::mutex> lock(m_lock);
    std::string record;
    auto it = m_entries.find(Key{Record, key, -1});
    if (it != m_entries.end())
        record = it->second;
    else if (!makeDefault(Record, key, -1, &record))
        return CDeviceAccounts::Full;
    const int status = CDeviceAccounts::apply(recordId, remove, request, &record);
    if (status == 0)
        m_entries[Key{Record, key, -1}] = std::move(record);
    return status;
}

bool CConfigStore::read(Route route, const std::string &key, int channel, std::string *bytes)
{
    channel = storedChannel(route, key, channel);
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_entries.find(Key{route, key, channel});
    if (it != m_entries.end())
        *bytes = it->second;
    else if (!makeDefault(route, key, channel, bytes))
        return false;
    auto resized = m_nextReadBytes.find(RouteKey{route, key});
    if (resized != m_nextReadBytes.end()) {
        bytes->resize(size_t(resized->second), '\0');
        m_nextReadBytes.erase(resized);
    }
    return true;
}

void CConfigStore::resizeNextRead(Route route, const std::string &key, int bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_nextReadBytes[RouteKey{route, key}] = std::max(bytes, 0);
}

bool CConfigStore::write(Route route, const std::string &key, int channel, const std::string &bytes)
{
    const int size = route == Record ? knownSize(route, key) : 0;
    if (route == Record && int(bytes.size()) != size)
        return false;
    channel = storedChannel(route, key, channel);
    std::lock_guard<std::mutex> lock(m_lock);
    if (route == Record && std::atoi(key.c_str()) == SW_RESUME_DEFAULT_INFO) {
        restoreDefaults(bytes);
        return true;
    }
    if (StorageSeeds::isDiskRecord(route, key)) {
        std::string &disks = m_entries[Key{route, key, channel}];
        if (disks.empty() && !makeDefault(route, key, channel, &disks))
            return false;
        StorageSeeds::applyDiskControl(bytes, &disks);
        return true;
    }
    m_entries[Key{route, key, channel}] = bytes;
    if (route == NetService && std::atoi(key.c_str()) == net::RtspService)
        applyRtspBlock(channel, bytes);
    return true;
}

// State file: per entry route, key length, key, channel, byte count, bytes.
bool CConfigStore::save(const std::string &path) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto &[key, bytes] : m_entries) {
            const int32_t head[2] = {std::get<0>(key), int32_t(std::get<1>(key).size())};
            out.write(reinterpret_cast<const char *>(head), sizeof(head));
            out.write(std::get<1>(key).data(), std::streamsize(std::get<1>(key).size()));
            const int32_t tail[2] = {std::get<2>(key), int32_t(bytes.size())};
            out.write(reinterpret_cast<const char *>(tail), sizeof(tail));
            out.write(bytes.data(), std::streamsize(bytes.size()));
        }
        if (!out)
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool CConfigStore::load(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::map<Key, std::string> entries;
    for (;;) {
        int32_t head[2];
        if (!in.read(reinterpret_cast<char *>(head), sizeof(head)))
            break;
        if (head[1] < 0 || head[1] > 4096)
            return false;
        std::string name(size_t(head[1]), '\0');
        int32_t tail[2];
        if (!in.read(name.data(), head[1]) || !in.read(reinterpret_cast<char *>(tail), sizeof(tail))
            || tail[1] < 0 || tail[1] > (64 << 20))
            return false;
        std::string bytes(size_t(tail[1]), '\0');
        if (!in.read(bytes.data(), tail[1]))
            return false;
        entries[Key{head[0], name, tail[0]}] = std::move(bytes);
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries = std::move(entries);
    return true;
}

} // namespace devsim
