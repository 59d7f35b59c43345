#include "CCloudRequestBuilder.h"

#include "CCloudXmlPrinter.h"
#include "CloudText.h"

#include <tinyxml2.h>

namespace nimbalink {

namespace {

template <size_t N>
std::string field(const char (&text)[N])
{
    return CloudText::fieldText(text, N);
}

void addLeaf(tinyxml2::XMLDocument &doc, tinyxml2::XMLElement &parent, const char *name,
             const std::string &text)
{
    tinyxml2::XMLElement *leaf = doc.NewElement(name);
    leaf->InsertEndChild(doc.NewText(text.c_str()));
    parent.InsertEndChild(leaf);
}

} // namespace

std::string CCloudRequestBuilder::leafMessage(const char *root, std::initializer_list<Field> fields)
{
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement *message = doc.NewElement(root);
    doc.InsertEndChild(message);
    for (const Field &f : fields)
        addLeaf(doc, *message, f.first, f.second);
    return CCloudXmlPrinter::print(*message);
}

std::string CCloudRequestBuilder::addDevice(const OrvantaCloudDeviceRecord &d, const char *user,
                                            const char *password)
{
    return leafMessage("AddDeviceMessage",
                       {{"UserName", CloudText::orEmpty(user)},
                        {"Password", CloudText::orEmpty(password)},
                        {"Devmac", field(d.Devmac)},
                        {"Devname", field(d.Devname)},
                        {"Devip", field(d.Devip)},
                        {"devPort", field(d.devPort)},
                        {"loginName", field(d.loginName)},
                        {"loginPsw", field(d.loginPsw)}});
}

std::string CCloudRequestBuilder::changeDevice(const OrvantaCloudDeviceEntry &d, const char *user,
                                               const char *password)
{
    return leafMessage("ChangeDeviceMessage",
                       {{"UserName", CloudText::orEmpty(user)},
                        {"Password", CloudText::orEmpty(password)},
                        {"Devmac", field(d.DeviceID)},
                        {"Devname", field(d.Alias)},
                        {"loginName", field(d.LoginName)},
                        {"loginPsw", field(d.LoginPsw)}});
}

std::string CCloudRequestBuilder::update(const OrvantaUpdateTestRecord &record,
                                         const OrvantaUpdatePictureEntry *pictures, int32_t count)
{
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement *message = doc.NewElement("UpdateMessage");
    doc.InsertEndChild(message);
    tinyxml2::XMLElement *app = doc.NewElement("AppUpdate");
    message->InsertEndChild(app);
    addLeaf(doc, *app, "AppVision", field(record.AppVision));
    tinyxml2::XMLElement *pics = doc.NewElement("PicUpdate");
    message->InsertEndChild(pics);
    pics->SetAttribute("PicCount", count);
    for (int32_t i = 0; pictures && i < count; ++i) {
        tinyxml2::XMLElement *pic = doc.NewElement("Pic");
        pics->InsertEndChild(pic);
        addLeaf(doc, *pic, "PicName", field(pictures[i].PicName));
        addLeaf(doc, *pic, "PicTime", field(pictures[i].PicTime));
    }
    return CCloudXmlPrinter::print(*message);
}

} // namespace nimbalink
