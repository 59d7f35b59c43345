#pragma once

// The one process-wide object of a class, made on first use and deleted on
// release. The class keeps its constructor and destructor private and
// befriends SingletonHolder<Class>. GUI-thread singletons only: no locking.
template <typename T>
class SingletonHolder
{
public:
    static T *instance()
    {
        if (!s_object)
            s_object = new T();
        return s_object;
    }
    static void release()
    {
        delete s_object;
        s_object = nullptr;
    }
    static bool exists() { return s_object != nullptr; }

private:
    static inline T *s_object = nullptr;
};
