#pragma once

#include "TextField.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tavrin {

// Module numbers used as source and target of module messages.
enum ModuleNumber {
    ModuleLogic = 0,
    ModuleLiveView = 1,
    ModuleDevControl = 2,
    ModulePlayback = 3,
    ModuleConfigure = 4,
    ModuleHost = 6,
    ModuleLogin = 7,
};

enum MessageKind { KindRequest = 0, KindReply = 1, KindEvent = 2 };

// Request, reply and event inside the library. Parameters are numbered 1-10
// in record order (param(5) the window handle, param(7) the device ID). They
// are 64-bit here so that one can carry a window handle or a buffer address.
struct ClientMessage
{
    static constexpr int PayloadSize = 516;
    static constexpr int SecondTextOffset = 256;

    int32_t code = 0;
    int32_t kind = KindRequest;
    int32_t sequence = 0;
    int32_t result = 0;
    int64_t params[10] = {};
    char payload[PayloadSize] = {};

    int64_t param(int n) const { return params[n - 1]; }
    int paramInt(int n) const { return static_cast<int>(params[n - 1]); }
    void setParam(int n, int64_t value) { params[n - 1] = value; }

    // NUL-terminated 8-bit text at the start of the payload.
    QByteArray text() const { return TextField::readBytes(payload, SecondTextOffset); }
    void setText(const QByteArray &utf8) { TextField::copy(payload, SecondTextOffset, utf8); }
    // The second text starts 256 bytes into the payload and ends before the tail.
    QByteArray secondText() const
    {
        return TextField::readBytes(payload + SecondTextOffset, PayloadSize - SecondTextOffset - 4);
    }
    void setSecondText(const QByteArray &utf8)
    {
        TextField::copy(payload + SecondTextOffset, PayloadSize - SecondTextOffset - 4, utf8);
    }
    // The last four bytes of the payload read as an int.
    int32_t payloadTail() const
    {
        int32_t v;
        std::memcpy(&v, payload + PayloadSize - 4, 4);
        return v;
    }
    void setPayloadTail(int32_t v) { std::memcpy(payload + PayloadSize - 4, &v, 4); }
};
static_assert(std::is_trivially_copyable_v<ClientMessage>);
static_assert(sizeof(ClientMessage::payload) == 516);

// A ClientMessage on its way between modules.
struct ModuleMessage
{
    ClientMessage message;
    int32_t source = ModuleLogic;
    int32_t target = ModuleLogic;
};
static_assert(std::is_trivially_copyable_v<ModuleMessage>);

inline ClientMessage makeMessage(int code, int kind)
{
    ClientMessage m;
    m.code = code;
    m.kind = kind;
    return m;
}

} // namespace tavrin
