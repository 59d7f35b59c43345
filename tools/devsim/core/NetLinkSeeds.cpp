#include "NetLinkSeeds.h"

#include "CConfigStore.h"
#include "SeedFields.h"
#include "Setwright.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace devsim {

namespace {

using namespace SeedFields;

// Ability bytes: 51 3G, 55 Wi-Fi, 68 VPN, 69 network keyboard, 70 the SIP
// platform, 90 its SIP address row, 152 serial transparent transmission.
constexpr int NetLinkAbilities[] = {51, 55, 68, 69, 70, 90, 152};

// Network services: 9 the 3G link, 13 the Wi-Fi link, 26 the VPN client,
// 28 the SIP platform, 35 the TUTK platform link, -1004 the network
// keyboard; device command 188 the serial transparent transmission.
constexpr int ThreeGService = 9, WifiService = 13, VpnService = 26, SpvmnService = 28, TutkService = 35,
              KeyboardService = -1004;
constexpr int SerialTransCommand = 188;

// The Wi-Fi search answer: a count, then entries of 140 bytes (name, signal
// level 0-5, encryption at 76, authentication at 108).
struct FoundNetwork
{
    const char *ssid;
    int signal;
    const char *encryption;
    const char *authMode;
};
const FoundNetwork FoundNetworks[] = {
    {"Office-WPA2", 5, "AES", "WPA2-PSK"},
    {"Warehouse", 2, "WEP", "SHARED"},
    {"Guest", 1, "NONE", "OPEN"},
};
constexpr size_t WifiEntrySize = 140;

void seedWifiSearch(std::string *bytes)
{
    putInt(bytes, 0, int32_t(std::size(FoundNetworks)));
    for (size_t i = 0; i < std::size(FoundNetworks); ++i) {
        const size_t entry = 4 + WifiEntrySize * i;
        putText(bytes, entry, 36, FoundNetworks[i].ssid);
        putInt(bytes, entry + 36, FoundNetworks[i].signal);
        putText(bytes, entry + 76, 32, FoundNetworks[i].encryption);
        putText(bytes, entry + 108, 32, FoundNetworks[i].authMode);
    }
}

// Joined to the WPA2 network with a fixed address; DHCP offered, off.
void seedWifi(std::string *bytes)
{
    (*bytes)[0] = 1;
    (*bytes)[168] = 1;
    putText(bytes, 169, 36, "Office-WPA2");
    putText(bytes, 244, 32, "AES");
    putText(bytes, 276, 32, "WPA2-PSK");
    putInt(bytes, 308, 1);
    putText(bytes, 312, 128, "wifi-passphrase");
    putAddress(bytes, 440, "10.0.0.20");
    putAddress(bytes, 444, "255.255.255.0");
    putAddress(bytes, 448, "10.0.0.1");
}

// A WCDMA link through the operator's access point.
void seed3G(std::string *bytes)
{
    (*bytes)[0] = 1;
    putInt(bytes, 4, 2);
    putText(bytes, 8, 64, "cmnet");
    putText(bytes, 72, 64, "*99#");
    putText(bytes, 136, 64, "mobile");
    putText(bytes, 200, 64, "mobile-pass");
    putAddress(bytes, 264, "10.64.0.7");
}

// A server given by name and port.
void seedVpn(std::string *bytes)
{
    (*bytes)[0] = 1;
    (*bytes)[4] = 1;
    putAddress(bytes, 8, "10.8.0.1");
    putText(bytes, 12, 64, "vpnuser");
    putText(bytes, 76, 64, "vpn-pass");
    putAddress(bytes, 140, "10.8.0.20");
    putText(bytes, 144, 64, "vpn.example.com");
    putInt(bytes, 208, 1723);
}

void putUint16(std::string *bytes, size_t offset, uint16_t value)
{
    (*bytes)[offset] = char(value & 0xFF);
    (*bytes)[offset + 1] = char(value >> 8);
}

// Registered with a platform server; channel 1 and alarm input 1 numbered.
void seedSpvmn(std::string *bytes)
{
    (*bytes)[0] = 1;
    putText(bytes, 1, 64, "10.20.0.5");
    putUint16(bytes, 66, 5060);
    putUint16(bytes, 68, 5061);
    putText(bytes, 134, 64, "3402000000");
    putText(bytes, 198, 64, "34020000001320000001");
    putText(bytes, 262, 64, "sip-pass");
    putInt(bytes, 328, 60);
    putInt(bytes, 332, 3600);
    putText(bytes, 336, 64, "34020000001310000001");
    putInt(bytes, 4432, 1);
    putText(bytes, 4688, 64, "34020000001340000001");
    putInt(bytes, 8784, 2);
}

// The offered transfer and keyboard protocols, one of each chosen.
void seedKeyboard(std::string *bytes)
{
    static const char *const Transfers[] = {"TCP", "UDP"};
    static const char *const Keyboards[] = {"NETKB-A", "NETKB-B", "PELCO-KBD"};
    (*bytes)[0] = 1;
    putText(bytes, 1, 7, "TCP");
    putInt(bytes, 8, 8000);
    putText(bytes, 12, 32, "NETKB-B");
    putInt(bytes, 44, 1);
    putInt(bytes, 48, int32_t(std::size(Transfers)));
    for (size_t i = 0; i < std::size(Transfers); ++i)
        putText(bytes, 52 + 32 * i, 32, Transfers[i]);
    putInt(bytes, 1076, int32_t(std::size(Keyboards)));
    for (size_t i = 0; i < std::size(Keyboards); ++i)
        putText(bytes, 1080 + 32 * i, 32, Keyboards[i]);
}

// RS232 passed through over TCP to a server.
void seedSerialTrans(std::string *bytes)
{
    (*bytes)[0] = 1;
    putInt(bytes, 4, 1);
    putInt(bytes, 8, 0);
    putText(bytes, 12, 64, "serial.example.com");
    putInt(bytes, 76, 9000);
}

// Linked to the P2P platform under its UID.
void seedTutk(std::string *bytes)
{
    putInt(bytes, 0, 1);
    putText(bytes, 72, 320, "SIMTUTK0000000000001");
}

} // namespace

void seedNetLinkRecord(int route, int number, std::string *bytes)
{
    if (route == CConfigStore::Record && number == SW_SDK_SystemFunction) {
        for (int index : NetLinkAbilities)
            if (size_t(index) < bytes->size())
                (*bytes)[size_t(index)] = 1;
        return;
    }
    if (route == CConfigStore::Record && number == SW_SDK_NetWifiDeviceAll) {
        seedWifiSearch(bytes);
        return;
    }
    if (route == CConfigStore::DeviceCommand && number == SerialTransCommand) {
        seedSerialTrans(bytes);
        return;
    }
    if (route != CConfigStore::NetService)
        return;
    switch (number) {
    case WifiService: seedWifi(bytes); break;
    case ThreeGService: seed3G(bytes); break;
    case VpnService: seedVpn(bytes); break;
    case SpvmnService: seedSpvmn(bytes); break;
    case KeyboardService: seedKeyboard(bytes); break;
    case TutkService: seedTutk(bytes); break;
    default: break;
    }
}

} // namespace devsim
