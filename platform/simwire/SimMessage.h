#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

namespace simwire {

// Every message on the loopback wire between devsim and a stand-in SDK:
// a 24-byte little-endian head {magic, type, flags, sequence, status,
// JSON length, payload length}, a JSON object, then raw payload bytes.
constexpr uint32_t Magic = 0x4D495344; // "DSIM"
constexpr size_t HeadSize = 24;
constexpr uint32_t MaxJsonLength = 1u << 20;
constexpr uint32_t MaxPayloadLength = 64u << 20;

enum Type : uint16_t {
    Request = 1, // client to device; JSON member "op" names the operation
    Reply = 2,   // device to client; same sequence, status 0 or an SDK error code
    Event = 3,   // pushed by the device (alarms)
    Data = 4,    // media or file bytes in the payload
    End = 5      // end of a stream, playback or download
};

struct Message
{
    uint16_t type = Request;
    uint32_t sequence = 0;
    int32_t status = 0;
    Json::Value json = Json::Value(Json::objectValue);
    std::string payload;

    std::string op() const;
};

Message makeRequest(const std::string &op);
Message makeReply(const Message &request, int32_t status);

// Serialises a message into head + JSON + payload bytes.
std::string encode(const Message &message);

// Decodes the head at data; false when it is not a valid head.
bool decodeHead(const uint8_t *data, Message *message, uint32_t *jsonLength, uint32_t *payloadLength);
bool parseJson(const std::string &text, Json::Value *out);
// A message's JSON: false unless it parses to an object. Any other root is a
// broken message, dropped as one that does not parse.
bool parseMessageJson(const std::string &text, Json::Value *out);
std::string toJsonText(const Json::Value &value);

} // namespace simwire

namespace simwire {
// Decodes one whole message from a datagram; false when it is malformed.
bool decodeDatagram(const char *data, size_t length, Message *message);
}
