#pragma once

#include <string>

namespace devsim {

// What simulated devices start with for the platform links of the network
// pages: the abilities that offer the SMS, MMS, push-message, alarm-center,
// registration, access-server, domain-server, God Eye and SDK-platform
// pages, and their records, with the lists the device offers (alarm-center
// protocols with empty "NONE" slots, registration server types with "None"
// slots). route and number as the configuration store names them; other
// records are left as they are.
void seedNetPlatformRecord(int route, int number, std::string *bytes);

} // namespace devsim
