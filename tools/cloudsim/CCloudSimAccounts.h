#pragma once

#include "CloudSimTypes.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace cloudsim {

// The server's result field and body for one request.
struct CloudSimAnswer
{
    int32_t result = 1;
    std::string body;
};

// The accounts, their devices, the device states and the update offer, with
// the server's answer to each request kind. Server results: 1 success, -1 no
// such account, -2 wrong password, -3 account exists, -5 device already in the
// account, -7 device not in the account, -8 missing input, -9 no such
// destination account.
class CCloudSimAccounts
{
public:
    void addAccount(const std::string &user, const std::string &password, const std::string &email = {});
    bool addDevice(const std::string &user, const CloudSimDevice &device);
    std::optional<CloudSimAccount> account(const std::string &user) const;
    void setUpdateOffer(const CloudSimUpdateOffer &offer);
    void setDeviceState(const std::string &id, char state);

    CloudSimAnswer answerXml(int32_t messageId, const tinyxml2::XMLElement *root);
    std::string deviceStateBody(const std::string &id) const;
    std::string devicesStateBody(const std::vector<std::string> &ids) const;

private:
    CloudSimAnswer login(const tinyxml2::XMLElement *root) const;
    CloudSimAnswer registerUser(const tinyxml2::XMLElement *root);
    CloudSimAnswer checkUser(const tinyxml2::XMLElement *root) const;
    CloudSimAnswer changePassword(const tinyxml2::XMLElement *root);
    CloudSimAnswer restorePassword(const tinyxml2::XMLElement *root);
    CloudSimAnswer addDevice(const tinyxml2::XMLElement *root);
    CloudSimAnswer changeDevice(const tinyxml2::XMLElement *root);
    CloudSimAnswer deleteDevice(const tinyxml2::XMLElement *root);
    CloudSimAnswer copyDevice(const tinyxml2::XMLElement *root);
    CloudSimAnswer update(const tinyxml2::XMLElement *root) const;

    // -1 or -2 when user and password do not open an account, else 1.
    int32_t authenticate(const tinyxml2::XMLElement *root, CloudSimAccount *&account);
    static std::vector<CloudSimDevice>::iterator findDevice(CloudSimAccount &account, const std::string &id);

    mutable std::mutex m_mutex;
    std::map<std::string, CloudSimAccount> m_accounts;
    std::map<std::string, char> m_states;
    CloudSimUpdateOffer m_offer;
};

} // namespace cloudsim
