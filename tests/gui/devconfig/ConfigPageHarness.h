#pragma once

// What the configuration page tests share: the real container over the
// fixture transport, a device bound with the type, channel and alarm counts
// and ability bytes that a page's rules read, and the page opened through
// its panel function as the operator opens it.
#include "CDeviceConfigPanel.h"
#include "CGlobalLogic.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"

#include <QtTest>

namespace ConfigPageHarness {

struct Device
{
    long id = 1;
    int type = 0; // 0 DVR, 1 NVR, 2 IP camera
    int analogChannels = 4;
    int digitalChannels = 0;
    int alarmInputs = 4;
    int alarmOutputs = 1;
    QList<int> abilities; // ability bytes that are set
};

inline QByteArray abilityBlock(const QList<int> &set)
{
    RecordBuilder block(kAbilityBlockSize);
    for (int index : set)
        block.byte(index, 1);
    return block;
}

// The container over the fixture transport, shown at size.
inline bool showContainer(FixtureConfigTransport &transport, const QSize &size)
{
    CDeviceConfigTransport::setInstance(&transport);
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->resize(size);
    container->show();
    return QTest::qWaitForWindowExposed(container);
}

// The container, the transport and the gateway gone again.
inline void closeContainer()
{
    DeviceConfigHarness::releaseContainer();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

// Binds the device and channel as a click in the device tree does, and waits
// until the panel has read the ability block into the binding context.
inline bool bind(FixtureConfigTransport &transport, const Device &device, int channel)
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    transport.addDevice(DeviceConfigHarness::deviceRecord(int(device.id), device.type, device.analogChannels,
                                                          device.digitalChannels, device.alarmInputs,
                                                          device.alarmOutputs));
    const QByteArray block = abilityBlock(device.abilities);
    transport.setRecord(device.id, channel, 0, block);
    emit container->bindDeviceChannel(device.id, channel);
    const ConfigDeviceContext &context = g_configDeviceContext;
    return QTest::qWaitFor([&] {
        return context.deviceId == device.id && context.channel == channel && context.deviceType == device.type
            && context.abilities && QByteArray(context.abilities, kAbilityBlockSize) == block;
    });
}

// Opens the page of a panel function and waits for its read to end.
template <typename Page>
Page *open(int functionId)
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onFunctionSelected(functionId);
    auto *page = qobject_cast<Page *>(container->currentPage());
    if (page && !QTest::qWaitFor([&] { return page->isEnabled(); }))
        return nullptr;
    return page;
}

// While it lives, every function counts as having its form, so that the
// panel's device rules can be seen alone; then the real forms again.
class EveryFunctionHasForm
{
public:
    EveryFunctionHasForm() { set(true); }
    ~EveryFunctionHasForm() { set(false); }

private:
    static void set(bool all)
    {
        CDeviceConfigWidget *container = DeviceConfigHarness::container();
        for (int id : container->functionIds())
            container->panel()->setFunctionHasForm(id, all || container->functionHasForm(id));
    }
};

} // namespace ConfigPageHarness
