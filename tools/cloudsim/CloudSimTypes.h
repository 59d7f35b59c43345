#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cloudsim {

struct CloudSimDevice
{
    std::string id;
    std::string alias;
    std::string ip;
    std::string port;
    std::string loginName;
    std::string loginPsw;
};

struct CloudSimAccount
{
    std::string password;
    std::string email;
    std::vector<CloudSimDevice> devices;
};

struct CloudSimPicture
{
    std::string name;
    std::string time;
    std::string downPath;
};

// What the update service offers; an empty version offers no application update.
struct CloudSimUpdateOffer
{
    std::string version;
    std::string downPath;
    std::string tip;
    std::vector<CloudSimPicture> pictures;
};

// How the server answers the next connection of a phase (peer check or request).
struct CloudSimAction
{
    enum Kind {
        Normal,     // the answer the server's data gives, with any overrides below
        CloseAtOnce, // accept, read nothing, close
        Stall,       // accept and never answer (until the client leaves or the server stops)
        Raw,         // send these bytes instead of the answer, then close
        Pieces,      // send pieces with pauses between them, then close
    };
    Kind kind = Normal;
    std::string raw;
    std::vector<std::pair<std::string, int>> pieces; // bytes, then pause in ms
    int delayMs = 0;                                 // wait before answering
    bool keepOpen = false;                           // do not close after answering
    // Overrides of the normal answer's header fields and body.
    std::optional<int32_t> kindWord;
    std::optional<int32_t> replyId;
    std::optional<int32_t> result;
    std::optional<std::string> body;
};

// One request as the server received it.
struct CloudSimRequest
{
    int32_t messageId = 0;
    std::string header; // the 44 header bytes
    std::string body;
    bool checkPassed = false;
};

} // namespace cloudsim
