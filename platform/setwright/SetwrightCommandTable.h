#pragma once

#include <vector>

// The device configuration commands: for each command id the route of its
// read and of its write (a configuration-module record, a network-service
// record, a direct device command, a JSON setting, or a route the core
// library handles itself), and the caller's buffer size. One table for the
// core library and the simulator alike.
namespace setwright {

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

struct ConfigCommand
{
    int id = 0;
    int size = 0;                // buffer size the senders pass
    bool readable = false;
    bool writable = false;
    RoutePart read[2];           // a read may gather two parts
    RoutePart write;
};

const std::vector<ConfigCommand> &configCommands();
// nullptr for an id that is not used.
const ConfigCommand *findConfigCommand(int id);
// Byte size of the route part (kind, number), 0 when no command names it.
int routeSize(RouteKind kind, int number);

} // namespace setwright
