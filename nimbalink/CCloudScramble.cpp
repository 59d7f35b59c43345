#include "CCloudScramble.h"

#include <algorithm>
#include <random>

namespace nimbalink {

namespace {

uint32_t rotateLeft(uint32_t value, unsigned bits)
{
    bits &= 31;
    return bits == 0 ? value : (value << bits) | (value >> (32 - bits));
}

struct VariantOfMessage
{
    int32_t messageId;
    int variant;
};

// Distinct per request kind; variant 3 (no number and no letter change) is never used.
constexpr VariantOfMessage kVariants[] = {
    {MsgDeviceState, 1}, {MsgLogin, 5},        {MsgRegister, 6},      {MsgChangePsw, 9},
    {MsgAddDevice, 10},  {MsgChangeDevice, 13}, {MsgDeleteDevice, 14}, {MsgUpdate, 2},
    {MsgRestorePsw, 4},  {MsgCheckUser, 8},    {MsgCopyDevice, 12},   {MsgDevicesState, 7},
};

} // namespace

int CCloudScramble::variantFor(int32_t messageId)
{
    for (const auto &v : kVariants) {
        if (v.messageId == messageId)
            return v.variant;
    }
    return -1;
}

uint32_t CCloudScramble::randomValue()
{
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator();
}

uint16_t CCloudScramble::makeSelector(int variant)
{
    return uint16_t((randomValue() << 4) | (unsigned(variant) & 0x0F));
}

int32_t CCloudScramble::transformNumber(int form, const CloudCheckRecord &r)
{
    const uint32_t number = uint32_t(r.number);
    const uint32_t identifier = uint32_t(r.identifier);
    switch (form) {
    case 0:
        return int32_t(number * 2654435761u + r.subSelector);
    case 1:
        return int32_t(rotateLeft(number ^ identifier, r.subSelector % 31 + 1));
    case 2:
        return int32_t(~number + (identifier >> 3) + r.subSelector);
    default:
        return r.number;
    }
}

void CCloudScramble::transformLetters(int form, CloudCheckRecord &r, int32_t originalNumber)
{
    auto &l = r.letters;
    switch (form) {
    case 1:
        for (size_t i = 0; i < l.size(); ++i)
            l[i] = uint8_t(l[i] ^ (uint8_t(r.subSelector >> (i % 2 * 8)) + i * 37));
        break;
    case 2:
        std::rotate(l.begin(), l.begin() + (r.subSelector % 7 + 1), l.end());
        for (auto &c : l)
            c = uint8_t(c + 0x11);
        break;
    case 3:
        std::reverse(l.begin(), l.end());
        for (auto &c : l)
            c = uint8_t(c ^ uint8_t(originalNumber));
        break;
    default:
        break;
    }
}

void CCloudScramble::applyVariant(CloudCheckRecord &record)
{
    const int variant = variantOf(record.selector);
    const int32_t originalNumber = record.number;
    record.number = transformNumber(variant & 3, record);
    transformLetters((variant >> 2) & 3, record, originalNumber);
}

void CCloudScramble::scrambleCheckRecord(CloudCheckRecord &record)
{
    applyVariant(record);
    record.salt = int32_t(randomValue() & 0x7FFFFFFF);
}

bool CCloudScramble::verifyCheckRecord(const CloudCheckRecord &issued, const CloudCheckRecord &received)
{
    if (received.kind != KindCheckRecord || received.identifier != issued.identifier
        || received.selector != issued.selector || received.subSelector != issued.subSelector)
        return false;
    CloudCheckRecord expected = issued;
    applyVariant(expected);
    return expected.number == received.number && expected.letters == received.letters;
}

} // namespace nimbalink
