#pragma once

// What the Wi-Fi, 3G, VPN, SIP platform, keyboard and serial page tests
// share: the Wi-Fi search answer as a device sends it.
#include "FixtureConfigTransport.h"
#include "network/CNetWifiConfig.h"

#include <QList>
#include <algorithm>
#include <limits>

namespace NetLinkFixture {

struct Network
{
    QByteArray ssid;
    int signal;
    QByteArray encryption;
    QByteArray authMode;
    QByteArray copied = "unread-44"; // entry bytes 44-75, which the page copies unread
};

// Entry offsets: name, signal level, the unread block, encryption, authentication.
constexpr int kEntrySsid = 0, kEntrySignal = 36, kEntryCopied = 44, kEntryEncryption = 76, kEntryAuthMode = 108;

constexpr int kCountOfNetworks = std::numeric_limits<int>::min();

// A search answer of size bytes (4484 as the device sends it) with count
// (the number of networks unless given) and the networks' entries.
inline QByteArray wifiAnswer(const QList<Network> &networks, int count = kCountOfNetworks,
                             int size = CNetWifiConfig::kSearchSize)
{
    RecordBuilder answer(std::max(size, 4 + CNetWifiConfig::kEntrySize * int(networks.size())));
    answer.int32(0, count == kCountOfNetworks ? int(networks.size()) : count);
    for (int i = 0; i < networks.size(); ++i) {
        const int entry = 4 + CNetWifiConfig::kEntrySize * i;
        answer.text(entry + kEntrySsid, 36, networks[i].ssid)
            .int32(entry + kEntrySignal, networks[i].signal)
            .text(entry + kEntryCopied, 32, networks[i].copied)
            .text(entry + kEntryEncryption, 32, networks[i].encryption)
            .text(entry + kEntryAuthMode, 32, networks[i].authMode);
    }
    return answer.bytes().left(size);
}

inline QList<Network> threeNetworks()
{
    return {{"Office-WPA2", 5, "AES", "WPA2-PSK"},
            {"Warehouse", 2, "WEP", "SHARED"},
            {QByteArray("Café-Gäste"), 7, "NONE", "OPEN"}};
}

} // namespace NetLinkFixture
