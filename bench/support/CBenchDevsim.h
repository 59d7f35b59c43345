#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

// The device simulator as a process of its own, so that its encoding and
// sending stay out of the figures of the process under test.
class CBenchDevsim
{
public:
    ~CBenchDevsim();

    // Starts devsim with these "--device" descriptions on ports chosen by the
    // system; false with *error when it does not come up.
    bool start(const QStringList &descriptions, QString *error);
    // One device named "bench" with that many channels looping that video.
    bool startLooping(int channels, const QString &videoPath, QString *error);
    void stop();
    // Port of the n-th device.
    int port(int device) const { return m_ports.at(size_t(device)); }
    int deviceCount() const { return int(m_ports.size()); }

    // The devsim program next to the benchmarks' build.
    static QString programPath();

private:
    QProcess m_process;
    std::vector<int> m_ports;
};
