#pragma once

#include "TavrinTypes.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

namespace tavrin {

// The devices found by the last LAN searches, IPv4 and IPv6 apart, each
// under its key text: serial_MAC (vendors 0 and 10), serial_serial (1 and 5),
// MAC_MAC (3); other vendors by serial_MAC.
class CLanDeviceTable
{
public:
    static CLanDeviceTable *Instance();

    static QString keyOf(const Tavrin_LanDeviceInfo &entry);

    // Replaces the table of that address family with the search's results.
    void store(const QList<Tavrin_LanDeviceInfo> &entries, bool ipv6);
    // The entry under key, IPv4 table first.
    bool find(const QString &key, Tavrin_LanDeviceInfo *out) const;
    void update(const QString &key, const Tavrin_LanDeviceInfo &entry);
    // The entry found at the address in the IPv4 or the IPv6 table: the one
    // with that TCP port, else the only one at the address.
    bool findByAddress(const QString &address, int port, bool ipv6, Tavrin_LanDeviceInfo *out) const;

private:
    CLanDeviceTable() = default;
    ~CLanDeviceTable();
    mutable QMutex m_mutex;
    QHash<QString, Tavrin_LanDeviceInfo> m_ipv4;
    QHash<QString, Tavrin_LanDeviceInfo> m_ipv6;
};

} // namespace tavrin
