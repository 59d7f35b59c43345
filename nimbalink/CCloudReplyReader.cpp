#include "CCloudReplyReader.h"

#include "CSecureBuffer.h"
#include "CloudText.h"
#include "CloudWire.h"

#include <algorithm>
#include <cstring>
#include <tinyxml2.h>

namespace nimbalink {

namespace {

using tinyxml2::XMLElement;

// The value of an element's first child node; empty when it is missing or has none.
const char *nodeText(const XMLElement *element)
{
    if (!element || !element->FirstChild())
        return "";
    const char *value = element->FirstChild()->Value();
    return value ? value : "";
}

const char *childText(const XMLElement *parent, const char *name)
{
    return parent ? nodeText(parent->FirstChildElement(name)) : "";
}

template <size_t N>
void copyField(char (&field)[N], const char *text)
{
    CloudText::copyBounded(field, N, text);
}

bool fillDeviceEntry(const XMLElement &device, OrvantaCloudDeviceEntry &entry)
{
    const XMLElement *loginName = device.FirstChildElement("LoginName");
    if (!loginName)
        return false;
    copyField(entry.DeviceID, childText(&device, "DeviceID"));
    copyField(entry.Alias, childText(&device, "Alias"));
    copyField(entry.LoginName, nodeText(loginName));
    copyField(entry.LoginPsw, childText(&device, "LoginPsw"));
    return true;
}

void fillPicture(const XMLElement &pic, OrvantaUpdatePictureEntry &entry)
{
    copyField(entry.PicName, childText(&pic, "PicName"));
    if (CloudText::leadingNumber(childText(&pic, "PicSignUpdate")) == 0) {
        entry.flag = 0;
        return;
    }
    entry.flag = 1;
    copyField(entry.PicTime, childText(&pic, "PicTime"));
    copyField(entry.PicDownPath, childText(&pic, "PicDownPath"));
}

int32_t firstAttributeNumber(const XMLElement *element)
{
    const tinyxml2::XMLAttribute *first = element ? element->FirstAttribute() : nullptr;
    return first ? CloudText::leadingNumber(first->Value()) : 0;
}

} // namespace

const char *CCloudReplyReader::body(const unsigned char *reply)
{
    return reinterpret_cast<const char *>(reply + ReplyHeaderSize);
}

int32_t CCloudReplyReader::mapReplyResult(const unsigned char *reply)
{
    switch (readInt32(reply + 4)) {
    case MsgRegister + 1:
    case MsgChangePsw + 1:
    case MsgAddDevice + 1:
    case MsgChangeDevice + 1:
    case MsgDeleteDevice + 1:
    case MsgRestorePsw + 1:
    case MsgCheckUser + 1:
    case MsgCopyDevice + 1:
    case MsgUnsentMapped + 1:
        break;
    default:
        return ResultUnexpectedReply;
    }
    switch (readInt32(reply + 12)) {
    case 1: return ResultSuccess;
    case -1: return ResultNoAccount;
    case -2: return ResultWrongPassword;
    case -3: return -23;
    case -5: return -25;
    case -7: return -27;
    case -8: return -28;
    case -9: return ResultNoAccount;
    case -10: return -29;
    case -101: return -31;
    default: return ResultRefused;
    }
}

int32_t CCloudReplyReader::readDeviceList(const unsigned char *reply, char *out)
{
    switch (readInt32(reply + 12)) {
    case 1: return ResultNoAccount;
    case 2: return ResultWrongPassword;
    case 3: return 0;
    default: break;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(body(reply)) != tinyxml2::XML_SUCCESS)
        return ResultUnusableReply;
    const XMLElement *root = doc.FirstChildElement();
    if (!root)
        return ResultUnusableReply;

    constexpr size_t entrySize = sizeof(OrvantaCloudDeviceEntry);
    CSecureBuffer scratch(entrySize * OrvantaMaxCloudDevices);
    auto *entries = reinterpret_cast<OrvantaCloudDeviceEntry *>(scratch.data());
    int32_t filled = 0;
    for (const XMLElement *device = root->FirstChildElement("Device");
         device && filled < OrvantaMaxCloudDevices; device = device->NextSiblingElement("Device")) {
        if (!fillDeviceEntry(*device, entries[filled]))
            return ResultUnusableReply;
        ++filled;
    }
    std::memcpy(out, scratch.data(), size_t(filled) * entrySize);
    return filled;
}

int32_t CCloudReplyReader::readStateList(const unsigned char *reply, const char *const *ids,
                                         int32_t count, char *states)
{
    if (readInt32(reply) != KindStateReply || readInt32(reply + 8) < 1)
        return ResultUnusableReply;
    const char *text = body(reply);
    const size_t length = std::strlen(text);
    size_t pos = 0;
    for (int32_t read = 0; read < count && pos < length; ++read) {
        const char *star = static_cast<const char *>(std::memchr(text + pos, '*', length - pos));
        if (!star)
            break;
        const size_t idEnd = size_t(star - text);
        if (idEnd + 2 >= length)
            break;
        const std::string id(text + pos, idEnd - pos);
        for (int32_t i = 0; i < count; ++i) {
            if (ids[i] && id == ids[i]) {
                states[i] = text[idEnd + 2];
                break;
            }
        }
        pos = idEnd + 4;
    }
    return 0;
}

int32_t CCloudReplyReader::readDeviceState(const unsigned char *reply)
{
    const char *marker = std::strstr(body(reply), "**");
    if (!marker)
        return ResultUnusableReply;
    return marker[2] == '0' ? 0 : 1;
}

void CCloudReplyReader::parseUpdateReply(const unsigned char *reply, OrvantaUpdateTestRecord &record,
                                         OrvantaUpdatePictureEntry *pictures, int32_t count)
{
    if (readInt32(reply + 4) != MsgUpdate + 1)
        return;
    tinyxml2::XMLDocument doc;
    doc.Parse(body(reply)); // a broken body reads as missing elements
    const XMLElement *message = doc.FirstChildElement("UpdateMessage");
    const XMLElement *app = message ? message->FirstChildElement("AppUpdate") : nullptr;
    if (CloudText::leadingNumber(childText(app, "AppSignUpdate")) == 0) {
        record.updateFlag = 0;
    } else {
        record.updateFlag = 1;
        copyField(record.AppVision, childText(app, "AppVision"));
        copyField(record.AppDownPath, childText(app, "AppDownPath"));
        copyField(record.AppUpdateTip, childText(app, "AppUpdateTip"));
        for (char &c : record.AppUpdateTip) {
            if (c == ';')
                c = '\n';
        }
    }
    const XMLElement *pics = message ? message->FirstChildElement("PicUpdate") : nullptr;
    const int32_t offered = firstAttributeNumber(pics);
    // The reply may name more pictures than the caller has entries for.
    const int32_t limit = pictures ? std::min(offered, count) : 0;
    int32_t i = 0;
    for (const XMLElement *pic = pics ? pics->FirstChildElement("Pic") : nullptr; pic && i < limit;
         pic = pic->NextSiblingElement("Pic"), ++i)
        fillPicture(*pic, pictures[i]);
}

} // namespace nimbalink
