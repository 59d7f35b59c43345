#pragma once

#include <vector>

// The device configuration commands: for each command id the route of its
// read and of its write (a configuration-module record, a network-service
// record, a direct device command, a JSON setting, or a route the core
// library handles itself), the caller's buffer size and how the configuration
// container checks and routes a read reply. One table for
// the core library, the simulator and the GUI's configuration container alike.
namespace configtable {

enum class RouteKind { None, Record, NetService, DeviceCommand, Json, Core };

// One part of a route: `length` bytes at `offset` of the caller's buffer.
struct RoutePart
{
    RouteKind kind = RouteKind::None;
    int number = 0;              // record id, service or device command number
    int offset = 0;
    int length = 0;              // 0: the caller's bytes, whatever their number
    const char *jsonName = nullptr;
};

// Where the container sends a successful read reply of the command.
enum class ReplyRoute {
    WriteOnly,           // the command is only written
    UpdateConfig,        // to the page of the command
    DdnsStatus,          // 9: to the DDNS state, also on failure and whatever its length
    WifiDevices,         // 22: to the Wi-Fi list only
    UserManagerInfo,     // 62: to the re-read user list only
    RemoteChannelConfig, // 64: to the remote-channel dialog only, whatever the reply's channel
    RemoteChannelSearch, // 65: to the device search only, with its length
    ExportConfig,        // 69: to the configuration export, and to the page as well
    BitRateValue         // 52, 53: answered through the bit-rate signal, never as a read reply
};

// How the container treats a successful read reply.
struct ReplyRule
{
    int length = 0;                     // > 0: passed on only with exactly this length; 0: any length
    ReplyRoute route = ReplyRoute::WriteOnly;
    bool minusOneSucceeds = false;      // a read result of -1 counts as success
};

constexpr ReplyRule exactly(int length, ReplyRoute route = ReplyRoute::UpdateConfig, bool minusOneSucceeds = false)
{
    return {length, route, minusOneSucceeds};
}
constexpr ReplyRule anyLength(ReplyRoute route = ReplyRoute::UpdateConfig) { return {0, route, false}; }
constexpr ReplyRule writeOnly() { return {}; }

struct ConfigCommand
{
    int id = 0;
    int size = 0;                // buffer size the senders pass
    bool readable = false;
    bool writable = false;
    RoutePart read[2];           // a read may gather two parts
    RoutePart write;
    ReplyRule reply;
};

// Replies of ids above this one are never length-checked.
constexpr int LastCheckedReplyId = 252;

const std::vector<ConfigCommand> &configCommands();
// nullptr for an id that is not used.
const ConfigCommand *findConfigCommand(int id);
// The command as read in a form: the device search (65) asked in any form
// but -1 is its extended form, answered as SDK_NetDevList.
const ConfigCommand *findConfigCommand(int id, int form);
constexpr int DeviceSearchCommand = 65;
// Byte size of the route part (kind, number), 0 when no command names it.
int routeSize(RouteKind kind, int number);

} // namespace configtable
