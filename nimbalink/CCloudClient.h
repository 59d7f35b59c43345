#pragma once

#include "CCloudTransport.h"
#include "CloudCheckRecord.h"
#include "OrvantaCloudClient.h"

#include <mutex>
#include <string>

namespace nimbalink {

class CSecureBuffer;

// The library's one cloud client: the server setting, the peer check and one
// method per exported call. Calls may run on several threads at once; each
// takes a copy of the setting when it starts, so a concurrent Init affects
// only the calls that start after it. A call takes the setting of its own
// thread's last Init, or, on a thread that never called Init, the last setting
// of any thread: so a caller that points the client at a server and then calls
// on the same thread needs no lock against other threads doing the same with
// another server.
class CCloudClient
{
public:
    static CCloudClient &instance();

    int32_t init(const char *host, int32_t port, int32_t value);
    CloudServer server() const;

    // Time bounds of every exchange; tests shorten them.
    void setTiming(const CloudTiming &timing);
    CloudTiming timing() const;

    int32_t peerCheck(const CloudServer &server, CloudCheckRecord &record, uint16_t selector) const;

    int32_t getDeviceByUserName(char *out, const char *user, const char *password) const;
    int32_t getDevicesState(const char *const *ids, int32_t count, char *states) const;
    int32_t getDeviceState(const char *deviceId) const;
    int32_t userRegister(const char *user, const char *password, const char *email) const;
    int32_t userCheckValid(const char *user) const;
    int32_t changePsw(const char *user, const char *oldPassword, const char *newPassword) const;
    int32_t addDevice(const OrvantaCloudDeviceRecord &device, const char *user,
                      const char *password) const;
    int32_t changeDevInfo(const OrvantaCloudDeviceEntry *device, const char *user,
                          const char *password) const;
    int32_t deleteDevice(const char *deviceSerial, const char *user, const char *password) const;
    int32_t testUpdate(OrvantaUpdateTestRecord *record, OrvantaUpdatePictureEntry *pictures,
                       int32_t count) const;
    int32_t restorePsw(const char *user, const char *newPassword) const;
    int32_t copyDeviceInfo(const char *deviceSerial, const char *sourceUser,
                           const char *destinationUser, const char *deviceName) const;

    // A one-way send of data to the server set last; no reply is read.
    // 0, or a transport code (-3, -11, -9, -5).
    int32_t sendOnly(const unsigned char *data, size_t length) const;

private:
    CCloudClient() = default;

    // Peer check, then the request framed behind its header; 0 when a reply
    // (possibly empty) arrived, -30, -1 (too long to send) or an exchange code.
    int32_t request(const CloudServer &server, const CloudTiming &timing, int32_t messageId,
                    std::string &body, bool xmlBody, CSecureBuffer &reply, int quietLimit) const;
    // request() followed by the result mapping; the body is wiped afterwards.
    int32_t mappedCall(int32_t messageId, std::string body) const;

    mutable std::mutex m_mutex;
    char m_host[MaxHostLength + 1] = {};
    int32_t m_port = 0;
    int32_t m_value = 0;
    CloudTiming m_timing;
};

} // namespace nimbalink
