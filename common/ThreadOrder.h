#pragma once

// Orders that Qt keeps with locks of its own, stated for ThreadSanitizer.
// Debian's Qt is not built for ThreadSanitizer, which therefore cannot see
// QtCore's locks: that a thread's run() is over once wait() returned or
// isRunning() answered false, or that a task handed to a QThreadPool starts
// after the hand-over. Where our code relies on such an order, these calls
// state it (CThread, COrderedTask, queueOrderedCall); outside a
// ThreadSanitizer build they are nothing.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace ThreadOrder {

// What this thread did so far happens before what follows observe(key)
// on the thread that sees it.
inline void publish(const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(key));
#else
    (void)key;
#endif
}

inline void observe(const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(key));
#else
    (void)key;
#endif
}

} // namespace ThreadOrder
