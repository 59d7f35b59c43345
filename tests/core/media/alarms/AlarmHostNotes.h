#pragma once

// Host notifications kept in arrival order, for the alarm tests. Forwards to
// HostEvents so ClientSession's login wait keeps working.
#include "ClientSession.h"

#include <QList>
#include <QMutex>

struct AlarmHostNote
{
    int msgClass = 0;
    int subtype = 0;
    int v1 = 0, v2 = 0, v3 = 0;
    intptr_t v4 = 0, v5 = 0, v6 = 0;
};

class AlarmHostNotes
{
public:
    static AlarmHostNotes &instance()
    {
        static AlarmHostNotes notes;
        return notes;
    }
    static void callback(int msgClass, int subtype, int v1, int v2, int v3, intptr_t v4, intptr_t v5, intptr_t v6,
                         void *user)
    {
        HostEvents::callback(msgClass, subtype, v1, v2, v3, v4, v5, v6, user);
        AlarmHostNotes &self = instance();
        QMutexLocker lock(&self.m_mutex);
        self.m_notes.append({msgClass, subtype, v1, v2, v3, v4, v5, v6});
    }
    // Takes over the host callback of an initialised library.
    static void install() { Tavrin_Client_Init(0, &AlarmHostNotes::callback, nullptr, 0); }

    QList<AlarmHostNote> of(int msgClass)
    {
        QMutexLocker lock(&m_mutex);
        QList<AlarmHostNote> found;
        for (const AlarmHostNote &n : m_notes)
            if (n.msgClass == msgClass)
                found.append(n);
        return found;
    }
    QList<AlarmHostNote> of(int msgClass, int subtype)
    {
        QList<AlarmHostNote> found;
        for (const AlarmHostNote &n : of(msgClass))
            if (n.subtype == subtype)
                found.append(n);
        return found;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_notes.clear();
    }

private:
    QMutex m_mutex;
    QList<AlarmHostNote> m_notes;
};
