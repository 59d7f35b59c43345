#pragma once

// IPv6 address checks of the device network pages, reached through the
// gateway (which forwards its members of the same names). An address is 16
// bytes in network order, exchanged as 32 lower-case hex digits.
class CIpv6Address
{
public:
    // 1 and out = 32 hex digits with a terminator (33 bytes); 0 when the
    // address is rejected (out untouched).
    static int ipv6ToHexString(char *out, const char *address);
    // 1 with the 16 bytes, or 0 after logging why the address was rejected.
    static int parseIpv6Address(const char *address, unsigned char out[16]);
    // The number of equal leading bits of two hex strings of ipv6ToHexString.
    static int getIpv6PrefixLength(const char *hexA, const char *hexB);
};
