#include "COpenGLSurfaceLink.h"

#include "OpenGLSurfaceFormat.h"
#include "OrderedCall.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QSurfaceFormat>
#include <QThread>
#include <chrono>

namespace tavrin {

namespace {

constexpr int WaitSliceMs = 50;

bool linkOnGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

QSurfaceFormat COpenGLSurfaceLink::format()
{
    return openGLSurfaceFormat();
}

std::shared_ptr<COpenGLSurfaceLink> COpenGLSurfaceLink::request()
{
    auto link = std::make_shared<COpenGLSurfaceLink>();
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        link->m_answered = true;
    } else if (linkOnGuiThread()) {
        link->create();
    } else {
        queueOrderedCall(QCoreApplication::instance(), [link] { link->create(); });
    }
    return link;
}

COpenGLSurfaceLink::~COpenGLSurfaceLink()
{
    if (m_surface)
        m_surface->deleteLater();
}

void COpenGLSurfaceLink::create()
{
    auto *surface = new QOffscreenSurface;
    surface->setFormat(format());
    surface->create();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (surface->isValid()) {
        m_surface = surface;
    } else {
        delete surface;
    }
    m_answered = true;
    m_ready.notify_all();
}

QOffscreenSurface *COpenGLSurfaceLink::wait(const std::atomic<bool> &stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_answered && !stop)
        m_ready.wait_for(lock, std::chrono::milliseconds(WaitSliceMs));
    return m_answered ? m_surface : nullptr;
}

} // namespace tavrin
