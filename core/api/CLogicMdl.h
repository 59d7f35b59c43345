#pragma once

#include "CProcessBase.h"

#include <QMap>
#include <QMutex>
#include <atomic>

namespace tavrin {

// The logic module: routes every message by its target (or, for messages
// from the host side, by code range) to the module threads it owns, and hands
// replies and events for the host side to the registered receiver.
class CLogicMdl : public CProcessBase, public IMessageRouter
{
public:
    using Receiver = void (*)(const ClientMessage &message, void *user);

    CLogicMdl();
    ~CLogicMdl() override;

    // Module number that serves a request code from the host side.
    static int moduleForCode(int code);

    // Takes ownership of a module thread serving that module number.
    void setModule(int moduleNumber, CProcessBase *module);
    CProcessBase *module(int moduleNumber) const;
    void setReceiver(Receiver receiver, void *user);

    void startAll();
    // Stops every module (each with its 5000 ms wait) and then itself.
    void stopAll();

    // A message from the host side (the dispatch thread's post).
    void routeFromHost(const ClientMessage &message);
    void deliver(const ModuleMessage &message) override;

    // Device access: the switch of automatic address changes.
    void setAutoModifyDeviceIp(bool on) { m_autoModifyDeviceIp = on; }
    bool autoModifyDeviceIp() const { return m_autoModifyDeviceIp; }

protected:
    int onRequest(const ModuleMessage &message) override;
    void onEvent(const ModuleMessage &message) override;

private:
    void handleOwnCode(const ModuleMessage &message);
    void answerUnserved(const ModuleMessage &message);

    mutable QMutex m_modulesMutex;
    QMap<int, CProcessBase *> m_modules; // owned
    QMutex m_receiverMutex;
    Receiver m_receiver = nullptr;
    void *m_receiverUser = nullptr;
    std::atomic<bool> m_autoModifyDeviceIp{false}; // device access
};

} // namespace tavrin
