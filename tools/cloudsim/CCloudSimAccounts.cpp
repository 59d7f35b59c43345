#include "CCloudSimAccounts.h"

#include "CloudWire.h"

#include <algorithm>
#include <tinyxml2.h>

namespace cloudsim {

using tinyxml2::XMLElement;
using namespace nimbalink;

namespace {

std::string text(const XMLElement *parent, const char *name)
{
    const XMLElement *e = parent ? parent->FirstChildElement(name) : nullptr;
    return (e && e->GetText()) ? e->GetText() : std::string();
}

void addLeaf(tinyxml2::XMLDocument &doc, XMLElement *parent, const char *name, const std::string &value)
{
    XMLElement *leaf = doc.NewElement(name);
    leaf->SetText(value.c_str());
    parent->InsertEndChild(leaf);
}

std::string printed(const tinyxml2::XMLDocument &doc)
{
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return printer.CStr();
}

} // namespace

void CCloudSimAccounts::addAccount(const std::string &user, const std::string &password, const std::string &email)
{
    std::lock_guard lock(m_mutex);
    m_accounts[user] = CloudSimAccount{password, email, {}};
}

bool CCloudSimAccounts::addDevice(const std::string &user, const CloudSimDevice &device)
{
    std::lock_guard lock(m_mutex);
    auto it = m_accounts.find(user);
    if (it == m_accounts.end())
        return false;
    it->second.devices.push_back(device);
    return true;
}

std::optional<CloudSimAccount> CCloudSimAccounts::account(const std::string &user) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_accounts.find(user);
    if (it == m_accounts.end())
        return std::nullopt;
    return it->second;
}

void CCloudSimAccounts::setUpdateOffer(const CloudSimUpdateOffer &offer)
{
    std::lock_guard lock(m_mutex);
    m_offer = offer;
}

void CCloudSimAccounts::setDeviceState(const std::string &id, char state)
{
    std::lock_guard lock(m_mutex);
    m_states[id] = state;
}

CloudSimAnswer CCloudSimAccounts::answerXml(int32_t messageId, const XMLElement *root)
{
    switch (messageId) {
    case MsgLogin: return login(root);
    case MsgRegister: return registerUser(root);
    case MsgCheckUser: return checkUser(root);
    case MsgChangePsw: return changePassword(root);
    case MsgRestorePsw: return restorePassword(root);
    case MsgAddDevice: return addDevice(root);
    case MsgChangeDevice: return changeDevice(root);
    case MsgDeleteDevice: return deleteDevice(root);
    case MsgCopyDevice: return copyDevice(root);
    case MsgUpdate: return update(root);
    default: return {-8, {}};
    }
}

int32_t CCloudSimAccounts::authenticate(const XMLElement *root, CloudSimAccount *&account)
{
    auto it = m_accounts.find(text(root, "UserName"));
    if (it == m_accounts.end())
        return -1;
    if (it->second.password != text(root, "Password"))
        return -2;
    account = &it->second;
    return 1;
}

std::vector<CloudSimDevice>::iterator CCloudSimAccounts::findDevice(CloudSimAccount &account, const std::string &id)
{
    return std::find_if(account.devices.begin(), account.devices.end(),
                        [&](const CloudSimDevice &d) { return d.id == id; });
}

// The device list uses its own result values: 1 no account, 2 wrong password,
// 3 no devices, 0 the list follows.
CloudSimAnswer CCloudSimAccounts::login(const XMLElement *root) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_accounts.find(text(root, "UserName"));
    if (it == m_accounts.end())
        return {1, {}};
    if (it->second.password != text(root, "Password"))
        return {2, {}};
    if (it->second.devices.empty())
        return {3, {}};
    tinyxml2::XMLDocument doc;
    XMLElement *message = doc.NewElement("LoginMessage");
    doc.InsertEndChild(message);
    for (const CloudSimDevice &d : it->second.devices) {
        XMLElement *device = doc.NewElement("Device");
        message->InsertEndChild(device);
        addLeaf(doc, device, "DeviceID", d.id);
        addLeaf(doc, device, "Alias", d.alias);
        addLeaf(doc, device, "LoginName", d.loginName);
        addLeaf(doc, device, "LoginPsw", d.loginPsw);
    }
    return {0, printed(doc)};
}

CloudSimAnswer CCloudSimAccounts::registerUser(const XMLElement *root)
{
    const std::string user = text(root, "UserName");
    if (user.empty())
        return {-8, {}};
    std::lock_guard lock(m_mutex);
    if (m_accounts.count(user))
        return {-3, {}};
    m_accounts[user] = CloudSimAccount{text(root, "Password"), text(root, "Email"), {}};
    return {1, {}};
}

CloudSimAnswer CCloudSimAccounts::checkUser(const XMLElement *root) const
{
    std::lock_guard lock(m_mutex);
    return {m_accounts.count(text(root, "UserName")) ? 1 : -1, {}};
}

CloudSimAnswer CCloudSimAccounts::changePassword(const XMLElement *root)
{
    std::lock_guard lock(m_mutex);
    auto it = m_accounts.find(text(root, "UserName"));
    if (it == m_accounts.end())
        return {-1, {}};
    if (it->second.password != text(root, "OldPassword"))
        return {-2, {}};
    it->second.password = text(root, "NewPassword");
    return {1, {}};
}

CloudSimAnswer CCloudSimAccounts::restorePassword(const XMLElement *root)
{
    std::lock_guard lock(m_mutex);
    auto it = m_accounts.find(text(root, "UserName"));
    if (it == m_accounts.end())
        return {-1, {}};
    it->second.password = text(root, "NewPassword");
    return {1, {}};
}

CloudSimAnswer CCloudSimAccounts::addDevice(const XMLElement *root)
{
    std::lock_guard lock(m_mutex);
    CloudSimAccount *account = nullptr;
    if (const int32_t r = authenticate(root, account); r != 1)
        return {r, {}};
    CloudSimDevice device{text(root, "Devmac"), text(root, "Devname"), text(root, "Devip"),
                          text(root, "devPort"), text(root, "loginName"), text(root, "loginPsw")};
    if (device.id.empty())
        return {-8, {}};
    if (findDevice(*account, device.id) != account->devices.end())
        return {-5, {}};
    account->devices.push_back(device);
    return {1, {}};
}

CloudSimAnswer CCloudSimAccounts::changeDevice(const XMLElement *root)
{
    std::lock_guard lock(m_mutex);
    CloudSimAccount *account = nullptr;
    if (const int32_t r = authenticate(root, account); r != 1)
        return {r, {}};
    auto device = findDevice(*account, text(root, "Devmac"));
    if (device == account->devices.end())
        return {-7, {}};
    device->alias = text(root, "Devname");
    device->loginName = text(root, "loginName");
    device->loginPsw = text(root, "loginPsw");
    return {1, {}};
}

CloudSimAnswer CCloudSimAccounts::deleteDevice(const XMLElement *root)
{
    std::lock_guard lock(m_mutex);
    CloudSimAccount *account = nullptr;
    if (const int32_t r = authenticate(root, account); r != 1)
        return {r, {}};
    auto device = findDevice(*account, text(root, "Devmac"));
    if (device == account->devices.end())
        return {-7, {}};
    account->devices.erase(device);
    return {1, {}};
}

CloudSimAnswer CCloudSimAccounts::copyDevice(const XMLElement *root)
{
    std::lock_guard lock(m_mutex);
    auto source = m_accounts.find(text(root, "SrcUser"));
    if (source == m_accounts.end())
        return {-1, {}};
    auto destination = m_accounts.find(text(root, "DestUser"));
    if (destination == m_accounts.end())
        return {-9, {}};
    auto device = findDevice(source->second, text(root, "Devmac"));
    if (device == source->second.devices.end())
        return {-7, {}};
    if (findDevice(destination->second, device->id) != destination->second.devices.end())
        return {-5, {}};
    CloudSimDevice copy = *device;
    copy.alias = text(root, "DevName");
    destination->second.devices.push_back(copy);
    return {1, {}};
}

CloudSimAnswer CCloudSimAccounts::update(const XMLElement *root) const
{
    std::lock_guard lock(m_mutex);
    const XMLElement *askedApp = root ? root->FirstChildElement("AppUpdate") : nullptr;
    const std::string installed = text(askedApp, "AppVision");
    const bool offered = !m_offer.version.empty() && m_offer.version != installed;

    tinyxml2::XMLDocument doc;
    XMLElement *message = doc.NewElement("UpdateMessage");
    doc.InsertEndChild(message);
    XMLElement *app = doc.NewElement("AppUpdate");
    message->InsertEndChild(app);
    addLeaf(doc, app, "AppSignUpdate", offered ? "1" : "0");
    addLeaf(doc, app, "AppVision", offered ? m_offer.version : installed);
    addLeaf(doc, app, "AppDownPath", offered ? m_offer.downPath : "");
    addLeaf(doc, app, "AppUpdateTip", offered ? m_offer.tip : "");

    XMLElement *pics = doc.NewElement("PicUpdate");
    message->InsertEndChild(pics);
    const XMLElement *asked = root ? root->FirstChildElement("PicUpdate") : nullptr;
    int count = 0;
    for (const XMLElement *p = asked ? asked->FirstChildElement("Pic") : nullptr; p;
         p = p->NextSiblingElement("Pic"), ++count) {
        const std::string name = text(p, "PicName");
        const std::string time = text(p, "PicTime");
        auto offer = std::find_if(m_offer.pictures.begin(), m_offer.pictures.end(),
                                  [&](const CloudSimPicture &o) { return o.name == name; });
        const bool newer = offer != m_offer.pictures.end() && offer->time != time;
        XMLElement *pic = doc.NewElement("Pic");
        pics->InsertEndChild(pic);
        addLeaf(doc, pic, "PicName", name);
        addLeaf(doc, pic, "PicSignUpdate", newer ? "1" : "0");
        addLeaf(doc, pic, "PicTime", newer ? offer->time : time);
        addLeaf(doc, pic, "PicDownPath", newer ? offer->downPath : "");
    }
    pics->SetAttribute("PicCount", count);
    return {1, printed(doc)};
}

std::string CCloudSimAccounts::deviceStateBody(const std::string &id) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_states.find(id);
    if (it == m_states.end())
        return {};
    return id + "**" + it->second + "#";
}

std::string CCloudSimAccounts::devicesStateBody(const std::vector<std::string> &ids) const
{
    std::lock_guard lock(m_mutex);
    std::string body;
    for (const std::string &id : ids) {
        auto it = m_states.find(id);
        if (it != m_states.end())
            body += id + "**" + it->second + "#";
    }
    return body;
}

} // namespace cloudsim
