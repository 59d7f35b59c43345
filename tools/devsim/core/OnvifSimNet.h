#pragma once

#include <map>
#include <string>

// Plain socket steps shared by the ONVIF family's HTTP and RTSP servers.
namespace devsim::onvifnet {

// A listening TCP socket on address:port (0 = chosen by the system); -1 on failure.
int listenTcp(const std::string &address, int port, int *boundPort);
// Waits up to timeoutMs for a connection; -1 when none came.
int acceptWithin(int listenFd, int timeoutMs);
bool writeAll(int fd, const std::string &data);

// One HTTP or RTSP request: the request line, headers by lower-case name, body.
struct Request
{
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;
    std::string body;
};

enum ReadResult { Got, Idle, Closed };

std::string md5Hex(const std::string &text);
// One field of a Digest Authorization header, quoted or not; empty when absent.
std::string digestField(const std::string &header, const std::string &name);
// Whether authorization answers a Digest challenge of realm and nonce for
// user and password (RFC 2617, with qop=auth or without qop).
bool digestValid(const std::string &authorization, const std::string &method, const std::string &realm,
                 const std::string &nonce, const std::string &user, const std::string &password);

// Reads one request from fd, keeping bytes that follow it in *pending.
// Interleaved RTSP packets ('$' framed) met before a request are skipped.
// Idle: nothing more came within timeoutMs (a partial request stays pending).
ReadResult readRequest(int fd, std::string *pending, Request *out, int timeoutMs);

} // namespace devsim::onvifnet
