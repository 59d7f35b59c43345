#include "NetServiceSeeds.h"

#include "CConfigStore.h"
#include "Setwright.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace devsim {

namespace {

// Ability bytes: 44 DDNS, 45 e-mail, 97 the TLS mail encryption.
constexpr int NetServiceAbilities[] = {44, 45, 97};

// Network services: 3 the mail account (716 bytes), 1001 the DDNS provider
// names (a count, then five names of 64 bytes), 2 the five DDNS entries
// (336 bytes each: switch, domain at 66, user at 204, password at 268).
constexpr int MailService = 3, DdnsProviderService = 1001, DdnsEntryService = 2;
constexpr size_t NameWidth = 64, EntrySize = 336;
constexpr size_t EntryDomain = 66, EntryUser = 204;
const char *const Providers[] = {"Brovane DDNS", "DynDNS", "No-IP", "Oray"};

void putInt(std::string *bytes, size_t offset, int32_t value)
{
    if (offset + 4 <= bytes->size())
        std::memcpy(&(*bytes)[offset], &value, 4);
}

void putText(std::string *bytes, size_t offset, size_t width, const std::string &text)
{
    if (offset + width <= bytes->size())
        bytes->replace(offset, std::min(text.size(), width - 1), text, 0, width - 1);
}

// Mail over SSL to the operators' address.
void seedMail(std::string *bytes)
{
    (*bytes)[0] = 1;
    putText(bytes, 4, 64, "smtp.example.com");
    putInt(bytes, 72, 465);
    putText(bytes, 76, 64, "dvr@example.com");
    (*bytes)[208] = 1; // SSL
    putText(bytes, 209, 64, "dvr@example.com");
    putText(bytes, 273, 32, "ops@example.com");
    putText(bytes, 593, 64, "Alarm from the recorder");
}

void seedProviders(std::string *bytes)
{
    putInt(bytes, 0, int32_t(std::size(Providers)));
    for (size_t i = 0; i < std::size(Providers); ++i)
        putText(bytes, 4 + NameWidth * i, NameWidth, Providers[i]);
}

// The Brovane entry (the first) holds no registration yet; the device uses
// DynDNS with an account of its own.
void seedEntries(std::string *bytes)
{
    const size_t dynDns = EntrySize;
    (*bytes)[dynDns] = 1;
    putText(bytes, dynDns + EntryDomain, 64, "office-dvr.dyndns.org");
    putText(bytes, dynDns + EntryUser, 64, "officedvr");
}

} // namespace

void seedNetServiceRecord(int route, int number, std::string *bytes)
{
    if (route == CConfigStore::Record && number == SW_SDK_SystemFunction) {
        for (int index : NetServiceAbilities)
            if (size_t(index) < bytes->size())
                (*bytes)[size_t(index)] = 1;
        return;
    }
    if (route != CConfigStore::NetService)
        return;
    switch (number) {
    case MailService: seedMail(bytes); break;
    case DdnsProviderService: seedProviders(bytes); break;
    case DdnsEntryService: seedEntries(bytes); break;
    default: break;
    }
}

} // namespace devsim
