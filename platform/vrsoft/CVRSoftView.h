#pragma once

#include "CVRSoftRenderer.h"

#include <QByteArray>
#include <QRectF>
#include <QVector>

namespace vrsoft {

// One dewarping view: lens, mount, shape, the viewer's pan/tilt/zoom, the
// gestures that change them and the layout of the shape's panes.
class CVRSoftView
{
public:
    static constexpr float GlideSeconds = 0.25f;     // how far a fling carries on
    static constexpr float FlingMinSpeed = 500.0f;   // pixels a second; slower releases just stop
    static constexpr float MinZoom = 0.5f, MaxZoom = 8.0f;
    static constexpr float MaxTiltDegrees = 85.0f;

    bool prepare() { return m_renderer.prepare(); }
    void init(int width, int height);
    bool setPicture(const char *yuv, int size, int width, int height);
    bool draw();
    void release() { m_renderer.release(); }

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int mount() const { return m_mount; }
    bool setMount(int mount);
    int shape() const { return m_shape; }
    bool setShape(int shape);
    void setLens(int centreX, int centreY, int radius, int fieldOfView, int azimuth);
    void setDisplayRect(int left, int top, int right, int bottom, int spaceWidth, int spaceHeight);

    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp();
    void fling(float velocityX, float velocityY);
    void pinch(float scale);
    void autoAdjust();

    QVector<Pane> panes() const;

private:
    float defaultTilt() const;
    const Pane *paneAt(const QVector<Pane> &panes, float x, float y) const;
    void turnBy(const Pane &pane, float dx, float dy);
    QRectF drawArea() const;

    CVRSoftRenderer m_renderer;
    int m_width = 0, m_height = 0;
    QByteArray m_picture;
    int m_pictureWidth = 0, m_pictureHeight = 0;
    bool m_pictureNew = false;

    int m_type = 0;
    int m_mount = 0;
    int m_shape = 3;
    Lens m_lens;
    QRectF m_displayRect {0, 0, 1, 1}; // share of the target
    float m_pan = 0, m_tiltOffset = 0, m_zoom = 1;

    bool m_touching = false;
    float m_lastX = 0, m_lastY = 0;
    Pane m_touchPane;
};

} // namespace vrsoft
