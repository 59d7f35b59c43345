#pragma once

#include "CProcessBase.h"

#include <QList>
#include <QMutex>
#include <atomic>

// A module thread that records what it receives. Requests are answered with
// code * 10 unless told otherwise; a module told to chatter posts one event 30
// to the host side on every idle pass.
class FakeModule : public tavrin::CProcessBase
{
public:
    FakeModule(int number, tavrin::IMessageRouter *router, std::atomic<int> *finished = nullptr)
        : CProcessBase(number, router), m_finished(finished)
    {
    }
    ~FakeModule() override
    {
        stop();
        if (m_finished)
            ++*m_finished;
    }

    QList<int> codes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_codes;
    }
    QList<tavrin::ModuleMessage> messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

    std::atomic<bool> answer{true};
    std::atomic<bool> chatter{false};
    int eventsPerRequest = 0;

protected:
    int onRequest(const tavrin::ModuleMessage &m) override
    {
        record(m);
        for (int i = 0; i < eventsPerRequest; ++i) {
            tavrin::ClientMessage event = tavrin::makeMessage(30, tavrin::KindEvent);
            event.setParam(7, m.message.param(7));
            event.setParam(1, i);
            post(event, tavrin::ModuleHost);
        }
        return answer ? m.message.code * 10 : 0;
    }
    void onEvent(const tavrin::ModuleMessage &m) override { record(m); }
    // Idle passes every few milliseconds, as a module with periodic work has them.
    int idleWaitMs() const override { return IdleSleepMs; }
    void onIdle() override
    {
        if (!chatter)
            return;
        tavrin::ClientMessage event = tavrin::makeMessage(31, tavrin::KindEvent);
        post(event, tavrin::ModuleHost);
    }

private:
    void record(const tavrin::ModuleMessage &m)
    {
        QMutexLocker lock(&m_mutex);
        m_codes << m.message.code;
        m_messages << m;
    }

    mutable QMutex m_mutex;
    QList<int> m_codes;
    QList<tavrin::ModuleMessage> m_messages;
    std::atomic<int> *m_finished;
};
