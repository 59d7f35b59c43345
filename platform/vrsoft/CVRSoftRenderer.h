#pragma once

#include <QRectF>
#include <memory>

class QOpenGLShaderProgram;

namespace vrsoft {

// The lens circle in picture pixels; radius 0 is the inscribed circle.
struct Lens
{
    float centreX = 0, centreY = 0, radius = 0;
    float fieldOfView = 180; // degrees
    float azimuth = 0;       // degrees of the picture's x axis
};

// One pane of a shape's layout: where it sits in the draw area and what it shows.
struct Pane
{
    enum Mode { Circle = 0, Cylinder = 1, Perspective = 2 };
    QRectF area;        // share of the draw area, top-left origin
    Mode mode = Circle;
    float azimuth = 0;  // degrees: start of a cylinder, direction of a perspective
    float span = 360;   // degrees a cylinder covers
};

// Everything a draw needs besides the panes.
struct ViewState
{
    int type = 0, mount = 0;
    float pan = 0, tilt = 0, zoom = 1; // degrees, degrees, factor
    Lens lens;
    int pictureWidth = 0, pictureHeight = 0;
};

// The GL side of a view: the dewarp program, the three plane textures and
// the quad. Lives in the context of prepare().
class CVRSoftRenderer
{
public:
    CVRSoftRenderer();
    ~CVRSoftRenderer();
    bool prepare();
    void upload(const char *yuv, int width, int height);
    void draw(const ViewState &state, const QRectF &areaPixels, const Pane *panes, int count, int targetHeight);
    void release();
    bool ready() const { return m_program != nullptr; }
    bool hasPicture() const { return m_textureWidth > 0; }

private:
    void uploadPlane(int index, const char *data, int width, int height, bool allocate);
    void setUniforms(const ViewState &state, const Pane &pane, float aspect);

    std::unique_ptr<QOpenGLShaderProgram> m_program;
    unsigned m_textures[3] = {0, 0, 0};
    unsigned m_quad = 0;
    int m_textureWidth = 0, m_textureHeight = 0;
    unsigned m_planeFormat = 0;
};

} // namespace vrsoft
