#pragma once

// What the alarm tests that run against devsim share: a simulated device
// added and online, alarms raised on it, and whether a cell shows video.
#include "AlarmTestSupport.h"
#include "DevsimFixture.h"
#include "QueuedSignalSpy.h"

#include <QImage>
#include <QSet>

namespace AlarmTest {

// The device (maker family, password "secret") added under name; its ID
// once online, else 0.
inline int addOnlineDevice(DevsimFixture &sim, const std::string &id, const QString &name, int channels)
{
    QueuedSignalSpy connected(CGlobalLogic::Instance(), &CGlobalLogic::deviceConnected);
    const int device = CGlobalLogic::Instance()->addDevice(0, 0, QStringLiteral("127.0.0.1"), sim.port(id), QString(),
                                                           QStringLiteral("admin"), QStringLiteral("secret"), name,
                                                           DEVICE_VENDOR_MAKER, channels, 0, 1);
    if (device <= 0 || !QTest::qWaitFor([&] { return !connected.isEmpty(); }, 30000))
        return 0;
    return device;
}

// An alarm start or end on the device; true once a login listening for
// alarms has received it.
inline bool raiseAlarm(DevsimFixture &sim, const std::string &id, int channel, int event, int state)
{
    Json::Value alarm;
    alarm["channel"] = channel;
    alarm["event"] = event;
    alarm["state"] = state;
    return QTest::qWaitFor([&] { return sim.control("raise-alarm", id, alarm)["delivered"].asInt() > 0; }, 30000);
}

// Share of sampled pixels that differ between two pictures of one size.
inline double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    int differ = 0;
    int total = 0;
    for (int y = 0; y < a.height(); y += 4) {
        for (int x = 0; x < a.width(); x += 4) {
            ++total;
            differ += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return total ? double(differ) / total : 0.0;
}

// Whether a cell shows moving video: its picture changes while we look.
inline bool showsMovingVideo(QWidget *cell)
{
    const QImage first = cell->grab().toImage();
    return QTest::qWaitFor([&] { return differingShare(cell->grab().toImage(), first) > 0.01; }, 30000);
}

} // namespace AlarmTest
