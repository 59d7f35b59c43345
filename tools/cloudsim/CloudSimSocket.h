#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cloudsim {

// Blocking socket helpers bounded in time, for the server's connection threads.
namespace CloudSimSocket {

// A listening TCP socket on address:port (port 0: chosen by the system); -1 on failure.
int listenOn(const std::string &address, uint16_t port, uint16_t &boundPort);

// Reads exactly size bytes unless the peer closes, timeoutMs passes or stop is set.
bool readExact(int fd, char *out, size_t size, int timeoutMs, const std::atomic<bool> &stop);

// Reads until the peer is idle for idleMs, closes, or max bytes arrived.
std::string readUntilIdle(int fd, int idleMs, size_t max, const std::atomic<bool> &stop);

bool sendAll(int fd, const std::string &data);

// Holds the connection without answering until the peer leaves or stop is set.
void stall(int fd, const std::atomic<bool> &stop);

} // namespace CloudSimSocket
} // namespace cloudsim
