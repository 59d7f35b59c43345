#pragma once

#include <map>
#include <mutex>
#include <string>

namespace devsim {

// The Brovane DDNS service that the simulated devices register their domains
// with: one per simulator, so that a domain one device holds is refused to
// another. Answers are the service's codes as the device SDK reports them
// (DdnsRegistration).
class CDdnsService
{
public:
    // The answer to a device's registration (device command 229): the block
    // of DDNS entries, whose first entry is the service's. Its switch on
    // registers or keeps its domain, off removes the device's domain.
    int registerDomain(const std::string &device, const std::string &entries);
    // The status answer (device command 266): the device's address and
    // connected while it holds a domain, else empty and not connected.
    std::string status(const std::string &device, const std::string &address) const;

private:
    static bool validDomain(const std::string &domain);

    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_domainOf; // device serial -> domain
};

} // namespace devsim
