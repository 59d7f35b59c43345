#include "CLanDeviceTable.h"

#include "TextField.h"

namespace tavrin {

CLanDeviceTable *CLanDeviceTable::Instance()
{
    static CLanDeviceTable table;
    return &table;
}

// The table goes at exit, after the last search that filled it on a thread
// of its own; its lock orders the end after that search's store.
CLanDeviceTable::~CLanDeviceTable()
{
    QMutexLocker lock(&m_mutex);
}

QString CLanDeviceTable::keyOf(const Tavrin_LanDeviceInfo &entry)
{
    const QString serial = fieldText(entry.SerialNo);
    const QString mac = fieldText(entry.MAC);
    switch (entry.Vendor) {
    case DEVICE_VENDOR_ONVIF:
    case DEVICE_VENDOR_OTHER_5:
        return serial + QLatin1Char('_') + serial;
    case DEVICE_VENDOR_DAHUA:
        return mac + QLatin1Char('_') + mac;
    default:
        return serial + QLatin1Char('_') + mac;
    }
}

void CLanDeviceTable::store(const QList<Tavrin_LanDeviceInfo> &entries, bool ipv6)
{
    QMutexLocker lock(&m_mutex);
    QHash<QString, Tavrin_LanDeviceInfo> &table = ipv6 ? m_ipv6 : m_ipv4;
    table.clear();
    for (const Tavrin_LanDeviceInfo &entry : entries)
        table.insert(keyOf(entry), entry);
}

bool CLanDeviceTable::find(const QString &key, Tavrin_LanDeviceInfo *out) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_ipv4.constFind(key);
    if (it == m_ipv4.cend()) {
        it = m_ipv6.constFind(key);
        if (it == m_ipv6.cend())
            return false;
    }
    *out = it.value();
    return true;
}

void CLanDeviceTable::update(const QString &key, const Tavrin_LanDeviceInfo &entry)
{
    QMutexLocker lock(&m_mutex);
    if (m_ipv6.contains(key) && !m_ipv4.contains(key))
        m_ipv6.insert(key, entry);
    else
        m_ipv4.insert(key, entry);
}

bool CLanDeviceTable::findByAddress(const QString &address, int port, bool ipv6, Tavrin_LanDeviceInfo *out) const
{
    QMutexLocker lock(&m_mutex);
    QList<Tavrin_LanDeviceInfo> atAddress;
    for (const Tavrin_LanDeviceInfo &entry : ipv6 ? m_ipv6 : m_ipv4) {
        const QString entryAddress = ipv6 ? fieldText(entry.IPv6Address) : fieldText(entry.IPAddress);
        if (entryAddress.compare(address, Qt::CaseInsensitive) != 0)
            continue;
        if (entry.TCPPort == port) {
            *out = entry;
            return true;
        }
        atAddress.append(entry);
    }
    if (atAddress.size() != 1)
        return false;
    *out = atAddress.first();
    return true;
}

} // namespace tavrin
