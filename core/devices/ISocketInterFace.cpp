#include "ISocketInterFace.h"

#include "CDahuaSocket.h"
#include "CHexalonSocket.h"
#include "CHikSocket.h"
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
    if (vendor == DEVICE_VENDOR_HIKVISION)
        return CHikSocket::Instance();
    if (vendor == DEVICE_VENDOR_DAHUA)
        return CDahuaSocket::Instance();
    if (vendor == DEVICE_VENDOR_ONVIF)
        return COnvifSocket::Instance();
    return nullptr;
}

} // namespace tavrin
