#include "NetPlatformSeeds.h"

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

// Ability bytes: 50 registration servers, 56 alarm center, 62 SMS, 63 MMS,
// 64 access server, 65 SDK platform, 66 God Eye, 71 push messages, 74
// domain server.
constexpr int NetPlatformAbilities[] = {50, 56, 62, 63, 64, 65, 66, 71, 74};

// Network services by number.
constexpr int ArspService = 8, AlarmCenterService = 14, SmsService = 20, MmsService = 21, DasService = 22,
              SdkPlatformService = 23, GodEyeService = 24, PushService = 29, DomainService = 32;

// Five protocol slots of 276 bytes (name at 1, address at 68, port at 136,
// alarm and log reports at 272 and 273); three hold no protocol.
void seedAlarmCenter(std::string *bytes)
{
    constexpr size_t Entry = 276;
    const char *const names[] = {"NONE", "ContactID", "NONE", "SIA-DC09", "NONE"};
    for (size_t i = 0; i < std::size(names); ++i)
        putText(bytes, Entry * i + 1, 67, names[i]);
    putFlag(bytes, Entry);
    putText(bytes, Entry + 68, 68, "127.0.0.50");
    putInt(bytes, Entry + 136, 7200);
    putFlag(bytes, Entry + 272);
    putText(bytes, Entry * 3 + 68, 68, "127.0.0.51");
    putInt(bytes, Entry * 3 + 136, 7201);
}

// Five server-type slots of 344 bytes (name at 1, interval at 68, address
// at 136, port at 204, user at 208, password at 272): NanRui registers.
void seedArsp(std::string *bytes)
{
    constexpr size_t Entry = 344;
    const char *const names[] = {"None", "NanRui", "None", "Custom", "None"};
    for (size_t i = 0; i < std::size(names); ++i)
        putText(bytes, Entry * i + 1, 67, names[i]);
    putFlag(bytes, Entry);
    putInt(bytes, Entry + 68, 30);
    putText(bytes, Entry + 136, 68, "127.0.0.60");
    putInt(bytes, Entry + 204, 7300);
    putText(bytes, Entry + 208, 64, "arsp-user");
    putText(bytes, Entry + 272, 72, "arsp-pass");
    putText(bytes, Entry * 3 + 136, 68, "127.0.0.61");
    putInt(bytes, Entry * 3 + 204, 7301);
}

void seedSms(std::string *bytes)
{
    putFlag(bytes, 0);
    putText(bytes, 1, 16, "13800000001");
    putText(bytes, 17, 16, "13800000002");
    putInt(bytes, 52, 3);
}

void seedMms(std::string *bytes)
{
    putFlag(bytes, 0);
    putText(bytes, 1, 16, "13900000001");
    putText(bytes, 49, 40, "mmsgw.example.com");
    putInt(bytes, 92, 80);
    putText(bytes, 96, 40, "mmsc.example.com");
    putInt(bytes, 136, 8080);
}

// The switch at 4; server, port, box ID and subscriber count besides it.
void seedPush(std::string *bytes)
{
    putFlag(bytes, 4);
    putText(bytes, 5, 67, "push.example.com");
    putInt(bytes, 72, 8000);
    putText(bytes, 76, 152, "BOX-0001");
    putInt(bytes, 228, 12);
}

void seedDas(std::string *bytes)
{
    putFlag(bytes, 0);
    putText(bytes, 1, 64, "das.example.com");
    putInt(bytes, 68, 9500);
    putText(bytes, 72, 64, "das-user");
    putText(bytes, 136, 64, "das-pass");
    putText(bytes, 200, 64, "SN-DVR-0001");
}

void seedDomainServer(std::string *bytes)
{
    putFlag(bytes, 0);
    putText(bytes, 8, 64, "domain.example.com");
    putInt(bytes, 72, 6000);
    putText(bytes, 76, 64, "domain-user");
    putText(bytes, 140, 88, "domain-pass");
}

void seedGodEye(std::string *bytes)
{
    putFlag(bytes, 0);
    putText(bytes, 1, 67, "godeye.example.com");
    putInt(bytes, 68, 6001);
    putText(bytes, 72, 64, "godeye2.example.com");
    putInt(bytes, 136, 6002);
}

// The link on, carrier 1 (ISP_TELCOM), four texts of 32 bytes, the
// platform's address and port.
void seedSdkPlatform(std::string *bytes)
{
    putInt(bytes, 0, 1);
    putInt(bytes, 4, 1);
    putText(bytes, 8, 32, "platform");
    putText(bytes, 40, 32, "DVR-01");
    putText(bytes, 72, 32, "sdk-user");
    putText(bytes, 104, 32, "sdk-pass");
    putAddress(bytes, 136, "127.0.0.70");
    putInt(bytes, 140, 8010);
}

} // namespace

void seedNetPlatformRecord(int route, int number, std::string *bytes)
{
    if (route == CConfigStore::Record && number == SW_SDK_SystemFunction) {
        for (int index : NetPlatformAbilities)
            putFlag(bytes, size_t(index));
        return;
    }
    if (route != CConfigStore::NetService)
        return;
    switch (number) {
    case AlarmCenterService: seedAlarmCenter(bytes); break;
    case ArspService: seedArsp(bytes); break;
    case SmsService: seedSms(bytes); break;
    case MmsService: seedMms(bytes); break;
    case PushService: seedPush(bytes); break;
    case DasService: seedDas(bytes); break;
    case DomainService: seedDomainServer(bytes); break;
    case GodEyeService: seedGodEye(bytes); break;
    case SdkPlatformService: seedSdkPlatform(bytes); break;
    default: break;
    }
}

} // namespace devsim
