#include "CVRSoftView.h"

#include "VRSoft.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtMath>
#include <cmath>

namespace vrsoft {

namespace {

Pane circle(QRectF area) { return Pane {area, Pane::Circle, 0, 360}; }
Pane cylinder(QRectF area, float from, float span) { return Pane {area, Pane::Cylinder, from, span}; }
Pane perspective(QRectF area, float direction) { return Pane {area, Pane::Perspective, direction, 0}; }

constexpr float Third = 1.0f / 3.0f;

// Horizontal angle a perspective pane shows at zoom 1 (its focal length is
// half its height, so the angle grows with the pane's aspect).
float perspectiveSpan(const QRectF &pixels, float zoom)
{
    const float aspect = float(pixels.width() / qMax(1.0, pixels.height()));
    return float(qRadiansToDegrees(2 * std::atan(aspect / zoom)));
}

} // namespace

void CVRSoftView::init(int width, int height)
{
    m_width = qMax(0, width);
    m_height = qMax(0, height);
}

bool CVRSoftView::setPicture(const char *yuv, int size, int width, int height)
{
    if (!yuv || width <= 0 || height <= 0)
        return false;
    const qint64 needed = qint64(width) * height + 2LL * ((width + 1) / 2) * ((height + 1) / 2);
    if (size < needed)
        return false;
    m_picture = QByteArray(yuv, int(needed));
    m_pictureWidth = width;
    m_pictureHeight = height;
    m_pictureNew = true;
    return true;
}

QRectF CVRSoftView::drawArea() const
{
    return QRectF(m_displayRect.x() * m_width, m_displayRect.y() * m_height, m_displayRect.width() * m_width,
                  m_displayRect.height() * m_height);
}

bool CVRSoftView::draw()
{
    if (!m_renderer.ready() || !QOpenGLContext::currentContext())
        return false;
    if (m_pictureNew) {
        m_renderer.upload(m_picture.constData(), m_pictureWidth, m_pictureHeight);
        m_pictureNew = false;
    }
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    f->glViewport(0, 0, m_width, m_height);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_renderer.hasPicture())
        return false;
    const ViewState state {m_type, m_mount, m_pan, defaultTilt() + m_tiltOffset, m_zoom, m_lens, m_pictureWidth,
                           m_pictureHeight};
    const QVector<Pane> layout = panes();
    m_renderer.draw(state, drawArea(), layout.constData(), int(layout.size()), m_height);
    return true;
}

bool CVRSoftView::setMount(int mount)
{
    if (mount < VRSOFT_MOUNT_CEILING || mount > VRSOFT_MOUNT_FLOOR)
        return false;
    m_mount = mount;
    m_tiltOffset = 0;
    return true;
}

bool CVRSoftView::setShape(int shape)
{
    if (shape < 0 || shape >= VRSOFT_SHAPE_COUNT)
        return false;
    m_shape = shape;
    return true;
}

void CVRSoftView::setLens(int centreX, int centreY, int radius, int fieldOfView, int azimuth)
{
    m_lens.centreX = float(centreX);
    m_lens.centreY = float(centreY);
    m_lens.radius = float(qMax(0, radius));
    m_lens.fieldOfView = fieldOfView > 0 ? float(qMin(fieldOfView, 360)) : 180.0f;
    m_lens.azimuth = float(azimuth);
}

void CVRSoftView::setDisplayRect(int left, int top, int right, int bottom, int spaceWidth, int spaceHeight)
{
    if (spaceWidth <= 0 || spaceHeight <= 0 || right <= left || bottom <= top)
        return;
    const QRectF share(double(left) / spaceWidth, double(top) / spaceHeight, double(right - left) / spaceWidth,
                       double(bottom - top) / spaceHeight);
    m_displayRect = share.intersected(QRectF(0, 0, 1, 1));
}

float CVRSoftView::defaultTilt() const
{
    // A perspective pane looks halfway between the lens axis and the horizon.
    switch (m_mount) {
    case VRSOFT_MOUNT_WALL: return 0;
    case VRSOFT_MOUNT_FLOOR: return 40;
    default: return -40;
    }
}

QVector<Pane> CVRSoftView::panes() const
{
    const bool wall = m_mount == VRSOFT_MOUNT_WALL;
    const float from = wall ? -90 : 0, span = wall ? 180 : 360;
    switch (m_shape) {
    case VRSOFT_SHAPE_CYLINDER: return {cylinder({0, 0, 1, 1}, from, span)};
    case VRSOFT_SHAPE_CYLINDERS:
        return {cylinder({0, 0, 1, 0.5}, from, span / 2), cylinder({0, 0.5, 1, 0.5}, from + span / 2, span / 2)};
    case VRSOFT_SHAPE_RECTANGLE: return {perspective({0, 0, 1, 1}, 0)};
    case VRSOFT_SHAPE_RECTANGLE_2R: return {perspective({0, 0, 0.5, 1}, 0), perspective({0.5, 0, 0.5, 1}, 180)};
    case VRSOFT_SHAPE_GRID_4R:
        return {perspective({0, 0, 0.5, 0.5}, 0), perspective({0.5, 0, 0.5, 0.5}, 90),
                perspective({0, 0.5, 0.5, 0.5}, 180), perspective({0.5, 0.5, 0.5, 0.5}, 270)};
    case VRSOFT_SHAPE_GRID_1O_5R:
        return {circle({0, 0, 2 * Third, 2 * Third}),          perspective({2 * Third, 0, Third, Third}, 0),
                perspective({2 * Third, Third, Third, Third}, 72), perspective({0, 2 * Third, Third, Third}, 144),
                perspective({Third, 2 * Third, Third, Third}, 216), perspective({2 * Third, 2 * Third, Third, Third}, 288)};
    case VRSOFT_SHAPE_GRID_1L_2R:
        return {cylinder({0, 0, 1, 0.5}, from, span), perspective({0, 0.5, 0.5, 0.5}, 0),
                perspective({0.5, 0.5, 0.5, 0.5}, 180)};
    case VRSOFT_SHAPE_GRID_3R:
        return {perspective({0, 0, 2 * Third, 1}, 0), perspective({2 * Third, 0, Third, 0.5}, 120),
                perspective({2 * Third, 0.5, Third, 0.5}, 240)};
    default: return {circle({0, 0, 1, 1})}; // the ball shapes show the circle itself
    }
}

const Pane *CVRSoftView::paneAt(const QVector<Pane> &layout, float x, float y) const
{
    const QRectF area = drawArea();
    for (const Pane &pane : layout) {
        const QRectF pixels(area.x() + pane.area.x() * area.width(), area.y() + pane.area.y() * area.height(),
                            pane.area.width() * area.width(), pane.area.height() * area.height());
        if (pixels.contains(x, y))
            return &pane;
    }
    return nullptr;
}

void CVRSoftView::touchDown(float x, float y)
{
    const QVector<Pane> layout = panes();
    const Pane *pane = paneAt(layout, x, y);
    m_touching = pane != nullptr;
    if (pane)
        m_touchPane = *pane;
    m_lastX = x;
    m_lastY = y;
}

void CVRSoftView::touchMove(float x, float y)
{
    if (!m_touching)
        return;
    turnBy(m_touchPane, x - m_lastX, y - m_lastY);
    m_lastX = x;
    m_lastY = y;
}

void CVRSoftView::touchUp()
{
    m_touching = false;
}

// Content follows the finger: the direction under it stays under it.
void CVRSoftView::turnBy(const Pane &pane, float dx, float dy)
{
    const QRectF area = drawArea();
    const QRectF pixels(0, 0, pane.area.width() * area.width(), pane.area.height() * area.height());
    if (pixels.width() < 1 || pixels.height() < 1)
        return;
    switch (pane.mode) {
    case Pane::Cylinder:
        m_pan -= dx / float(pixels.width()) * pane.span;
        break;
    case Pane::Perspective: {
        const float spanX = perspectiveSpan(pixels, m_zoom);
        m_pan -= dx / float(pixels.width()) * spanX;
        m_tiltOffset += dy / float(pixels.height()) * spanX * float(pixels.height() / pixels.width());
        break;
    }
    case Pane::Circle: {
        // The angle swept around the circle's centre.
        const float cx = float(area.x() + (pane.area.x() + pane.area.width() / 2) * area.width());
        const float cy = float(area.y() + (pane.area.y() + pane.area.height() / 2) * area.height());
        const float before = std::atan2(m_lastY - cy, m_lastX - cx);
        const float after = std::atan2(m_lastY + dy - cy, m_lastX + dx - cx);
        m_pan -= float(qRadiansToDegrees(after - before));
        break;
    }
    }
}

void CVRSoftView::fling(float velocityX, float velocityY)
{
    if (std::hypot(velocityX, velocityY) < FlingMinSpeed)
        return;
    m_touching = true;
    turnBy(m_touchPane, velocityX * GlideSeconds, velocityY * GlideSeconds);
    m_touching = false;
}

void CVRSoftView::pinch(float scale)
{
    if (scale > 0)
        m_zoom *= scale;
}

void CVRSoftView::autoAdjust()
{
    m_zoom = qBound(MinZoom, m_zoom, MaxZoom);
    const float tilt = qBound(-MaxTiltDegrees, defaultTilt() + m_tiltOffset, MaxTiltDegrees);
    m_tiltOffset = tilt - defaultTilt();
    m_pan = std::fmod(m_pan, 360.0f);
    if (m_pan < 0)
        m_pan += 360;
}

} // namespace vrsoft
