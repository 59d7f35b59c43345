#pragma once

#include "ClientMessage.h"

#include <QByteArray>

namespace tavrin {

// The host-side front of the device-control module: its answers and upgrade
// steps become host notifications (class 1 subtypes 5, 6, 7, 15, 16, 17 and
// class 4 subtypes 4, 5, 7 and 10).
class CDevControlHandle
{
public:
    static void registerWith(class CAppThread *app);
    static int post(int code, int deviceId, const QByteArray &text = {}, int64_t pointer = 0, int value = 0);
    // A request whose answer fills a buffer of the library's own (parameter
    // 4, parameter 3 bytes) that the host notification carries.
    static int postWithBuffer(int code, int deviceId, int size);

    static void OnReply(const ClientMessage &request, const ClientMessage &reply);
    static void OnUpgradeStep(const ClientMessage &event);
    static void OnAutoAddress(const ClientMessage &event);
};

} // namespace tavrin
