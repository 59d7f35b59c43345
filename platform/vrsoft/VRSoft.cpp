#include "VRSoft.h"

#include "CVRSoftView.h"

struct VRSoftView
{
    vrsoft::CVRSoftView view;
};

extern "C" {

VRSoftHandle VRSoft_Create(void) { return new VRSoftView; }

int VRSoft_Prepare(VRSoftHandle h) { return h && h->view.prepare() ? 1 : 0; }

int VRSoft_Init(VRSoftHandle h, int width, int height)
{
    if (!h)
        return 0;
    h->view.init(width, height);
    return 1;
}

int VRSoft_SetYUV420PTexture(VRSoftHandle h, const char *yuv, int size, int width, int height)
{
    return h && h->view.setPicture(yuv, size, width, height) ? 1 : 0;
}

int VRSoft_Drawself(VRSoftHandle h) { return h && h->view.draw() ? 1 : 0; }

int VRSoft_Release(VRSoftHandle h)
{
    if (!h)
        return 0;
    h->view.release();
    delete h;
    return 1;
}

int VRSoft_GetType(VRSoftHandle h) { return h ? h->view.type() : -1; }

int VRSoft_SetType(VRSoftHandle h, int type)
{
    if (!h || (type != VRSOFT_TYPE_EQUIDISTANT && type != VRSOFT_TYPE_EQUISOLID))
        return 0;
    h->view.setType(type);
    return 1;
}

int VRSoft_GetCameraMount(VRSoftHandle h) { return h ? h->view.mount() : -1; }

int VRSoft_SetCameraMount(VRSoftHandle h, int mount) { return h && h->view.setMount(mount) ? 1 : 0; }

int VRSoft_GetShape(VRSoftHandle h) { return h ? h->view.shape() : -1; }

int VRSoft_SetShape(VRSoftHandle h, int shape) { return h && h->view.setShape(shape) ? 1 : 0; }

int VRSoft_SetFecParams(VRSoftHandle h, int centreX, int centreY, int radius, int fieldOfView, int azimuth)
{
    if (!h)
        return 0;
    h->view.setLens(centreX, centreY, radius, fieldOfView, azimuth);
    return 1;
}

int VRSoft_DisplayRect(VRSoftHandle h, int left, int top, int right, int bottom, int spaceWidth, int spaceHeight)
{
    if (!h)
        return 0;
    h->view.setDisplayRect(left, top, right, bottom, spaceWidth, spaceHeight);
    return 1;
}

int VRSoft_OnTouchDown(VRSoftHandle h, float x, float y)
{
    if (!h)
        return 0;
    h->view.touchDown(x, y);
    return 1;
}

int VRSoft_OnTouchMove(VRSoftHandle h, float x, float y)
{
    if (!h)
        return 0;
    h->view.touchMove(x, y);
    return 1;
}

int VRSoft_OnTouchUp(VRSoftHandle h, float, float)
{
    if (!h)
        return 0;
    h->view.touchUp();
    return 1;
}

int VRSoft_OnTouchFling(VRSoftHandle h, float velocityX, float velocityY)
{
    if (!h)
        return 0;
    h->view.fling(velocityX, velocityY);
    return 1;
}

int VRSoft_OnTouchPinchScale(VRSoftHandle h, float scale)
{
    if (!h)
        return 0;
    h->view.pinch(scale);
    return 1;
}

int VRSoft_AutoAdjust(VRSoftHandle h)
{
    if (!h)
        return 0;
    h->view.autoAdjust();
    return 1;
}
}
