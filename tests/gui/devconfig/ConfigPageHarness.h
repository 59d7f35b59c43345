#pragma once

// What the configuration page tests share: the real container over the
// fixture transport, a device bound with the type, channel and alarm counts
// and ability bytes that a page's rules read, and the page opened through
// its panel function as the operator opens it.
#include "CDeviceConfigPanel.h"
#include "CGlobalLogic.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "network/CNetworkConfig.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <memory>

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
    int abilityValue = 1; // what a set byte holds; any non-zero value offers
};

// The ability bytes of every network, video detection and intelligent alarm
// tab: a device that offers every tab of every tab container.
inline const QList<int> kEveryTabAbilities = {87, 64, 67, 45, 54, 44, 48, 61, 42, 47, 51, 56, 50, 152, 52, 53,
                                              55, 74, 66, 69, 65, 62, 63, 70, 68, 71, 13, 14, 15, 31, 176, 179};

// A button of a page's or tab container's own row, by its text.
inline QAbstractButton *rowButton(QWidget *owner, const QString &text)
{
    for (auto *button : owner->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (button->text() == text)
            return button;
    return nullptr;
}

inline QByteArray abilityBlock(const QList<int> &set, int value = 1)
{
    RecordBuilder block(kAbilityBlockSize);
    for (int index : set)
        block.byte(index, value);
    return block;
}

// Puts the fixture transport in place and shows the one container at size.
inline bool showContainer(FixtureConfigTransport &transport, const QSize &size = QSize(1200, 760))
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
// until the panel has read the ability block into the binding context; the
// function panel is shown afterwards.
inline bool bind(FixtureConfigTransport &transport, const Device &device, int channel)
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    transport.addDevice(DeviceConfigHarness::deviceRecord(int(device.id), device.type, device.analogChannels,
                                                          device.digitalChannels, device.alarmInputs,
                                                          device.alarmOutputs));
    const QByteArray block = abilityBlock(device.abilities, device.abilityValue);
    transport.setRecord(device.id, channel, 0, block);
    // The panel reads the block when it is shown; shown already (a device
    // bound again with other abilities), it is shown once more. One read
    // at a time: an answer meeting two reads fills the first only.
    const bool panelShown = container->currentPage() == container->panel();
    emit container->bindDeviceChannel(device.id, channel);
    if (!panelShown) {
        container->onReturnMainPanel();
    } else {
        container->panel()->hide();
        container->panel()->show();
    }
    const ConfigDeviceContext &context = g_configDeviceContext;
    return QTest::qWaitFor([&] {
        return container->panel()->isEnabled() && context.deviceId == device.id && context.channel == channel
            && context.deviceType == device.type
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
    if (page && !QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

// The network function: its container shown again, so that its tabs follow
// the bound device, and the read of its TCP/IP tab ended (so that its reply
// cannot meet a later read).
constexpr int kNetworkFunction = 17;
inline CNetworkConfig *openNetwork()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onReturnMainPanel();
    container->onFunctionSelected(kNetworkFunction);
    auto *network = qobject_cast<CNetworkConfig *>(container->currentPage());
    CConfigPageBase *tcpip = network ? network->page(QStringLiteral("TCP/IP")) : nullptr;
    if (!tcpip || !QTest::qWaitFor([&] { return tcpip->isEnabled(); }, 30000))
        return nullptr;
    return network;
}

inline QStringList tabLabels(const CNetworkConfig *network)
{
    QStringList labels;
    for (int i = 0; i < network->tabWidget()->count(); ++i)
        labels << network->tabWidget()->tabText(i);
    return labels;
}

// Opens the network container on the tab of a label and waits for that
// page's read to end.
template <typename Page>
Page *openTab(const QString &label)
{
    CNetworkConfig *network = openNetwork();
    if (!network)
        return nullptr;
    const int index = tabLabels(network).indexOf(label);
    if (index < 0)
        return nullptr;
    network->tabWidget()->setCurrentIndex(index);
    auto *page = qobject_cast<Page *>(network->tabWidget()->widget(index));
    if (page && !QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

// A page of its own (not the container's) on a channel of the device, bound
// first, shown and read afresh from record; null when its read does not end.
template <typename Page>
std::unique_ptr<Page> showOwn(FixtureConfigTransport &transport, const Device &device, int channel,
                              const QByteArray &record, const QSize &size = QSize(1100, 800))
{
    if (!bind(transport, device, channel))
        return nullptr;
    transport.setRecord(device.id, channel, Page::kCommand, record);
    auto page = std::make_unique<Page>(nullptr);
    page->resize(size);
    page->show();
    if (!QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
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
