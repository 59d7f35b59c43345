#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class QOffscreenSurface;
class QSurfaceFormat;

namespace tavrin {

// The offscreen surface of a render thread. Qt makes surfaces on the GUI
// thread only, so the request is carried out there; the render thread waits
// for it and can give up when it is told to stop. The surface is deleted on
// the GUI thread when the last holder lets go.
class COpenGLSurfaceLink
{
public:
    static QSurfaceFormat format();
    // Asks the GUI thread for a surface (made at once when called there).
    static std::shared_ptr<COpenGLSurfaceLink> request();
    ~COpenGLSurfaceLink();

    // The surface once it exists; null without a GUI or when stop is set first.
    QOffscreenSurface *wait(const std::atomic<bool> &stop);

private:
    void create();

    // On the standard mutex and condition, which ThreadSanitizer follows.
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_answered = false;
    QOffscreenSurface *m_surface = nullptr;
};

} // namespace tavrin
