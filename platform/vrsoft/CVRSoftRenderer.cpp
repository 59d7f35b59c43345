#include "CVRSoftRenderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QVector2D>
#include <QtMath>

namespace vrsoft {

namespace {

// GLSL 1.10 so that any compatibility context runs it.
const char *const VertexShader = R"(
attribute vec2 position;
varying vec2 viewPos;
void main() { viewPos = position; gl_Position = vec4(position, 0.0, 1.0); }
)";

// viewPos is -1..1 with y up. The ray of a pixel is found per pane mode in
// world axes (x, y level, z up), turned into the lens's angle from its axis
// and azimuth, and looked up in the circle.
const char *const FragmentShader = R"(
uniform sampler2D planeY, planeU, planeV;
uniform float mode, aspect, pan, tilt, zoom, azimuth, span;
uniform float lensModel, mount, halfFov, lensAzimuth;
uniform vec2 centre, radius;
varying vec2 viewPos;
const float PI = 3.14159265358979;

vec3 rayOfPixel() {
    if (mode > 1.5) {
        float yaw = azimuth + pan;
        vec3 forward = vec3(cos(tilt) * cos(yaw), cos(tilt) * sin(yaw), sin(tilt));
        vec3 right = vec3(-sin(yaw), cos(yaw), 0.0);
        vec3 up = cross(forward, right);
        return normalize(forward * zoom + right * viewPos.x * aspect + up * viewPos.y);
    }
    float u = (viewPos.x + 1.0) * 0.5;
    float v = (1.0 - viewPos.y) * 0.5;
    float az = azimuth + pan + u * span;
    float top = mount > 1.5 ? -0.1 : (mount > 0.5 ? 1.0 : 0.0);
    float range = (mount > 0.5 && mount < 1.5 ? 2.0 : 1.2) / zoom;
    float elev = top - v * range;
    if (mount > 1.5) elev = -top + (1.0 - v) * range;
    return vec3(cos(elev) * cos(az), cos(elev) * sin(az), sin(elev));
}

vec2 lensPoint(vec3 ray, out bool inside) {
    float theta, phi;
    if (mount > 0.5 && mount < 1.5) {        // wall: the lens looks along x, up is z
        theta = acos(clamp(ray.x, -1.0, 1.0));
        phi = atan(-ray.z, ray.y);
    } else if (mount > 1.5) {                // floor: the lens looks up
        theta = acos(clamp(ray.z, -1.0, 1.0));
        phi = atan(ray.y, ray.x);
    } else {                                 // ceiling: the lens looks down
        theta = acos(clamp(-ray.z, -1.0, 1.0));
        phi = atan(ray.y, ray.x);
    }
    float r = lensModel > 0.5 ? sin(theta) / sin(min(halfFov, PI * 0.5)) : theta / halfFov;
    inside = r <= 1.0;
    phi -= lensAzimuth;
    return centre + r * vec2(cos(phi) * radius.x, sin(phi) * radius.y);
}

void main() {
    vec2 tex;
    bool inside;
    if (mode < 0.5) {
        vec2 q = vec2(viewPos.x * aspect, -viewPos.y) / zoom;
        inside = length(q) <= 1.0;
        float c = cos(pan), s = sin(pan);
        q = vec2(c * q.x - s * q.y, s * q.x + c * q.y);
        tex = centre + vec2(q.x * radius.x, q.y * radius.y);
    } else {
        tex = lensPoint(rayOfPixel(), inside);
    }
    if (!inside || tex.x < 0.0 || tex.y < 0.0 || tex.x > 1.0 || tex.y > 1.0) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    float y = 1.1643 * (texture2D(planeY, tex).r - 0.0625);
    float u = texture2D(planeU, tex).r - 0.5;
    float v = texture2D(planeV, tex).r - 0.5;
    gl_FragColor = vec4(y + 1.5958 * v, y - 0.39173 * u - 0.8129 * v, y + 2.017 * u, 1.0);
}
)";

QOpenGLFunctions *gl()
{
    return QOpenGLContext::currentContext()->functions();
}

} // namespace

CVRSoftRenderer::CVRSoftRenderer() = default;

CVRSoftRenderer::~CVRSoftRenderer() = default;

bool CVRSoftRenderer::prepare()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    if (m_program)
        return true;
    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader)
        || !program->addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader)) {
        return false;
    }
    program->bindAttributeLocation("position", 0);
    if (!program->link())
        return false;
    m_program = std::move(program);
    QOpenGLFunctions *f = gl();
    f->glGenTextures(3, m_textures);
    for (unsigned texture : m_textures) {
        f->glBindTexture(GL_TEXTURE_2D, texture);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    f->glGenBuffers(1, &m_quad);
    f->glBindBuffer(GL_ARRAY_BUFFER, m_quad);
    f->glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    // One-channel planes: GL_RED where the context has it, luminance before.
    m_planeFormat = context->format().majorVersion() >= 3 && !context->isOpenGLES() ? 0x1903 /* GL_RED */
                                                                                     : GL_LUMINANCE;
    return true;
}

void CVRSoftRenderer::uploadPlane(int index, const char *data, int width, int height, bool allocate)
{
    QOpenGLFunctions *f = gl();
    f->glBindTexture(GL_TEXTURE_2D, m_textures[index]);
    if (allocate) {
        const int internal = m_planeFormat == GL_LUMINANCE ? GL_LUMINANCE : 0x8229 /* GL_R8 */;
        f->glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, m_planeFormat, GL_UNSIGNED_BYTE, data);
    } else {
        f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, m_planeFormat, GL_UNSIGNED_BYTE, data);
    }
}

void CVRSoftRenderer::upload(const char *yuv, int width, int height)
{
    if (!m_program)
        return;
    gl()->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    const bool allocate = width != m_textureWidth || height != m_textureHeight;
    uploadPlane(0, yuv, width, height, allocate);
    uploadPlane(1, yuv + width * height, chromaWidth, chromaHeight, allocate);
    uploadPlane(2, yuv + width * height + chromaWidth * chromaHeight, chromaWidth, chromaHeight, allocate);
    m_textureWidth = width;
    m_textureHeight = height;
}

void CVRSoftRenderer::setUniforms(const ViewState &state, const Pane &pane, float aspect)
{
    const Lens &lens = state.lens;
    const float w = float(state.pictureWidth), h = float(state.pictureHeight);
    const float r = lens.radius > 0 ? lens.radius : qMin(w, h) / 2;
    const float cx = lens.radius > 0 ? lens.centreX : w / 2, cy = lens.radius > 0 ? lens.centreY : h / 2;
    m_program->setUniformValue("mode", float(pane.mode));
    m_program->setUniformValue("aspect", aspect);
    m_program->setUniformValue("pan", float(qDegreesToRadians(state.pan)));
    m_program->setUniformValue("tilt", float(qDegreesToRadians(state.tilt)));
    m_program->setUniformValue("zoom", state.zoom);
    m_program->setUniformValue("azimuth", float(qDegreesToRadians(pane.azimuth)));
    m_program->setUniformValue("span", float(qDegreesToRadians(pane.span)));
    m_program->setUniformValue("lensModel", float(state.type));
    m_program->setUniformValue("mount", float(state.mount));
    m_program->setUniformValue("halfFov", float(qDegreesToRadians(lens.fieldOfView / 2)));
    m_program->setUniformValue("lensAzimuth", float(qDegreesToRadians(lens.azimuth)));
    m_program->setUniformValue("centre", QVector2D(cx / w, cy / h));
    m_program->setUniformValue("radius", QVector2D(r / w, r / h));
}

void CVRSoftRenderer::draw(const ViewState &state, const QRectF &area, const Pane *panes, int count,
                           int targetHeight)
{
    if (!m_program || !hasPicture())
        return;
    QOpenGLFunctions *f = gl();
    m_program->bind();
    for (int i = 0; i < 3; ++i) {
        f->glActiveTexture(GL_TEXTURE0 + i);
        f->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
    }
    f->glActiveTexture(GL_TEXTURE0);
    m_program->setUniformValue("planeY", 0);
    m_program->setUniformValue("planeU", 1);
    m_program->setUniformValue("planeV", 2);
    f->glBindBuffer(GL_ARRAY_BUFFER, m_quad);
    m_program->enableAttributeArray(0);
    m_program->setAttributeBuffer(0, GL_FLOAT, 0, 2);
    for (int i = 0; i < count; ++i) {
        const QRectF &share = panes[i].area;
        const int x = qRound(area.x() + share.x() * area.width());
        const int y = qRound(area.y() + share.y() * area.height());
        const int w = qRound(area.x() + share.right() * area.width()) - x;
        const int h = qRound(area.y() + share.bottom() * area.height()) - y;
        if (w <= 0 || h <= 0)
            continue;
        // GL counts rows from the bottom.
        f->glViewport(x, targetHeight - y - h, w, h);
        setUniforms(state, panes[i], float(w) / float(h));
        f->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    m_program->disableAttributeArray(0);
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_program->release();
}

void CVRSoftRenderer::release()
{
    if (!m_program || !QOpenGLContext::currentContext())
        return;
    QOpenGLFunctions *f = gl();
    f->glDeleteTextures(3, m_textures);
    f->glDeleteBuffers(1, &m_quad);
    m_program.reset();
    m_textureWidth = m_textureHeight = 0;
}

} // namespace vrsoft
