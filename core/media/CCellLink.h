#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <mutex>

class QWidget;

namespace tavrin {

class COpenGLThread;

// The link between a render thread and the live cell it draws in: the
// thread's fisheye reports reach the cell's sig_setVRFishType, and the cell's
// fisheye controls (sig_setVRMountAndShapeType, sig_vrMouseEventType) reach
// the thread. The cell's end is this object, a child of the cell on the GUI
// thread, so that every Qt connection with the cell is made and ended on
// that one thread: the render thread goes on its channel's thread while the
// cell may go on the GUI thread, and Qt orders a connection torn down from
// both sides with a lock of QtCore's that ThreadSanitizer cannot see. The
// thread's end is a pointer under the link's mutex; its reports travel as
// calls queued to the GUI thread.
class CCellLink : public QObject
{
    Q_OBJECT

public:
    // What both ends share.
    struct Shared
    {
        std::mutex mutex;
        COpenGLThread *thread = nullptr; // under mutex; null once the thread may no longer be reached
        QPointer<CCellLink> cellEnd;     // GUI thread only
    };

    // On the thread that owns the render thread, before it starts: the cell
    // with this window handle is joined on the GUI thread (at once when
    // called there). Null without widgets (no QApplication).
    static std::shared_ptr<Shared> link(COpenGLThread *thread, uintptr_t window);
    // Before the render thread is deleted: the cell's controls stop reaching it.
    static void forgetThread(const std::shared_ptr<Shared> &shared);
    // Once the render thread is deleted: the cell's end goes on the GUI
    // thread, after the thread's last reports reached the cell.
    static void release(const std::shared_ptr<Shared> &shared);

private slots:
    void onSetVRMountAndShapeType(int mount, int shape);
    void onVRMouseEventType(int type, int x, int y, int value);

private:
    CCellLink(QWidget *cell, std::shared_ptr<Shared> shared);
    static void join(const std::shared_ptr<Shared> &shared, uintptr_t window);
    static void showFisheyeType(const std::shared_ptr<Shared> &shared, int kind, int mount, int shape);

    std::shared_ptr<Shared> m_shared;
};

} // namespace tavrin
