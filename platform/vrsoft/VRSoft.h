#pragma once

// VRSoft: dewarps the circle of a fisheye camera into views (the circle,
// panoramas, perspective windows and grids of them) with OpenGL.
//
// The picture is planar YUV 4:2:0. The lens circle is described by five
// parameters in picture pixels and degrees (VRSoft_SetFecParams); an azimuth
// a is the direction (cos a, sin a) from the circle's centre in picture
// coordinates (x right, y down). In the panorama (shape 3) azimuth a lands at
// x = (a - pan) / 360 of the view's width.
//
// GL work (Prepare, Drawself, Release) happens in the caller's current
// context on the thread that owns it; the other calls change state only. A
// handle is not thread-safe: callers serialise their calls on it.
extern "C" {

typedef struct VRSoftView *VRSoftHandle;

enum { VRSOFT_TYPE_EQUIDISTANT = 0, VRSOFT_TYPE_EQUISOLID = 1 };
enum { VRSOFT_MOUNT_CEILING = 0, VRSOFT_MOUNT_WALL = 1, VRSOFT_MOUNT_FLOOR = 2 };
enum {
    VRSOFT_SHAPE_BALL = 0, VRSOFT_SHAPE_BALL_HAT = 1, VRSOFT_SHAPE_BALL_BOWL = 2, VRSOFT_SHAPE_CYLINDER = 3,
    VRSOFT_SHAPE_CYLINDERS = 4, VRSOFT_SHAPE_RECTANGLE = 5, VRSOFT_SHAPE_RECTANGLE_2R = 6,
    VRSOFT_SHAPE_GRID_4R = 7, VRSOFT_SHAPE_GRID_1O_5R = 8, VRSOFT_SHAPE_GRID_1L_2R = 9, VRSOFT_SHAPE_GRID_3R = 10,
    VRSOFT_SHAPE_COUNT = 11
};

VRSoftHandle VRSoft_Create(void);
// Compiles the dewarp in the current context; 0 when it cannot.
int VRSoft_Prepare(VRSoftHandle handle);
// Size in pixels of the target the views fill.
int VRSoft_Init(VRSoftHandle handle, int width, int height);
// Copies a picture (size bytes of I420, width x height); it is uploaded by the next Drawself.
int VRSoft_SetYUV420PTexture(VRSoftHandle handle, const char *yuv, int size, int width, int height);
// Draws the views into the current framebuffer; 0 before the first picture.
int VRSoft_Drawself(VRSoftHandle handle);
// Frees the GL objects (in the context of Prepare) and the handle.
int VRSoft_Release(VRSoftHandle handle);

int VRSoft_GetType(VRSoftHandle handle);
int VRSoft_SetType(VRSoftHandle handle, int type);
int VRSoft_GetCameraMount(VRSoftHandle handle);
int VRSoft_SetCameraMount(VRSoftHandle handle, int mount); // 0 for an unknown mount
int VRSoft_GetShape(VRSoftHandle handle);
int VRSoft_SetShape(VRSoftHandle handle, int shape);       // 0 for an unknown shape
// Circle centre x and y and radius in picture pixels, field of view in
// degrees (0: 180), azimuth of the picture's x axis in degrees. A radius of
// 0 means the circle inscribed in the picture.
int VRSoft_SetFecParams(VRSoftHandle handle, int centreX, int centreY, int radius, int fieldOfView, int azimuth);
// The part of the target the views fill, in a spaceWidth x spaceHeight grid
// over the target; the latest rectangle holds.
int VRSoft_DisplayRect(VRSoftHandle handle, int left, int top, int right, int bottom, int spaceWidth,
                       int spaceHeight);

// Gestures in target pixels. A drag turns the views under the touch point
// (panorama: the dragged share of its width times its span); a fling glides
// on by its velocity (pixels a second) for a moment; a pinch scales the zoom.
int VRSoft_OnTouchDown(VRSoftHandle handle, float x, float y);
int VRSoft_OnTouchMove(VRSoftHandle handle, float x, float y);
int VRSoft_OnTouchUp(VRSoftHandle handle, float x, float y);
int VRSoft_OnTouchFling(VRSoftHandle handle, float velocityX, float velocityY);
int VRSoft_OnTouchPinchScale(VRSoftHandle handle, float scale);
// Brings tilt and zoom back into their limits and the pan into 0-360.
int VRSoft_AutoAdjust(VRSoftHandle handle);
}
