#pragma once

#include "WindowBinding.h"

#include <QList>

// Which device channel each live window shows, the windows to reopen after a
// restart of the live pages, and the windows a device disconnect closed (to
// reopen when the device is back). Both programs' gateways keep their play
// windows here. GUI thread only.
class CWindowBindings
{
public:
    void addWindowBinding(int device, int channel, int window, int stream, bool record, bool audio);
    int removeWindowBindingByWnd(int window);
    int removeWindowBindingByChannel(int device, int channel);
    int findWindowBinding(int device, int channel, WindowBinding &out) const;
    QList<WindowBinding> getWindowBindings() const;
    QList<WindowBinding> bindingsOfDevice(int device) const;
    void appendWindowBinding(const WindowBinding &binding);
    int removeWindowBinding(const WindowBinding &binding);
    int getWindowBindingCount() const;

    void addResumeWindow(int device, int channel, int window, int stream, bool record, bool audio);
    int takeResumeWindow(int device, int channel, int &window, int &stream);

    void addDisconnectedWindow(const WindowBinding &binding);
    int findDisconnectedWindow(int device, int channel, int &window, int &stream) const;
    int removeDisconnectedWindow(int device, int channel);

private:
    QList<WindowBinding> m_bindings;
    QList<WindowBinding> m_resumeWindows;
    QList<WindowBinding> m_disconnectedWindows;
};
