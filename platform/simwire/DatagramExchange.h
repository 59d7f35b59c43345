#pragma once

#include "SimMessage.h"

#include <string>
#include <vector>

namespace simwire {

// Sends request as one UDP datagram to every "address:port" of targets
// (separated by ';', IPv4 loopback only) and collects the replies that come
// within timeoutMs (only the first when firstOnly).
std::vector<Message> exchangeDatagrams(const std::string &targets, const Message &request, int timeoutMs,
                                       bool firstOnly);

} // namespace simwire
