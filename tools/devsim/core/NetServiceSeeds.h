#pragma once

#include <string>

namespace devsim {

// What simulated devices start with for the network services that the
// e-mail and DDNS pages edit: the abilities that offer those pages, a mail
// account, the DDNS providers and their entries. route and number as the
// configuration store names them; other records are left as they are.
void seedNetServiceRecord(int route, int number, std::string *bytes);

} // namespace devsim
