#include "SimMessage.h"

#include "JsonFields.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cstring>
#include <memory>

namespace simwire {

namespace {

void put16(std::string &out, uint16_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void put32(std::string &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xff));
}

uint32_t get32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

std::string Message::op() const
{
    return textField(json, "op");
}

Message makeRequest(const std::string &op)
{
    Message m;
    m.type = Request;
    m.json["op"] = op;
    return m;
}

Message makeReply(const Message &request, int32_t status)
{
    Message m;
    m.type = Reply;
    m.sequence = request.sequence;
    m.status = status;
    return m;
}

std::string toJsonText(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

bool parseJson(const std::string &text, Json::Value *out)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), out, &errors);
}

bool parseMessageJson(const std::string &text, Json::Value *out)
{
    return parseJson(text, out) && out->isObject();
}

std::string encode(const Message &message)
{
    const bool hasJson = !message.json.isNull() && !(message.json.isObject() && message.json.empty());
    const std::string json = hasJson ? toJsonText(message.json) : std::string();
    std::string out;
    out.reserve(HeadSize + json.size() + message.payload.size());
    put32(out, Magic);
    put16(out, message.type);
    put16(out, 0);
    put32(out, message.sequence);
    put32(out, uint32_t(message.status));
    put32(out, uint32_t(json.size()));
    put32(out, uint32_t(message.payload.size()));
    out += json;
    out += message.payload;
    return out;
}

bool decodeHead(const uint8_t *data, Message *message, uint32_t *jsonLength, uint32_t *payloadLength)
{
    if (get32(data) != Magic)
        return false;
    message->type = uint16_t(data[4] | data[5] << 8);
    message->sequence = get32(data + 8);
    message->status = int32_t(get32(data + 12));
    *jsonLength = get32(data + 16);
    *payloadLength = get32(data + 20);
    return *jsonLength <= MaxJsonLength && *payloadLength <= MaxPayloadLength;
}

} // namespace simwire

namespace simwire {

bool decodeDatagram(const char *data, size_t length, Message *message)
{
    uint32_t jsonLength = 0;
    uint32_t payloadLength = 0;
    if (length < HeadSize
        || !decodeHead(reinterpret_cast<const uint8_t *>(data), message, &jsonLength, &payloadLength)
        || HeadSize + size_t(jsonLength) + payloadLength != length)
        return false;
    message->json = Json::Value(Json::objectValue);
    if (jsonLength > 0 && !parseMessageJson(std::string(data + HeadSize, jsonLength), &message->json))
        return false;
    message->payload.assign(data + HeadSize + jsonLength, payloadLength);
    return true;
}

} // namespace simwire
