#include "COpenGLThread.h"

#include "CDataCenter.h"
#include "COpenGLSurfaceLink.h"
#include "CoreLogging.h"
#include "DeadlineWait.h"
#include "OrderedCall.h"
#include "Rendala.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <cstring>
#include <malloc.h>

namespace tavrin {

namespace {

constexpr int FallbackWidth = 640;
constexpr int FallbackHeight = 360;
constexpr int ShadingLanguageVersion = 0x8B8C; // GL_SHADING_LANGUAGE_VERSION

int64_t steadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

int16_t int16At(const uint8_t *data, int offset)
{
    int16_t value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

uint16_t uint16At(const uint8_t *data, int offset)
{
    uint16_t value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// An info payload shorter than the record leaves the rest zero.
template<size_t N>
void copyInfo(uint8_t (&target)[N], const char *data, int length)
{
    std::memset(target, 0, N);
    if (data && length > 0)
        std::memcpy(target, data, qMin(size_t(length), N));
}

} // namespace

COpenGLThread::COpenGLThread(int port, uintptr_t window, QObject *parent)
    : CThread(parent)
    , m_port(port)
    , m_window(window)
{
}

COpenGLThread::~COpenGLThread()
{
    StopAndWait();
    Reset();
    // The port may play a camera without a fisheye next.
    if (m_drawingTaken)
        RENDALA_SetOption(m_port, RENDALA_OPTION_OWN_DRAWING, 1);
    // The cell's next camera may have no fisheye: its tools go with this one.
    clearCellTools();
}

void COpenGLThread::clearCellTools()
{
    if (m_cellHasTools.exchange(false))
        emit setVRFishType(0, 0, 0);
}

// ---- Capability test --------------------------------------------------------------

bool COpenGLThread::isUsable(bool loaded, const char *version)
{
    if (!loaded || !version)
        return false;
    char head[5] = {};
    std::strncpy(head, version, 4);
    return std::strcmp(head, MinShadingLanguage) >= 0;
}

// The offscreen platforms have no display of their own; any GL found there
// would belong to whatever X display happens to be set.
bool COpenGLThread::platformHasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The driver keeps what it loaded and its threads for the life of Qt's
// connection to the display, which the process keeps; what the context and
// its surface used goes back to the allocator when they go, and from there
// (about 2 MB with Mesa's software driver) to the system.
int COpenGLThread::testOnThisThread()
{
    const int usable = testContext();
    malloc_trim(0);
    return usable;
}

int COpenGLThread::testContext()
{
    QOffscreenSurface surface;
    surface.setFormat(COpenGLSurfaceLink::format());
    surface.create();
    QOpenGLContext context;
    context.setFormat(COpenGLSurfaceLink::format());
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return 0;
    const auto *version = reinterpret_cast<const char *>(context.functions()->glGetString(ShadingLanguageVersion));
    const bool loaded = context.getProcAddress("glCreateShader") && context.getProcAddress("glUseProgram");
    const bool usable = isUsable(loaded, version);
    context.doneCurrent();
    return usable ? 1 : 0;
}

int COpenGLThread::TestOpenGL(uintptr_t)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !platformHasDisplay())
        return 0;
    if (onGuiThread())
        return testOnThisThread();
    struct Answer
    {
        std::mutex mutex;
        std::condition_variable done;
        int value = -1;
        bool givenUp = false;
    };
    auto answer = std::make_shared<Answer>();
    queueOrderedCall(QCoreApplication::instance(), [answer] {
        const int value = testOnThisThread();
        bool late;
        {
            std::lock_guard<std::mutex> lock(answer->mutex);
            answer->value = value;
            late = answer->givenUp;
        }
        answer->done.notify_all();
        // A busy GUI thread answers late; the answer holds all the same.
        if (late)
            CDataCenter::keepLateOpenGLAnswer(value);
    });
    // Bounded: a GUI thread that waits for this caller must not hang both.
    std::unique_lock<std::mutex> lock(answer->mutex);
    if (!waitUntil(answer->done, lock, QDeadlineTimer(CapabilityWaitMs), [&answer] { return answer->value >= 0; }))
        answer->givenUp = true;
    return answer->value;
}

// ---- Commands and info ------------------------------------------------------------

int COpenGLThread::QueueCommand(int command)
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    m_commands.push_back(command);
    m_wake.notify_all();
    return 1;
}

int COpenGLThread::pendingCommands() const
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    return int(m_commands.size());
}

void COpenGLThread::noteFrameInterval()
{
    const int64_t now = steadyNowMs();
    const int64_t interval = now - m_lastPictureMs;
    m_lastPictureMs = now;
    if (interval >= MinFrameIntervalMs && interval <= MaxFrameIntervalMs)
        m_frameIntervalMs = int((3 * m_frameIntervalMs + interval) / 4);
}

void COpenGLThread::OnYuvFrame(int port, const char *yuv, int size, int width, int height, int, void *)
{
    if (port < 0)
        return;
    std::unique_lock<std::mutex> lock(m_commandMutex);
    if (!m_view)
        return;
    VRSoft_SetYUV420PTexture(m_view, yuv, size, width, height);
    noteFrameInterval();
    m_commands.push_back(NewPicture);
    m_wake.notify_all();
}

void COpenGLThread::OnInfoFrame(int port, int, int infoType, const char *data, int length)
{
    if (port < 0 || port != m_port)
        return;
    if (infoType == 8) {
        std::unique_lock<std::mutex> lock(m_commandMutex);
        copyInfo(m_rectInfo, data, length);
        lock.unlock();
        if (isDrawing())
            QueueCommand(ApplyRects);
        return;
    }
    if (infoType != 4)
        return;
    int8_t kind;
    {
        std::unique_lock<std::mutex> lock(m_commandMutex);
        copyInfo(m_fisheyeInfo, data, length);
        kind = int8_t(m_fisheyeInfo[1]);
    }
    if (kind > 0 && !isDrawing()) {
        RENDALA_SetOption(m_port, RENDALA_OPTION_OWN_DRAWING, 0);
        m_drawingTaken = true;
        StopAndWait();
        Start(m_window);
        QueueCommand(CreateView);
        QueueCommand(ResizeView);
    } else if (kind == 0) {
        if (isDrawing()) {
            StopAndWait();
            Reset();
            RENDALA_SetOption(m_port, RENDALA_OPTION_OWN_DRAWING, 1);
            m_drawingTaken = false;
        }
        // Told here: a command would wait for a thread that no longer runs.
        clearCellTools();
        return;
    }
    {
        std::unique_lock<std::mutex> lock(m_commandMutex);
        copyInfo(m_fisheyeInfo, data, length);
    }
    QueueCommand(ApplyFisheye);
}

// ---- The cell's slots (on the emitting thread) ----------------------------------------

int COpenGLThread::SetMountAndShape(int mount, int shape)
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    if (mount < 4)
        VRSoft_SetCameraMount(m_view, mount);
    return VRSoft_SetShape(m_view, shape);
}

void COpenGLThread::onSetVRMountAndShapeType(int mount, int shape)
{
    SetMountAndShape(mount, shape);
    QueueCommand(Redraw);
}

void COpenGLThread::onVRMouseEventType(int type, int x, int y, int value)
{
    const float fx = float(x), fy = float(y);
    // A fling without a duration has no speed: nothing changes and nothing is redrawn.
    if (type == 3 && value <= 0)
        return;
    {
        std::unique_lock<std::mutex> lock(m_commandMutex);
        switch (type) {
        case 0: VRSoft_OnTouchDown(m_view, fx, fy); break;
        case 1:
            VRSoft_OnTouchUp(m_view, fx, fy);
            VRSoft_AutoAdjust(m_view);
            break;
        case 2: VRSoft_OnTouchMove(m_view, fx, fy); break;
        case 3:
            VRSoft_OnTouchUp(m_view, fx, fy);
            VRSoft_OnTouchFling(m_view, fx * 1000 / float(value), fy * 1000 / float(value));
            break;
        case 4:
            VRSoft_OnTouchDown(m_view, fx, fy);
            VRSoft_OnTouchPinchScale(m_view, value > 0 ? ZoomIn : ZoomOut);
            break;
        default: break;
        }
    }
    QueueCommand(Redraw);
}

// ---- Life -------------------------------------------------------------------------

void COpenGLThread::Start(uintptr_t window)
{
    m_window = window;
    if (isRunning())
        return;
    m_link = COpenGLSurfaceLink::request();
    m_stopRequested = false;
    m_stopFlag = false;
    start(QThread::InheritPriority);
}

void COpenGLThread::StopAndWait()
{
    if (QThread::currentThread() == this) {
        m_stopFlag = true;
        return;
    }
    if (!isRunning()) {
        m_stopFlag = true;
        return;
    }
    m_stopRequested = true;
    QueueCommand(ReleaseView);
    // Joined, never abandoned: the thread uses this object to its last line.
    wait();
}

void COpenGLThread::Reset()
{
    qCDebug(lcOpenGL).noquote() << QStringLiteral("COpenGLThread::Reset before");
    std::unique_lock<std::mutex> lock(m_commandMutex);
    m_commands.clear();
    m_drawPending = false;
    std::memset(m_fisheyeInfo, 0, sizeof m_fisheyeInfo);
    // The GL side (view, framebuffer, context) is released by the thread
    // itself before it ends; only a view that never had one remains.
    if (!isRunning()) {
        VRSoft_Release(m_view);
        m_view = nullptr;
    }
    lock.unlock();
    qCDebug(lcOpenGL).noquote() << QStringLiteral("COpenGLThread::Reset after");
}

// ---- The render thread --------------------------------------------------------------

void COpenGLThread::run()
{
    int command = 0;
    bool drawNow = false;
    while (takeCommand(&command, &drawNow)) {
        if (drawNow)
            draw();
        else
            execute(command);
    }
    releaseView();
}

bool COpenGLThread::takeCommand(int *command, bool *drawNow)
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    for (;;) {
        if (m_stopFlag)
            return false;
        if (!m_commands.empty()) {
            *command = m_commands.front();
            m_commands.pop_front();
            *drawNow = false;
            return true;
        }
        if (!m_drawPending) {
            m_wake.wait(lock);
            continue;
        }
        // Draws are paced to the stream: requests in between become one draw.
        const int64_t due = m_lastDrawMs + m_frameIntervalMs;
        const int64_t now = steadyNowMs();
        if (now >= due) {
            m_drawPending = false;
            *drawNow = true;
            return true;
        }
        waitUntil(m_wake, lock, QDeadlineTimer(due - now));
    }
}

void COpenGLThread::execute(int command)
{
    switch (command) {
    case CreateView: createView(); break;
    case ResizeView: resizeView(); break;
    case NewPicture:
    case Redraw: {
        std::unique_lock<std::mutex> lock(m_commandMutex);
        if (m_view)
            m_drawPending = true;
        break;
    }
    case ApplyFisheye: applyFisheye(); break;
    case ApplyRects: applyRects(); break;
    case ReleaseView:
        releaseView();
        m_stopFlag = true;
        break;
    default: break;
    }
}

bool COpenGLThread::enableOpenGL()
{
    QOffscreenSurface *surface = m_link ? m_link->wait(m_stopRequested) : nullptr;
    if (!surface)
        return false;
    qCDebug(lcOpenGL).noquote() << QStringLiteral("DisplayView EnbleOpenGL  wglCreateContext before");
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(COpenGLSurfaceLink::format());
    if (!context->create())
        return false;
    qCDebug(lcOpenGL).noquote() << QStringLiteral("DisplayView EnbleOpenGL  wglMakeCurrent before");
    if (!context->makeCurrent(surface))
        return false;
    qCDebug(lcOpenGL).noquote() << QStringLiteral("DisplayView EnbleOpenGL  wglMakeCurrent after");
    m_context = std::move(context);
    return true;
}

void COpenGLThread::setGLState()
{
    QOpenGLFunctions *f = m_context->functions();
    f->glClearColor(0.6f, 0.2f, 0.0f, 0.5f);
    f->glClearDepthf(1.0f);
    f->glEnable(GL_DEPTH_TEST);
    f->glDepthFunc(GL_LEQUAL);
}

bool COpenGLThread::windowSize(int *width, int *height) const
{
    if (RENDALA_GetWindowSize(m_port, width, height))
        return true;
    *width = m_width > 0 ? m_width : FallbackWidth;
    *height = m_height > 0 ? m_height : FallbackHeight;
    return false;
}

bool COpenGLThread::hasView() const
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    return m_view != nullptr;
}

void COpenGLThread::makeFrame(int width, int height)
{
    m_width = width;
    m_height = height;
    m_frame = std::make_unique<QOpenGLFramebufferObject>(width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
}

void COpenGLThread::createView()
{
    if (hasView())
        return;
    qCDebug(lcOpenGL).noquote() << QStringLiteral("COpenGLThread::run VRSoftType_Create before");
    if (!m_context && !enableOpenGL()) {
        // The create command is lost; another one may follow.
        qCWarning(lcOpenGL).noquote() << QStringLiteral("glewInit error!");
        return;
    }
    setGLState();
    int width = 0, height = 0;
    windowSize(&width, &height);
    makeFrame(width, height);
    std::unique_lock<std::mutex> lock(m_commandMutex);
    m_view = VRSoft_Create();
    VRSoft_Prepare(m_view);
    VRSoft_Init(m_view, m_width, m_height);
    lock.unlock();
    qCDebug(lcOpenGL).noquote() << QStringLiteral("CDisplayView::StartDrawOpenGL VRSoftType_Create after");
}

void COpenGLThread::resizeView()
{
    if (!hasView())
        return;
    QThread::msleep(ResizeSettleMs);
    qCDebug(lcOpenGL).noquote() << QStringLiteral("COpenGLThread VRSoftType_Create before");
    int width = 0, height = 0;
    windowSize(&width, &height);
    if (width != m_width || height != m_height || !m_frame)
        makeFrame(width, height);
    std::unique_lock<std::mutex> lock(m_commandMutex);
    VRSoft_Init(m_view, m_width, m_height);
    m_drawPending = true;
    lock.unlock();
    qCDebug(lcOpenGL).noquote() << QStringLiteral("COpenGLThread VRSoftType_Create after");
}

void COpenGLThread::applyFisheye()
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    if (!m_view)
        return;
    const int kind = int8_t(m_fisheyeInfo[1]);
    const int type = VRSoft_GetType(m_view);
    if ((kind == 1 || kind == 2) && type != 0)
        VRSoft_SetType(m_view, 0);
    else if (kind == 3 && type != 1)
        VRSoft_SetType(m_view, 1);
    const int mount = VRSoft_GetCameraMount(m_view);
    const int shape = VRSoft_GetShape(m_view);
    VRSoft_SetFecParams(m_view, int16At(m_fisheyeInfo, 2), int16At(m_fisheyeInfo, 4), int16At(m_fisheyeInfo, 6),
                        int16At(m_fisheyeInfo, 8), int16At(m_fisheyeInfo, 10));
    m_drawPending = true;
    lock.unlock();
    m_cellHasTools = kind > 0;
    emit setVRFishType(kind, mount, shape);
}

void COpenGLThread::applyRects()
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    if (!m_view)
        return;
    const int count = qMin(int(m_rectInfo[1]), MaxRects);
    for (int i = 0; i < count; ++i) {
        const int at = 4 + 8 * i;
        VRSoft_DisplayRect(m_view, uint16At(m_rectInfo, at), uint16At(m_rectInfo, at + 2),
                           uint16At(m_rectInfo, at + 4), uint16At(m_rectInfo, at + 6), RectSpace, RectSpace);
    }
    m_drawPending = true;
}

void COpenGLThread::draw()
{
    if (!m_context || !m_frame)
        return;
    int width = 0, height = 0;
    if (windowSize(&width, &height) && (width != m_width || height != m_height))
        QueueCommand(ResizeView);
    m_frame->bind();
    bool drawn;
    {
        std::unique_lock<std::mutex> lock(m_commandMutex);
        drawn = m_view && VRSoft_Drawself(m_view);
    }
    m_context->functions()->glFlush();
    m_frame->release();
    m_lastDrawMs = steadyNowMs();
    if (!drawn)
        return;
    const QImage picture = m_frame->toImage();
    if (RENDALA_ShowPicture(m_port, &picture))
        ++m_shown;
}

void COpenGLThread::releaseView()
{
    {
        std::unique_lock<std::mutex> lock(m_commandMutex);
        VRSoft_Release(m_view); // in the context it was prepared in
        m_view = nullptr;
        m_drawPending = false;
    }
    m_frame.reset();
    if (m_context) {
        m_context->doneCurrent();
        m_context.reset();
    }
    m_link.reset();
    m_width = m_height = 0;
}

} // namespace tavrin
