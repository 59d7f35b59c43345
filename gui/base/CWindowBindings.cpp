#include "CWindowBindings.h"

namespace {

template <typename Pred>
int removeFirst(QList<WindowBinding> &list, Pred pred)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (pred(list.at(i))) {
            list.removeAt(i);
            return 1;
        }
    }
    return 0;
}

WindowBinding makeBinding(int device, int channel, int window, int stream, bool record, bool audio)
{
    WindowBinding binding;
    binding.deviceId = device;
    binding.channel = channel;
    binding.window = window;
    binding.stream = stream;
    binding.record = record ? 1 : 0;
    binding.audio = audio ? 1 : 0;
    return binding;
}

bool sameBinding(const WindowBinding &a, const WindowBinding &b)
{
    return a.deviceId == b.deviceId && a.channel == b.channel && a.window == b.window
           && a.stream == b.stream && a.record == b.record && a.audio == b.audio;
}

} // namespace

void CWindowBindings::addWindowBinding(int device, int channel, int window, int stream, bool record, bool audio)
{
    m_bindings.append(makeBinding(device, channel, window, stream, record, audio));
}

int CWindowBindings::removeWindowBindingByWnd(int window)
{
    return removeFirst(m_bindings, [window](const WindowBinding &b) { return b.window == window; });
}

int CWindowBindings::removeWindowBindingByChannel(int device, int channel)
{
    return removeFirst(m_bindings, [device, channel](const WindowBinding &b) {
        return b.deviceId == device && b.channel == channel;
    });
}

int CWindowBindings::findWindowBinding(int device, int channel, WindowBinding &out) const
{
    for (const WindowBinding &binding : m_bindings) {
        if (binding.deviceId == device && binding.channel == channel) {
            out = binding;
            return 1;
        }
    }
    return 0;
}

QList<WindowBinding> CWindowBindings::getWindowBindings() const { return m_bindings; }

QList<WindowBinding> CWindowBindings::bindingsOfDevice(int device) const
{
    QList<WindowBinding> found;
    for (const WindowBinding &binding : m_bindings)
        if (binding.deviceId == device)
            found.append(binding);
    return found;
}
void CWindowBindings::appendWindowBinding(const WindowBinding &binding) { m_bindings.append(binding); }

int CWindowBindings::removeWindowBinding(const WindowBinding &binding)
{
    return removeFirst(m_bindings, [&binding](const WindowBinding &b) { return sameBinding(b, binding); });
}

int CWindowBindings::getWindowBindingCount() const { return static_cast<int>(m_bindings.size()); }

void CWindowBindings::addResumeWindow(int device, int channel, int window, int stream, bool record, bool audio)
{
    m_resumeWindows.append(makeBinding(device, channel, window, stream, record, audio));
}

int CWindowBindings::takeResumeWindow(int device, int channel, int &window, int &stream)
{
    for (qsizetype i = 0; i < m_resumeWindows.size(); ++i) {
        const WindowBinding &binding = m_resumeWindows.at(i);
        if (binding.deviceId == device && binding.channel == channel) {
            window = binding.window;
            stream = binding.stream;
            m_resumeWindows.removeAt(i);
            return 1;
        }
    }
    return 0;
}

void CWindowBindings::addDisconnectedWindow(const WindowBinding &binding) { m_disconnectedWindows.append(binding); }

int CWindowBindings::findDisconnectedWindow(int device, int channel, int &window, int &stream) const
{
    for (const WindowBinding &binding : m_disconnectedWindows) {
        if (binding.deviceId == device && binding.channel == channel) {
            window = binding.window;
            stream = binding.stream;
            return 1;
        }
    }
    return 0;
}

int CWindowBindings::removeDisconnectedWindow(int device, int channel)
{
    return removeFirst(m_disconnectedWindows, [device, channel](const WindowBinding &b) {
        return b.deviceId == device && b.channel == channel;
    });
}
