#pragma once

// What the configuration tests against simulated devices share: devices of
// the maker's family added to the real gateway, a click in the container's
// device tree, and a record read straight from the device.
#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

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

// True once the device is logged in.
inline bool waitForLogin(long device)
{
    return QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo info;
            return CGlobalLogic::Instance()->getDeviceInfo(int(device), &info) > 0 && info.LoginHandle > 0;
        },
        30000);
}

// The start of every such test: the shipped skin, the administrator logged
// in, and the simulated DVR "dvr" with four channels added and logged in.
// Answers the device ID, 0 when a step fails.
inline int startWithDvr(const TestAppDir &app, DevsimFixture &sim)
{
    if (!KitTest::loadShippedSkin(app) || !KitTest::applyShippedStyleSheet() || !DeviceTest::loginAdmin())
        return 0;
    const int dvr = addDevice(sim, "dvr", 4, DEVICE_KIND_DVR);
    return dvr > 0 && waitForLogin(dvr) ? dvr : 0;
}

// The configuration container shown at the given size.
inline CDeviceConfigWidget *showContainer(const QSize &size)
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->resize(size);
    container->show();
    return QTest::qWaitForWindowExposed(container) ? container : nullptr;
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
        30000);
    return abilitiesRead && QTest::qWaitFor([&] { return container->panel()->isEnabled(); }, 30000)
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
