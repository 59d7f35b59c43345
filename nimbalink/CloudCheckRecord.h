#pragma once

#include "CloudWire.h"

#include <array>

namespace nimbalink {

// The 28-byte record of the peer check, by field; the wire form is little-endian.
struct CloudCheckRecord
{
    int32_t kind = KindCheckRecord;
    int32_t identifier = 0;
    int32_t number = 0;
    std::array<uint8_t, 8> letters{};
    uint16_t subSelector = 0;
    uint16_t selector = 0;
    int32_t salt = 0;

    void write(unsigned char *out) const
    {
        writeInt32(out, kind);
        writeInt32(out + 4, identifier);
        writeInt32(out + 8, number);
        std::memcpy(out + 12, letters.data(), letters.size());
        writeUInt16(out + 20, subSelector);
        writeUInt16(out + 22, selector);
        writeInt32(out + 24, salt);
    }

    static CloudCheckRecord read(const unsigned char *in)
    {
        CloudCheckRecord r;
        r.kind = readInt32(in);
        r.identifier = readInt32(in + 4);
        r.number = readInt32(in + 8);
        std::memcpy(r.letters.data(), in + 12, r.letters.size());
        r.subSelector = readUInt16(in + 20);
        r.selector = readUInt16(in + 22);
        r.salt = readInt32(in + 24);
        return r;
    }
};

} // namespace nimbalink
