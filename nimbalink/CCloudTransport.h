#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nimbalink {

// Where one call goes; copied from the client's setting at the start of a call
// so that both connections of the call reach the same server.
struct CloudServer
{
    std::string host;
    int32_t port = 0;
};

// The time bounds of one exchange.
struct CloudTiming
{
    int connectMs = 5000;      // to complete the connection
    int waitMs = 1000;         // one wait for reply bytes
    int quietWaits = 5;        // quiet waits in all before giving up on a silent server
    int receiveLimitMs = 30000; // the whole reply, however slowly it drips in
};

// One request and its reply on a connection of its own (plain POSIX sockets,
// usable from any thread, no event loop).
class CCloudTransport
{
public:
    // Looks a host name up; true with its IPv4 address.
    using Resolver = bool (*)(const std::string &host, uint32_t &address);

    // Sends request whole and receives into reply (ReplyBufferSize bytes,
    // zero-filled; at most ReplyBufferSize - 1 are filled). Returns 0 or
    // -3 (no socket), -11 (no such host), -9 (no connection), -5 (send failed),
    // -12 (no reply).
    static int exchange(const CloudServer &server, const CloudTiming &timing,
                        const unsigned char *request, size_t length, unsigned char *reply,
                        int quietLimit);

    // Sends data with one send on a connection of its own and closes it; no
    // reply is read. Returns 0 or -3 (no socket), -11 (no such host),
    // -9 (no connection), -5 (the send failed or sent less than all).
    static int sendOnly(const CloudServer &server, const CloudTiming &timing, const unsigned char *data,
                        size_t length);

    // Replaces the name lookup (tests); nullptr restores the system's.
    static void setResolver(Resolver resolver);
    // A dotted IPv4 address as it is; a name looked up within timeoutMs.
    static bool resolve(const std::string &host, uint32_t &address, int timeoutMs);

private:
    static int connectTo(int fd, const CloudServer &server, const CloudTiming &timing, int &flags);
    static bool connectWithin(int fd, uint32_t address, int32_t port, int timeoutMs);
    static bool sendAll(int fd, const unsigned char *data, size_t length);
    static int receiveReply(int fd, const CloudTiming &timing, unsigned char *reply, int quietLimit);
};

} // namespace nimbalink
