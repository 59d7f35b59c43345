#include "CAutoAddressFinder.h"

#include "CHostNetwork.h"
#include "TextField.h"

namespace tavrin {

namespace {

QHostAddress withLastNumber(const QHostAddress &address, int last)
{
    return QHostAddress((address.toIPv4Address() & 0xffffff00u) | uint32_t(last & 0xff));
}

} // namespace

int CAutoAddressFinder::propose(Tavrin_LanDeviceInfo *entry, const std::atomic<bool> &stopping)
{
    const QList<CHostNetwork::Interface> interfaces = CHostNetwork::interfaces();
    if (interfaces.isEmpty())
        return -1;
    const CHostNetwork::Interface &own = interfaces.first();
    const int ownLast = int(own.address.toIPv4Address() & 0xff);
    setField(entry->MAC, own.hardwareAddress);
    setField(entry->SubMask, own.netmask.toString());
    setField(entry->Gateway, withLastNumber(own.address, 1).toString());
    setField(entry->IPAddress, withLastNumber(own.address, ownLast + 1).toString());
    for (int last = ownLast + 1; last <= LastHost && !stopping; ++last) {
        const QHostAddress candidate = withLastNumber(own.address, last);
        if (!CHostNetwork::answers(candidate, ProbeTimeoutMs)) {
            setField(entry->IPAddress, candidate.toString());
            return 1;
        }
    }
    return 0;
}

} // namespace tavrin
