#include "NetIpv4.h"

#include "CConfigPageBase.h"

#include <QStringList>

namespace NetIpv4 {

namespace {
constexpr int kMaxPartDigits = 3;
constexpr int kMaxPart = 255;
} // namespace

QString toText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

bool parse(const QString &text, quint32 *address)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > kMaxPartDigits)
            return false;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const int number = part.toInt();
        if (number > kMaxPart)
            return false;
        value = (value << 8) | quint32(number);
    }
    if (address)
        *address = value;
    return true;
}

bool isContiguousMask(quint32 mask)
{
    // The ones end where the zeros begin: the inverted mask plus one is a
    // power of two (or zero for all ones).
    const quint32 inverted = ~mask;
    return mask != 0 && (inverted & (inverted + 1)) == 0;
}

quint32 fromField(qint32 field)
{
    return quint32(swapIpv4ByteOrder(field));
}

qint32 toField(quint32 address)
{
    return swapIpv4ByteOrder(int(address));
}

} // namespace NetIpv4
