#pragma once

#include <QSurfaceFormat>

namespace tavrin {

// RGBA with 16 depth bits, as the player's windows were set up: the format
// of the render threads' surfaces and of the one-time capability test.
// Inline, so that the live-page benchmark runs the capability test's calls
// with the same format outside the library.
inline QSurfaceFormat openGLSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(16);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

} // namespace tavrin
