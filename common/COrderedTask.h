#pragma once

#include <QRunnable>

#include <functional>

// A task for a QThreadPool whose hand-over ThreadSanitizer can follow: the
// pool starts it after start() was called, through QtCore's own lock, and
// the task states that order (ThreadOrder) before it touches what the
// caller prepared for it. The pool deletes it when it has run.
class COrderedTask : public QRunnable
{
public:
    explicit COrderedTask(std::function<void()> work);
    void run() override;

private:
    std::function<void()> m_work;
};
