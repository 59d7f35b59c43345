#pragma once

#include "CThread.h"
#include "VRSoft.h"

#include <QDeadlineTimer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace tavrin {

class COpenGLSurfaceLink;

// Draws a fisheye port's pictures dewarped: its own GL context renders the
// VRSoft views into a framebuffer on an offscreen surface, and each picture
// goes to the play window through the player (RENDALA_ShowPicture). Commands
// come from the player's threads and the cell's slots through one mutex-
// guarded list; the loop sleeps until there is work and draws at most at the
// stream's frame rate.
class COpenGLThread : public CThread
{
    Q_OBJECT

public:
    enum Command { CreateView = 0, ResizeView = 1, NewPicture = 2, Redraw = 3, ApplyFisheye = 4, ApplyRects = 5,
                   ReleaseView = 6 };
    static constexpr int FisheyeInfoSize = 40;
    static constexpr int RectInfoSize = 64;
    static constexpr int RectSpace = 8192;
    static constexpr int MaxRects = (RectInfoSize - 4) / 8;
    static constexpr int DefaultFrameIntervalMs = 40;
    static constexpr int MinFrameIntervalMs = 10;
    static constexpr int MaxFrameIntervalMs = 200;
    static constexpr int ResizeSettleMs = 20;
    static constexpr float ZoomIn = 1.06f, ZoomOut = 0.89f;
    static constexpr const char *MinShadingLanguage = "1.50";
    // How long a caller off the GUI thread waits for the capability answer.
    static constexpr int CapabilityWaitMs = 3000;

    COpenGLThread(int port, uintptr_t window, QObject *parent = nullptr);
    ~COpenGLThread() override;

    void Start(uintptr_t window);
    // Ends the loop and joins the thread.
    void StopAndWait();
    void Reset();
    // The capability test on the GUI thread: 1 usable, 0 not, -1 when no
    // answer came (the caller keeps the flag untested).
    static int TestOpenGL(uintptr_t window);
    // Whether a loaded GL with this shading-language version is usable.
    static bool isUsable(bool loaded, const char *shadingLanguageVersion);
    int QueueCommand(int command);
    void OnYuvFrame(int port, const char *yuv, int size, int width, int height, int key, void *user);
    void OnInfoFrame(int port, int value, int infoType, const char *data, int length);
    int SetMountAndShape(int mount, int shape);

    int port() const { return m_port; }
    bool isDrawing() const { return isRunning() && !m_stopFlag; }
    // Pictures handed to the window so far.
    int shownPictures() const { return m_shown; }
    int pendingCommands() const;

signals:
    void setVRFishType(int kind, int mount, int shape);
    void sig_setVRMountAndShapeType(int mount, int shape);

public slots:
    void onSetVRMountAndShapeType(int mount, int shape);
    void onVRMouseEventType(int type, int x, int y, int value);

protected:
    void run() override;

private:
    static bool platformHasDisplay();
    static int testOnThisThread();
    static int testContext();
    bool takeCommand(int *command, bool *drawNow);
    void execute(int command);
    bool hasView() const;
    void makeFrame(int width, int height);
    void createView();
    void resizeView();
    void applyFisheye();
    void applyRects();
    void releaseView();
    void draw();
    bool enableOpenGL();
    void setGLState();
    bool windowSize(int *width, int *height) const;
    void noteFrameInterval();
    void connectCell(uintptr_t window);
    void clearCellTools();

    const int m_port;
    uintptr_t m_window;
    std::atomic<bool> m_stopFlag {true};
    std::atomic<bool> m_stopRequested {false};
    std::atomic<bool> m_drawingTaken {false}; // the player's own drawing was turned off here
    std::atomic<bool> m_cellHasTools {false}; // the cell was told a fisheye kind above 0

    // Guards the command list, the info copies and every VRSoft call.
    // On the standard mutex and condition, which ThreadSanitizer follows
    // (Debian's Qt is not built for it).
    mutable std::mutex m_commandMutex;
    std::condition_variable m_wake;
    std::deque<int> m_commands;
    VRSoftHandle m_view = nullptr;
    uint8_t m_fisheyeInfo[FisheyeInfoSize] = {};
    uint8_t m_rectInfo[RectInfoSize] = {};
    bool m_drawPending = false;
    int64_t m_lastPictureMs = 0;
    int m_frameIntervalMs = DefaultFrameIntervalMs;

    // Render thread only.
    std::shared_ptr<COpenGLSurfaceLink> m_link;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_frame;
    int m_width = 0, m_height = 0;
    int64_t m_lastDrawMs = 0;
    std::atomic<int> m_shown {0};
};

} // namespace tavrin
