#include "Ipv4Fields.h"

#include <QStringList>
#include <cstring>

namespace Ipv4Fields {

Address addressAt(const QByteArray &record, int offset)
{
    Address address{};
    if (offset >= 0 && offset + 4 <= record.size())
        std::memcpy(address.data(), record.constData() + offset, 4);
    return address;
}

void setAddressAt(QByteArray &record, int offset, const Address &address)
{
    if (offset >= 0 && offset + 4 <= record.size())
        std::memcpy(record.data() + offset, address.data(), 4);
}

QString dotted(const Address &address)
{
    return QStringLiteral("%1.%2.%3.%4").arg(address[0]).arg(address[1]).arg(address[2]).arg(address[3]);
}

QString dottedAt(const QByteArray &record, int offset)
{
    return dotted(addressAt(record, offset));
}

std::optional<Address> parseStrict(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    Address address{};
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        address[size_t(i)] = quint8(value);
    }
    return address;
}

bool isContiguousMask(const Address &mask)
{
    const quint32 bits = (quint32(mask[0]) << 24) | (quint32(mask[1]) << 16) | (quint32(mask[2]) << 8) | mask[3];
    const quint32 inverted = ~bits;
    return (inverted & (inverted + 1)) == 0;
}

} // namespace Ipv4Fields
