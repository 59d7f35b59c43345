#include "CIpv6Address.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <cstdio>
#include <cstring>

namespace {

int reject(const char *pattern, const char *address)
{
    qInfo().noquote() << QString::fromLatin1(pattern).arg(QString::fromLatin1(address));
    return 0;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// Groups of a colon-separated run of hex groups ("" gives none).
QList<unsigned> groupsOf(const QByteArray &text)
{
    QList<unsigned> groups;
    if (text.isEmpty())
        return groups;
    for (const QByteArray &part : text.split(':'))
        groups << part.toUInt(nullptr, 16);
    return groups;
}

} // namespace

int CIpv6Address::parseIpv6Address(const char *address, unsigned char out[16])
{
    if (!address || !out)
        return 0;
    const QByteArray text(address);
    const int n = int(text.size());
    const char *invalid = "Invalid ipv6 addr[%1]!";
    if (n < 3 || (text[0] == ':' && text[1] != ':') || (text[n - 1] == ':' && text[n - 2] != ':'))
        return reject(invalid, address);
    for (char c : text)
        if (c != ':' && !isHexDigit(c))
            return reject(invalid, address);

    // One "::" at most, and no group of more than 4 digits anywhere (a longer
    // group would otherwise be cut to its first four digits).
    int doubleColon = -1;
    int run = 0;
    for (int i = 0; i < n; ++i) {
        if (text[i] != ':') {
            if (++run > 4)
                return reject("Invalid ipv6 addr[%1], every 2Bytes not more than 4 chars!", address);
            continue;
        }
        run = 0;
        if (i + 1 < n && text[i + 1] == ':') {
            if (doubleColon >= 0)
                return reject("Invalid ipv6 addr[%1],:: appears once!", address);
            doubleColon = i;
        }
    }

    QList<unsigned> groups;
    const char *format = "Invalid ipv6 addr [%1] format!";
    if (doubleColon < 0) {
        groups = groupsOf(text);
        if (groups.size() != 8)
            return reject(format, address);
    } else {
        const QList<unsigned> before = groupsOf(text.left(doubleColon));
        const QList<unsigned> after = groupsOf(text.mid(doubleColon + 2));
        // "::" stands for at least one zero group.
        const int zeros = 8 - int(before.size()) - int(after.size());
        if (zeros < 1)
            return reject(format, address);
        groups = before;
        for (int i = 0; i < zeros; ++i)
            groups << 0u;
        groups << after;
    }
    for (int i = 0; i < 8; ++i) {
        out[2 * i] = static_cast<unsigned char>(groups[i] >> 8);
        out[2 * i + 1] = static_cast<unsigned char>(groups[i] & 0xFF);
    }
    return 1;
}

int CIpv6Address::ipv6ToHexString(char *out, const char *address)
{
    unsigned char bytes[16];
    if (!out || !parseIpv6Address(address, bytes))
        return 0;
    for (int i = 0; i < 16; ++i)
        std::snprintf(out + 2 * i, 3, "%02x", bytes[i]);
    return 1;
}

int CIpv6Address::getIpv6PrefixLength(const char *hexA, const char *hexB)
{
    if (!hexA || !hexB)
        return 0;
    const int n = int(qMin(std::strlen(hexA), std::strlen(hexB)));
    int i = 0;
    while (i < n && hexA[i] == hexB[i])
        ++i;
    if (i == n)
        return 4 * n;
    const int a = hexValue(hexA[i]);
    const int b = hexValue(hexB[i]);
    int equalBits = 0;
    for (int bit = 3; bit >= 0 && ((a >> bit) & 1) == ((b >> bit) & 1); --bit)
        ++equalBits;
    return 4 * i + equalBits;
}
