// ThreadSanitizer builds only: child processes start as copies, not sharing
// this process's memory.
//
// Qt's QProcess starts a child with clone(CLONE_VM | CLONE_VFORK): until it
// execs, the child runs in this process's memory. ThreadSanitizer's clone
// interceptor treats every clone that is not a thread as a fork and resets
// its state in the child (its thread registry, its record of every
// descriptor), and in shared memory that reset lands on this process: it
// then takes itself for a forked child ("starting new threads after
// multi-threaded fork"), hands out the context of a thread that still runs
// to a new one (the registry's CHECK, a SEGV in CreateThreadContext) and
// names wrong owners for descriptors (a close reported against another
// thread's accept4). Without CLONE_VM the child gets a copy, as after fork;
// CLONE_VFORK still keeps this thread waiting until the child has exec'd.
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int __interceptor_clone(int (*fn)(void *), void *stack, int flags, void *arg, int *parentTid, void *tls,
                                   pid_t *childTid);

extern "C" int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...)
{
    va_list rest;
    va_start(rest, arg);
    int *parentTid = va_arg(rest, int *);
    void *tls = va_arg(rest, void *);
    pid_t *childTid = va_arg(rest, pid_t *);
    va_end(rest);
    if ((flags & CLONE_VM) && !(flags & CLONE_THREAD))
        flags &= ~CLONE_VM;
    return __interceptor_clone(fn, stack, flags, arg, parentTid, tls, childTid);
}
