#pragma once

// What the configuration tests against simulated devices share: devices of
// the maker's family added to the real gateway, a click in the container's
// device tree, and a record read straight from the device.
#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "DevsimFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace DevsimConfigSession {

// The simulated device id as "Sim-<id>", user admin with the password "secret".
inline int addDevice(DevsimFixture &sim, const std::string &id, int channels, int type)
{
    return CGlobalLogic::Instance()->addDevice(0, 0, QString::fromStdString(sim.device(id)->address()), sim.port(id),
                                               QString(), QStringLiteral("admin"), QStringLiteral("secret"),
                                               QString::fromStdString("Sim-" + id), DEVICE_VENDOR_MAKER, channels,
                                               type, 1);
}

// A click in the container's tree; true once the panel has read the
// device's ability block and holds the binding.
inline bool openDevice(CDeviceConfigWidget *container, long device, int channel)
{
    QSignalSpy read(container, &CDeviceConfigWidget::updateConfig);
    emit container->deviceTree()->channelClicked(device, channel);
    const bool abilitiesRead = QTest::qWaitFor(
        [&] {
            for (const QList<QVariant> &arguments : read)
                if (arguments.at(0).toInt() == 0 && arguments.at(1).toLongLong() == device
                    && arguments.at(4).toInt() == 1)
                    return true;
            return false;
        },
        10000);
    return abilitiesRead && QTest::qWaitFor([&] { return container->panel()->isEnabled(); })
        && g_configDeviceContext.deviceId == device && g_configDeviceContext.channel == channel;
}

// The record as the device holds it; empty when the read fails.
inline QByteArray readRecord(long device, int channel, int command, int size)
{
    QByteArray record(size, '\0');
    if (CGlobalLogic::Instance()->getDeviceConfig_V2(int(device), channel, command, record.data(), size, -1) <= 0)
        return QByteArray();
    return record;
}

} // namespace DevsimConfigSession
