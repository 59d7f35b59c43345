#pragma once

// NET_CONFIG_INFO, the device's common network record (3024 bytes), which
// the TCP/IP page (command 2) and the RTSP page (command 12) each keep a copy
// of. Byte offsets; integers little-endian, addresses first octet first,
// flags 0 or 1. Every byte not named here goes back as the device sent it.
namespace NetConfigRecord {

constexpr int kSize = 3024;

constexpr int kOffersDhcp = 0;
constexpr int kOffersAdap = 1;
constexpr int kHasOnvifPort = 3;
constexpr int kOffersOnvifProtect = 5;
constexpr int kAddress = 72;
constexpr int kMask = 76;
constexpr int kGateway = 80;
constexpr int kHttpPort = 84;
constexpr int kTcpPort = 88;
constexpr int kTransPolicy = 112;
constexpr int kHighSpeedDownload = 116;
constexpr int kMac = 117;
constexpr int kMacWidth = 35; // up to the DHCP flag; read only
constexpr int kDhcpOn = 152;
constexpr int kAdapOn = 317;
constexpr int kPrimaryDns = 320;
constexpr int kSecondaryDns = 324;
constexpr int kOnvifPort = 552;
constexpr int kRtspOn = 2608;
constexpr int kRtspPort = 2680;
constexpr int kOnvifProtectOn = 3020;

} // namespace NetConfigRecord
