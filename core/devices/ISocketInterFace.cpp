#include "ISocketInterFace.h"

#include "CHexalonSocket.h"
#include "COnvifSocket.h"

namespace tavrin {

namespace {
thread_local int t_lastError = 0;
}

int ISocketInterFace::lastError() const
{
    return t_lastError;
}

int ISocketInterFace::fail(int resultCode)
{
    t_lastError = resultCode;
    return resultCode;
}

ISocketInterFace *GetSocketInterFace(int /*deviceType*/, int vendor)
{
    if (isMakerProtocolVendor(vendor))
        return CHexalonSocket::Instance();
    if (vendor == DEVICE_VENDOR_ONVIF)
        return COnvifSocket::Instance();
    return nullptr;
}

} // namespace tavrin
