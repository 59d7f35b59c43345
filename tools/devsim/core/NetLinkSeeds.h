#pragma once

#include <string>

namespace devsim {

// What simulated devices start with for their own network links: the
// abilities that offer the Wi-Fi, 3G, VPN, SIP platform, network keyboard
// and serial transmission pages, the networks a Wi-Fi search finds, and a
// record for each of those pages. route and number as the configuration
// store names them; other records are left as they are.
void seedNetLinkRecord(int route, int number, std::string *bytes);

} // namespace devsim
