#pragma once

#include "ClientMessage.h"

#include <QByteArray>

namespace tavrin {

// The host-side front of the device-control module: its answers and upgrade
// steps become host notifications (class 1 subtypes 5, 6, 7, 16, 17 and
// class 4 subtype 10).
class CDevControlHandle
{
public:
    static void registerWith(class CAppThread *app);
    static int post(int code, int deviceId, const QByteArray &text = {}, int64_t pointer = 0);

    static void OnReply(const ClientMessage &request, const ClientMessage &reply);
    static void OnUpgradeStep(const ClientMessage &event);
};

} // namespace tavrin
