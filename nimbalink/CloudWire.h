#pragma once

// Framing of the cloud protocol, shared by the client and our test server.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace nimbalink {

enum CloudKind : int32_t {
    KindStateReply = 101,
    KindRequest = 102,
    KindCheckRecord = 103,
};

enum CloudMessageId : int32_t {
    MsgDeviceState = 5020,
    MsgLogin = 5030,
    MsgRegister = 5050,
    MsgChangePsw = 5060,
    MsgAddDevice = 5070,
    MsgChangeDevice = 5090,
    MsgDeleteDevice = 5100,
    MsgUpdate = 5110,
    MsgRestorePsw = 5120,
    MsgCheckUser = 5130,
    MsgCopyDevice = 5140,
    MsgUnsentMapped = 5150, // a reply id the mapping accepts, for a request we never send
    MsgDevicesState = 5160,
};

enum CloudResult : int32_t {
    ResultSuccess = 1,
    ResultUnusableReply = -1,
    ResultNoSocket = -3,
    ResultSendFailed = -5,
    ResultUnexpectedReply = -6,
    ResultNoConnection = -9,
    ResultNoSuchHost = -11,
    ResultNoReply = -12,
    ResultNoAccount = -21,
    ResultWrongPassword = -22,
    ResultRefused = -26,
    ResultPeerCheckFailed = -30,
    ResultNoHost = -100,
};

constexpr size_t CheckRecordSize = 28;
constexpr size_t RequestHeaderSize = 44;
constexpr size_t ReplyHeaderSize = 16;
constexpr size_t ReplyBufferSize = 102400;
constexpr size_t RequestBufferSize = 8192; // headroom over the 1024 bytes the format was sized for
constexpr size_t StateRequestBufferSize = 8192;
constexpr size_t MaxHostLength = 255;

inline int32_t readInt32(const unsigned char *p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
inline int32_t readInt32(const char *p) { return readInt32(reinterpret_cast<const unsigned char *>(p)); }

inline void writeInt32(unsigned char *p, int32_t value)
{
    const uint32_t v = uint32_t(value);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void writeInt32(char *p, int32_t value) { writeInt32(reinterpret_cast<unsigned char *>(p), value); }

inline uint16_t readUInt16(const unsigned char *p) { return uint16_t(p[0] | p[1] << 8); }
inline void writeUInt16(unsigned char *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace nimbalink
