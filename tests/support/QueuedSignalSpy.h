#pragma once

// A QSignalSpy for signals emitted on another thread (the gateway's, sent
// from the core library's threads). QSignalSpy connects directly: it
// appends to its list on the emitting thread while the test reads the list
// on its own, with nothing ordering the two. This spy connects queued, so
// each emission is recorded on the spy's own thread (the test's) when its
// event loop runs: QTRY_*, qWaitFor and wait() all run it. The list reads
// like QSignalSpy's: one entry per emission, its arguments as QVariants.
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QTestEventLoop>
#include <QVariant>

class QueuedSignalSpy : public QObject, public QList<QList<QVariant>>
{
public:
    template <typename Func>
    QueuedSignalSpy(const typename QtPrivate::FunctionPointer<Func>::Object *sender, Func signal)
        : QueuedSignalSpy(sender, QMetaMethod::fromSignal(signal))
    {
    }

    QueuedSignalSpy(const QObject *sender, const QMetaMethod &signal)
    {
        for (int i = 0; i < signal.parameterCount(); ++i)
            m_types << signal.parameterMetaType(i);
        // No types given: Qt copies the arguments by the signal's own
        // parameter types into the event it queues for this thread.
        m_valid = QMetaObject::connect(sender, signal.methodIndex(), this, recordMethod(), Qt::QueuedConnection,
                                       nullptr);
    }

    bool isValid() const { return m_valid; }

    // True once a new emission arrived, within timeoutMs.
    bool wait(int timeoutMs = 30000)
    {
        const qsizetype before = size();
        m_waiting = true;
        m_loop.enterLoopMSecs(timeoutMs);
        m_waiting = false;
        return size() > before;
    }

    int qt_metacall(QMetaObject::Call call, int methodId, void **arguments) override
    {
        methodId = QObject::qt_metacall(call, methodId, arguments);
        if (methodId < 0)
            return methodId;
        if (call == QMetaObject::InvokeMetaMethod) {
            if (methodId == 0)
                record(arguments);
            --methodId;
        }
        return methodId;
    }

private:
    // The first method index past QObject's own: this class declares no
    // meta methods, so qt_metacall above answers for it.
    static int recordMethod() { return QObject::staticMetaObject.methodCount(); }

    void record(void **arguments)
    {
        QList<QVariant> values;
        for (qsizetype i = 0; i < m_types.size(); ++i) {
            if (m_types.at(i) == QMetaType::fromType<QVariant>())
                values << *static_cast<const QVariant *>(arguments[i + 1]);
            else
                values << QVariant(m_types.at(i), arguments[i + 1]);
        }
        append(values);
        if (m_waiting)
            m_loop.exitLoop();
    }

    QList<QMetaType> m_types;
    QTestEventLoop m_loop;
    bool m_valid = false;
    bool m_waiting = false;
};
