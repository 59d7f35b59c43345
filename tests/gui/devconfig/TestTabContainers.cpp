#include "CConfigPageBase.h"
#include "ConfigPageHarness.h"
#include "DeviceConfigHarness.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "alarm/CAlarmIOConfig.h"
#include "encode/CChannelManagerConfig.h"
#include "network/CNetTCPIPConfig.h"
#include "network/CNetworkConfig.h"
#include "system/CToolManagerConfig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMovie>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

constexpr long kDevice = 21;
constexpr long kOtherDevice = 22;

using ConfigPageHarness::kEveryTabAbilities;
using ConfigPageHarness::rowButton;

// The tab containers: a panel function, or one the program never shows,
// made on its own.
enum Container { Network, Encode, VideoDetect, Intelligent, Channels, Tools, AlarmIO };

// A record the tab fills itself from: zeros, but one alarm output for the
// output page (it shows nothing of a count outside its columns).
QByteArray readable(const CConfigPageBase *page)
{
    QByteArray record(page->length(), '\0');
    if (page->command() == CAlarmOutputConfig::kCommand)
        RecordField::setInt32At(record, 12, 1);
    return record;
}

CConfigPageBase *currentTab(QWidget *container)
{
    auto *tabs = container->findChild<QTabWidget *>();
    return tabs ? qobject_cast<CConfigPageBase *>(tabs->currentWidget()) : nullptr;
}

} // namespace

// The tab containers over the fixture transport: their shared Apply and OK
// save only a tab that holds its read, and leaving reads nothing.
class TestTabContainers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void buttonsFollowTheCurrentTabsRead_data();
    void buttonsFollowTheCurrentTabsRead();
    void leavingTheNetworkReadsNothing_data();
    void leavingTheNetworkReadsNothing();
    void leftContainerAnimatesNothing();

private:
    QWidget *show(Container kind);
    void hide(Container kind, QWidget *container);
    bool readOut(const CConfigPageBase *page);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    std::unique_ptr<QWidget> m_own; // a container made on its own
};

void TestTabContainers::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
}

void TestTabContainers::cleanupTestCase()
{
    m_own.reset();
    ConfigPageHarness::closeContainer();
}

void TestTabContainers::init()
{
    m_own.reset();
    m_transport.setAutoAnswer(true);
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.type = 3; // a hybrid recorder: every channel tab
    device.digitalChannels = 4;
    device.abilities = kEveryTabAbilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, 0));
    m_transport.reads.clear();
    m_transport.saves.clear();
}

QWidget *TestTabContainers::show(Container kind)
{
    CDeviceConfigWidget *configContainer = DeviceConfigHarness::container();
    const int functions[] = {17, 18, 23, 29};
    if (kind <= Intelligent) {
        configContainer->onFunctionSelected(functions[kind]);
        return configContainer->currentPage();
    }
    if (!m_own) {
        if (kind == Channels)
            m_own = std::make_unique<CChannelManagerConfig>(nullptr);
        else if (kind == Tools)
            m_own = std::make_unique<CToolManagerConfig>(nullptr);
        else
            m_own = std::make_unique<CAlarmIOConfig>(nullptr);
        m_own->resize(1100, 760);
    }
    m_own->show();
    return m_own.get();
}

void TestTabContainers::hide(Container kind, QWidget *container)
{
    if (kind <= Intelligent)
        DeviceConfigHarness::container()->onReturnMainPanel();
    else
        container->hide();
}

// The page's read has gone out and waits for its answer.
bool TestTabContainers::readOut(const CConfigPageBase *page)
{
    return page && !page->isEnabled()
        && std::any_of(m_transport.reads.begin(), m_transport.reads.end(),
                       [&](const FixtureConfigTransport::Request &read) { return read.command == page->command(); });
}

void TestTabContainers::buttonsFollowTheCurrentTabsRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("network") << int(Network);
    QTest::newRow("encode") << int(Encode);
    QTest::newRow("video detection") << int(VideoDetect);
    QTest::newRow("intelligent alarm") << int(Intelligent);
    QTest::newRow("channel tabs") << int(Channels);
    QTest::newRow("tool tabs") << int(Tools);
    QTest::newRow("alarm input and output tabs") << int(AlarmIO);
}

// Apply and OK are usable only while the current tab holds its read:
// neither while the read is out nor after it failed, and pressed anyway
// they send nothing; a tab made current, or its reply, sets them again.
void TestTabContainers::buttonsFollowTheCurrentTabsRead()
{
    QFETCH(int, kind);
    const auto container = Container(kind);
    m_transport.setAutoAnswer(false);
    QWidget *tabs = show(container);
    QVERIFY(tabs && tabs->isVisible());
    QAbstractButton *apply = rowButton(tabs, "Apply");
    QAbstractButton *ok = rowButton(tabs, "OK");
    QVERIFY(apply && ok);
    CConfigPageBase *page = currentTab(tabs);
    QVERIFY(readOut(page));
    QVERIFY(!apply->isEnabled() && !ok->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(tabs, "onApply"));
    m_transport.reply(kDevice, 0, page->command(), QByteArray(), -3);
    QVERIFY(page->isEnabled());
    QVERIFY(!apply->isEnabled() && !ok->isEnabled());
    QVERIFY(rowButton(tabs, "Cancel")->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(tabs, "onApply"));
    QVERIFY(QMetaObject::invokeMethod(tabs, "onOk"));
    QCoreApplication::processEvents();
    QCOMPARE(m_transport.saves.size(), 0);

    // Read again, and read: the buttons serve the tab.
    hide(container, tabs);
    m_transport.reads.clear();
    show(container);
    page = currentTab(tabs);
    QVERIFY(readOut(page));
    m_transport.reply(kDevice, 0, page->command(), readable(page), 1);
    QVERIFY(page->holdsRead());
    QVERIFY(apply->isEnabled() && ok->isEnabled());

    // Another tab reads its own record first.
    auto *tabWidget = tabs->findChild<QTabWidget *>();
    if (tabWidget->count() > 1) {
        m_transport.reads.clear();
        tabWidget->setCurrentIndex(1);
        CConfigPageBase *next = currentTab(tabs);
        QVERIFY(readOut(next));
        QVERIFY(!apply->isEnabled() && !ok->isEnabled());
        m_transport.reply(kDevice, 0, next->command(), readable(next), 1);
        QVERIFY(apply->isEnabled() && ok->isEnabled());
    }
    hide(container, tabs);
}

void TestTabContainers::leavingTheNetworkReadsNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("OK") << "OK";
    QTest::newRow("another device in the tree") << "tree";
}

// Leaving the network container sends no read, neither for the tabs never
// shown nor to a device clicked in the tree; only the panel reads its
// ability block again.
void TestTabContainers::leavingTheNetworkReadsNothing()
{
    QFETCH(QString, way);
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = kEveryTabAbilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    ConfigPageHarness::Device other;
    other.id = kOtherDevice;
    m_transport.addDevice(DeviceConfigHarness::deviceRecord(int(other.id), 0, 4, 0, 4, 1));
    m_transport.setRecord(kDevice, -1, CNetTCPIPConfig::kCommand, QByteArray(CNetTCPIPConfig::kRecordSize, '\0'));
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    QVERIFY(network);
    QVERIFY(network->tabWidget()->count() > 20);
    m_transport.reads.clear();
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    if (way == "tree")
        emit container->bindDeviceChannel(other.id, -1);
    else
        rowButton(network, way)->click();
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));
    QList<int> commands;
    for (const FixtureConfigTransport::Request &read : m_transport.reads)
        if (read.command != 0)
            commands << read.command;
    QCOMPARE(commands, QList<int>());
}

namespace {
// Every busy animation of the application that runs, named by the page it veils.
QStringList runningAnimations()
{
    QStringList running;
    for (QWidget *widget : QApplication::allWidgets())
        for (QMovie *movie : widget->findChildren<QMovie *>(Qt::FindDirectChildrenOnly))
            if (movie->state() == QMovie::Running)
                running << QString::fromLatin1(widget->parentWidget() ? widget->parentWidget()->metaObject()->className()
                                                                      : widget->metaObject()->className());
    return running;
}
} // namespace

// Opened once and left, the configuration container's pages animate
// nothing: a hidden page's busy animation cost the GUI thread GIF decoding
// for the rest of the session.
void TestTabContainers::leftContainerAnimatesNothing()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    for (int function : {17, 18, 23, 29}) {
        container->onFunctionSelected(function);
        QVERIFY(container->currentPage());
        container->onReturnMainPanel();
    }
    container->hide();
    QTRY_COMPARE_WITH_TIMEOUT(runningAnimations(), QStringList(), 30000);
    // A page shown busy animates while it shows, and stops once it is left.
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    container->onFunctionSelected(17);
    QWidget *tab = currentTab(container->currentPage());
    QVERIFY(tab);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isVisible() && tab->isEnabled(), 30000);
    tab->setEnabled(false);
    QTRY_VERIFY_WITH_TIMEOUT(!runningAnimations().isEmpty(), 30000);
    container->onReturnMainPanel();
    QTRY_COMPARE_WITH_TIMEOUT(runningAnimations(), QStringList(), 30000);
    tab->setEnabled(true);
}

QTEST_MAIN(TestTabContainers)
#include "TestTabContainers.moc"
