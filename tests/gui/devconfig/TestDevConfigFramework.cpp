#include "CButtonPanel.h"
#include "CConfigPageBase.h"
#include "CDeviceConfigPanel.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "ConfigDeviceContext.h"
#include "ConfigPageHarness.h"
#include "DeviceConfigHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "SignalLog.h"
#include "TestAppDir.h"
#include "RecordField.h"
#include "system/CResumeDefaultConfig.h"
#include "system/cuartconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cstring>

using DeviceConfigHarness::deviceRecord;

namespace {

constexpr int kRecorder = 7;       // 4 analog channels, 2 alarm inputs, 1 output
constexpr int kOtherRecorder = 8;
constexpr int kCamera = 9;
constexpr int kForeign = 10;       // a device of another protocol family
constexpr int kEveryTab = 11;
constexpr int kFailingFirst = 12;  // a recorder whose first ability read fails      // a recorder that offers every tab of every tab container
constexpr int kBoundChannel = 2;

// The tab pages of a function page as it shows now; the page itself when it
// is a configuration page.
QList<CConfigPageBase *> pagesOf(QWidget *function)
{
    QList<CConfigPageBase *> pages;
    if (auto *page = qobject_cast<CConfigPageBase *>(function))
        pages << page;
    for (QTabWidget *tabs : function->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (auto *tab = qobject_cast<CConfigPageBase *>(tabs->widget(i)))
                pages << tab;
    return pages;
}

// The first list of choices on the page, for an edit the operator makes.
QComboBox *firstChoice(QWidget *page)
{
    for (QComboBox *list : page->findChildren<QComboBox *>())
        if (list->window() == page->window() && list->isVisibleTo(page) && list->count() > 1)
            return list;
    return nullptr;
}

// A page of its own command that counts what reaches it.
class ProbePage : public CConfigPageBase
{
public:
    ProbePage(int command, int size) : CConfigPageBase(nullptr) { initConfigBuffer(command, &record, size); }
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override
    {
        if (cmd == command())
            ++updates;
        CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
    }
    char *record = nullptr;
    int updates = 0;
};

// Lets the queued answers of the fixture transport arrive.
void settle()
{
    QTest::qWait(30);
}

QString toast()
{
    return FancyMessageBox::Instance()->text();
}

QList<int> shownFunctions(CDeviceConfigPanel *panel)
{
    QList<int> ids;
    for (int id : {33, 17, 18, 20, 43, 19, 21, 34, 23, 51, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 52, 40, 41, 42, 36, 37,
                   38})
        if (panel->isFunctionShown(id))
            ids << id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

QByteArray abilities(const QList<int> &set)
{
    return ConfigPageHarness::abilityBlock(set);
}

} // namespace

class TestDevConfigFramework : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void replyRules_data();
    void replyRules();
    void wrongLengthUnlocksThePage();
    void acceptedReplyIsCopiedIntoThePagesBuffer();
    void anAnsweredReadIsForgotten();
    void saveResults_data();
    void saveResults();
    void pageToasts_data();
    void pageToasts();
    void pagesAreNamedByTheirButtons();
    void panelComesBackUsableAfterAFailedRead();
    void showingTwiceLinksOnce();
    void pageHelpers();
    void recordFields();
    void controlsEnabledLeavesTheWayBack();
    void everyPageReturnsToThePanel();
    void restoringTheWindowKeepsTheEdit_data();
    void restoringTheWindowKeepsTheEdit();
    void destroyedPanelLeavesNoAbilityBlock();
    void functionsWithoutFormAreHidden();
    void panelVisibility_data();
    void panelVisibility();
    void panelBindingPassUsesThePreviousBinding();
    void bindingRules();
    void restoreDefaultsRules();
    void restoreDefaultsSendsTheTicks();

private:
    void bind(long device, int channel);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    CDeviceConfigWidget *m_container = nullptr;
};

void TestDevConfigFramework::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    CDeviceConfigTransport::setInstance(&m_transport);
    m_transport.addDevice(deviceRecord(kRecorder, 0, 4, 0, 2, 1));
    m_transport.addDevice(deviceRecord(kOtherRecorder, 1, 2, 0, 0, 0));
    m_transport.addDevice(deviceRecord(kCamera, 2, 1, 0, 1, 1));
    m_transport.addDevice(deviceRecord(kForeign, 0, 4, 0, 0, 0, DEVICE_VENDOR_ONVIF));
    m_container = DeviceConfigHarness::container();
    QVERIFY(m_container);
    m_container->resize(1200, 760);
    m_container->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_container));
}

void TestDevConfigFramework::cleanupTestCase()
{
    CMessageBox::setAnswerHook(nullptr);
    DeviceConfigHarness::releaseContainer();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestDevConfigFramework::init()
{
    // Replies an earlier case left queued arrive now, not in this case.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    m_transport.setAutoAnswer(true);
    m_transport.reads.clear();
    m_transport.saves.clear();
    m_transport.reboots.clear();
    m_container->onReturnMainPanel();
}

// Binds and lets the panel's ability reads be answered, then forgets them.
void TestDevConfigFramework::bind(long device, int channel)
{
    emit m_container->bindDeviceChannel(device, channel);
    settle();
    m_transport.reads.clear();
}

void TestDevConfigFramework::replyRules_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expected");
    // %D is the bound recorder; channel 2 is bound.
    QTest::newRow("exact length") << kRecorder << 2 << 39 << 8812 << 1 << "updateConfig(39,%D,2,#8812,1)";
    QTest::newRow("one byte short") << kRecorder << 2 << 41 << 3917151 << 1
                                    << "updateConfig(41,%D,2,#0,0) notifyUpdateConfigResult(41,0)";
    QTest::newRow("any length") << kRecorder << 2 << 71 << 100 << 1 << "updateConfig(71,%D,2,#100,1)";
    QTest::newRow("above 252 unchecked") << kRecorder << 2 << 340 << 5 << 1 << "updateConfig(340,%D,2,#5,1)";
    QTest::newRow("other channel") << kRecorder << 3 << 39 << 8812 << 1 << "";
    QTest::newRow("other device") << kOtherRecorder << 2 << 39 << 8812 << 1 << "";
    QTest::newRow("failed read") << kRecorder << 2 << 39 << 0 << -3
                                 << "updateConfig(39,%D,2,#0,0) notifyUpdateConfigResult(39,-3)";
    QTest::newRow("64 any channel") << kRecorder << 3 << 64 << 216 << 1 << "updateDigRemoteChannelConfig(%D,3,64,#216,1)";
    QTest::newRow("65 device itself") << kRecorder << -1 << 65 << 72000 << 1
                                      << "updateDigRemoteChannelSearchDevice(%D,-1,65,#72000,1,72000)";
    QTest::newRow("65 other channel") << kRecorder << 5 << 65 << 72000 << 1 << "";
    QTest::newRow("50 minus one succeeds") << kRecorder << 2 << 50 << 166692 << -1 << "updateConfig(50,%D,2,#166692,1)";
    QTest::newRow("50 minus one checked")
        << kRecorder << 2 << 50 << 100 << -1 << "updateConfig(50,%D,2,#0,0) notifyUpdateConfigResult(50,0)";
    QTest::newRow("9 failure to DDNS") << kRecorder << 2 << 9 << 0 << -3 << "updateDDNSStatus(%D,2,9,#0,-3)";
    QTest::newRow("22 to Wi-Fi only") << kRecorder << 2 << 22 << 4484 << 1 << "getSeviceWifiDevices(#4484)";
    QTest::newRow("62 to users only") << kRecorder << 2 << 62 << 721972 << 1
                                      << "updateUserManagerInfo(%D,2,62,#721972,1)";
    QTest::newRow("69 export and page") << kRecorder << 2 << 69 << 65604 << 1
                                        << "updateConfig(69,%D,2,#65604,1) updateDeviceExportConfig(%D,2,69,#65604,1)";
}

// One reply through the container as the gateway delivers it, and every
// signal the container gives the pages for it.
void TestDevConfigFramework::replyRules()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, command);
    QFETCH(int, length);
    QFETCH(int, result);
    QFETCH(QString, expected);
    bind(kRecorder, kBoundChannel);
    SignalLog log(m_container, {"deviceChanged"});
    m_transport.reply(device, channel, command, QByteArray(length, '\x5a'), result);
    QCOMPARE(log.take(), QString(expected).replace("%D", QString::number(kRecorder)));
}

// A reply of the wrong length is told to the page as a failed read: the page
// comes out from behind its busy overlay, only Cancel usable.
void TestDevConfigFramework::wrongLengthUnlocksThePage()
{
    bind(kRecorder, -1);
    m_transport.setAutoAnswer(false);
    m_container->onFunctionSelected(37);
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->currentPage());
    QVERIFY(page && page->isVisible());
    QVERIFY(!page->isEnabled());
    QVERIFY(page->overlay()->isVisible());
    QCOMPARE(m_transport.reads.last().command, 40);
    m_transport.reply(kRecorder, -1, 40, QByteArray(13, '\1'), 1);
    QVERIFY(page->isEnabled());
    QVERIFY(!page->overlay()->isVisible());
    QCOMPARE(toast(), QString("Default Get Config Unknow Error"));
    QVERIFY(page->toolButtonCancel->isEnabled());
    QVERIFY(!page->toolButtonApply->isEnabled());
}

void TestDevConfigFramework::acceptedReplyIsCopiedIntoThePagesBuffer()
{
    bind(kRecorder, -1);
    const QByteArray record = RecordBuilder(14).pattern();
    m_transport.setRecord(kRecorder, -1, 40, record);
    m_container->onFunctionSelected(37);
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QCOMPARE(QByteArray(page->buffer(), page->length()), record);
    QVERIFY(page->toolButtonApply->isEnabled());
}

// A read's buffer is filled by the reply that answers it, and only by that
// one: a buffer nobody owns any more (a caller's stack buffer) must not be
// written by a later reply of the same command.
void TestDevConfigFramework::anAnsweredReadIsForgotten()
{
    bind(kRecorder, 0);
    m_transport.setAutoAnswer(false);
    const QByteArray first = RecordBuilder(8812).pattern();
    const QByteArray second = RecordBuilder(8812).byte(0, 7).byte(100, 9);
    QByteArray callers(8812, '\0');
    m_container->onGetDeviceConfig(39, callers.data(), int(callers.size()));
    m_transport.reply(kRecorder, 0, 39, first, 1);
    QCOMPARE(callers, first);
    callers.fill('\x11');
    ProbePage page(39, 8812);
    page.show();
    m_transport.reply(kRecorder, 0, 39, second, 1);
    QCOMPARE(QByteArray(page.record, 8812), second);
    QCOMPARE(callers, QByteArray(8812, '\x11'));
    // A read whose reply is dropped (the binding moved on) is answered too.
    page.hide();
    m_container->onGetDeviceConfig(39, callers.data(), int(callers.size()));
    bind(kRecorder, 1);
    m_transport.reply(kRecorder, 0, 39, first, 1);
    page.show();
    m_transport.reply(kRecorder, 1, 39, first, 1);
    QCOMPARE(QByteArray(page.record, 8812), first);
    QCOMPARE(callers, QByteArray(8812, '\x11'));
}

void TestDevConfigFramework::saveResults_data()
{
    QTest::addColumn<long>("device");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("answer");    // to the reboot question; -1 none expected
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("toast"); // empty: no toast
    QTest::addColumn<bool>("reboot");
    QTest::newRow("success") << long(kRecorder) << 39 << 1 << -1 << "notifySaveConfigResult(39,1)" << "" << false;
    QTest::newRow("reboot yes") << long(kRecorder) << 39 << -100 << 0 << "" << "" << true;
    QTest::newRow("reboot no") << long(kRecorder) << 39 << -100 << 1 << "" << "" << false;
    // The maintenance page answers an import's result: no question, a reboot at once for -100.
    QTest::newRow("import needs reboot") << long(kRecorder) << 69 << -100 << -1
                                         << "updateDeviceImportConfigResult(%D,0,69,-100)" << "Import Config Success!"
                                         << true;
    QTest::newRow("import") << long(kRecorder) << 69 << 1 << -1
                            << "notifySaveConfigResult(69,1) updateDeviceImportConfigResult(%D,0,69,1)"
                            << "Import Config Success!" << false;
    QTest::newRow("channel name too long") << long(kRecorder) << 42 << -40 << -1 << ""
                                           << "channel name is too long" << false;
    QTest::newRow("disk") << long(kRecorder) << 36 << 1 << -1 << "updateSaveOpertionStorageInfoResult(%D,0,36,1)"
                          << "Save success" << false;
    QTest::newRow("user") << long(kRecorder) << 57 << 1 << -1
                          << "notifySaveConfigResult(57,1) updateUserManagerResult(%D,0,57,1)"
                          << "Modify User Success!" << false;
    QTest::newRow("push clear") << long(kRecorder) << 25 << 1 << -1 << "updateNetPMSClearPhoneInfoNum(1)" << "" << false;
    QTest::newRow("mail test") << long(kRecorder) << 6 << -4 << -1 << "updateNetEmailTestResult(%D,0,-4)" << "" << false;
    QTest::newRow("DDNS register") << long(kRecorder) << 10 << 1 << -1 << "updateDDNSStatus(%D,0,10,#0,1)" << ""
                                   << false;
    QTest::newRow("modify address") << long(kRecorder) << 66 << 1 << -1
                                    << "updateDigitalChannelModifyDeviceIP(%D,0,66,1)" << "" << false;
    QTest::newRow("not the bound device") << long(kOtherRecorder) << 39 << -7 << -1 << "notifySaveConfigResult(39,-7)"
                                          << "" << false;
}

void TestDevConfigFramework::saveResults()
{
    QFETCH(long, device);
    QFETCH(int, command);
    QFETCH(int, result);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    QFETCH(QString, toast);
    QFETCH(bool, reboot);
    bind(kRecorder, 0);
    QStringList questions;
    CMessageBox::setAnswerHook([&](const QString &title, const QString &text, const QStringList &buttons) {
        questions << title + "|" + text + "|" + buttons.join("/");
        return answer;
    });
    FancyMessageBox::Instance()->setText(QString());
    SignalLog log(m_container, {"deviceChanged"});
    m_transport.saved(device, 0, command, result);
    CMessageBox::setAnswerHook(nullptr);
    QCOMPARE(log.take(), QString(expected).replace("%D", QString::number(device)));
    QCOMPARE(::toast(), toast);
    QCOMPARE(m_transport.reboots, reboot ? QList<long>{device} : QList<long>{});
    const QString question = "Prompt|Save ConfigSuccess,Take effect affter reboot device,Whether to restart "
                             "immediately?|Yes/No";
    QCOMPARE(questions, answer >= 0 ? QStringList{question} : QStringList{});
}

void TestDevConfigFramework::pageToasts_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption"); // of the page's function button
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    QTest::newRow("panel offline") << 0 << "" << false << -3 << " Get Config Offline";
    QTest::newRow("system read") << 39 << "System Config" << false << -7 << "System Get Config Invalid Password";
    // A time-out is no success: the device may have taken its new address before it answered.
    QTest::newRow("TCP/IP time-out") << 2 << "" << true << -4
                                     << "TCP/IP Save Config Timeout The device may be applying its new address.";
    QTest::newRow("other time-out") << 12 << "" << true << -4 << "RTSP Save Config Timeout";
    QTest::newRow("record plan refused") << 37 << "" << true << -40 << "this time  must be greater than 0 seconds";
    QTest::newRow("users save by caption") << 54 << "User Manager" << true << 1 << "User Manager Save Config Success";
    QTest::newRow("users read by table") << 54 << "Users" << false << -3 << "User Manager Get Config Offline";
    QTest::newRow("restore by caption") << 40 << "Default" << true << 1 << "Default Save Config Success";
    QTest::newRow("maintain save") << 68 << "" << true << -25 << "Auto Maintain Save Config Function is not supported";
}

// Toasts of a hidden page of the command, through the container's signals.
void TestDevConfigFramework::pageToasts()
{
    QFETCH(int, command);
    QFETCH(QString, caption);
    QFETCH(bool, save);
    QFETCH(int, result);
    QFETCH(QString, toast);
    bind(kRecorder, 0);
    ProbePage page(command == 0 ? 0 : command, 16);
    page.setFunctionCaption(caption);
    page.show();
    page.hide();
    FancyMessageBox::Instance()->setText(QString());
    if (save)
        m_transport.saved(kRecorder, 0, command, result);
    else
        m_transport.reply(kRecorder, 0, command, QByteArray(), result);
    QCOMPARE(::toast(), toast);
    // Another command's results do not reach the page.
    FancyMessageBox::Instance()->setText(QString());
    page.onNotifySavedResult(command + 1, 1);
    page.onNotifyUpdateResult(command + 1, -3);
    QCOMPARE(::toast(), QString());
}

// No page of the container names itself with a blank in its toasts, nor
// any tab of a tab container (shown for a device that offers every tab).
void TestDevConfigFramework::pagesAreNamedByTheirButtons()
{
    ConfigPageHarness::Device everyTab;
    everyTab.id = kEveryTab;
    everyTab.abilities = ConfigPageHarness::kEveryTabAbilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, everyTab, 0));
    for (int id : m_container->functionIds()) {
        m_container->onFunctionSelected(id);
        for (CConfigPageBase *page : pagesOf(m_container->functionPage(id)))
            QVERIFY2(!page->toastName(false).isEmpty() && !page->toastName(true).isEmpty(),
                     qPrintable(page->objectName()));
        m_container->onReturnMainPanel();
    }
    m_container->onFunctionSelected(17);
    auto *network = qobject_cast<CNetworkConfig *>(m_container->currentPage());
    QCOMPARE(network->page("NTP")->toastName(false), QString("NTP"));
    m_container->onReturnMainPanel();
    QCOMPARE(qobject_cast<CConfigPageBase *>(m_container->functionPage(37))->toastName(true), QString("Default"));
    QCOMPARE(qobject_cast<CConfigPageBase *>(m_container->functionPage(21))->toastName(true), QString("UART"));
    // The panel's read toasts stand over whatever page is open: they name it.
    QVERIFY(m_container->panel()->toastName(false).startsWith("Device Config"));
}

// The panel's failed read says it is the panel's, and greys its groups only
// until its next read, when the operator comes back to it.
void TestDevConfigFramework::panelComesBackUsableAfterAFailedRead()
{
    m_transport.addDevice(deviceRecord(kFailingFirst, 0, 4));
    m_transport.setRecord(kFailingFirst, -1, 0, QByteArray(), -3);
    FancyMessageBox::Instance()->setText(QString());
    emit m_container->bindDeviceChannel(kFailingFirst, -1);
    CButtonPanel *general = m_container->panel()->group(CDeviceConfigPanel::kFirstGroup);
    QTRY_COMPARE_WITH_TIMEOUT(::toast(), QString("Device Config Get Config Offline"), 30000);
    QVERIFY(!general->isEnabled());
    m_transport.setRecord(kFailingFirst, -1, 0, QByteArray(kAbilityBlockSize, '\1'), 1);
    m_container->onFunctionSelected(33);
    m_container->onReturnMainPanel();
    QTRY_VERIFY_WITH_TIMEOUT(m_container->panel()->isEnabled() && general->isEnabled(), 30000);
    bind(kRecorder, 0);
}

void TestDevConfigFramework::showingTwiceLinksOnce()
{
    bind(kRecorder, 0);
    m_transport.setAutoAnswer(false);
    ProbePage page(39, 8812);
    page.show();
    page.hide();
    page.show();
    QVERIFY(!page.isEnabled());
    QCOMPARE(m_transport.reads.size(), 2);
    m_transport.reply(kRecorder, 0, 39, RecordBuilder(8812).pattern(), 1);
    QCOMPARE(page.updates, 1);
    QVERIFY(page.isEnabled());
    QCOMPARE(QByteArray(page.record, 8812), RecordBuilder(8812).pattern().bytes());
}

void TestDevConfigFramework::pageHelpers()
{
    ProbePage page(39, 16);
    char *unused = nullptr;
    page.initConfigBuffer(40, nullptr, 99);
    page.initConfigBuffer(40, &unused, 99);
    QCOMPARE(page.command(), 39);
    QCOMPARE(page.length(), 16);
    QVERIFY(!unused);

    const int bytes = 0x04030201;
    QCOMPARE(swapIpv4ByteOrder(bytes), 0x01020304);
    QCOMPARE(swapIpv4ByteOrder(swapIpv4ByteOrder(bytes)), bytes);

    char mask[CConfigPageBase::kChannelMaskSize];
    std::memset(mask, 7, sizeof mask);
    QVERIFY(!CConfigPageBase::getCheckedChannelMask(mask, nullptr));
    QCOMPARE(QByteArray(mask, sizeof mask), QByteArray(sizeof mask, '\0'));
    QComboBox list;
    for (int value : {0, 1, 0})
        list.addItem(QString::number(value), value);
    QVERIFY(CConfigPageBase::getCheckedChannelMask(mask, &list));
    QCOMPARE(QByteArray(mask, 3), QByteArray("\0\1\0", 3));
    // A list longer than the mask writes nothing past it.
    char guarded[CConfigPageBase::kChannelMaskSize + 8];
    std::memset(guarded, 9, sizeof guarded);
    QComboBox longList;
    for (int i = 0; i < 140; ++i)
        longList.addItem(QString::number(i), 1);
    QVERIFY(CConfigPageBase::getCheckedChannelMask(guarded, &longList));
    QCOMPARE(QByteArray(guarded + CConfigPageBase::kChannelMaskSize, 8), QByteArray(8, '\x09'));
}

void TestDevConfigFramework::panelVisibility_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("ability");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("recorder itself, no abilities")
        << kRecorder << -1 << abilities({}) << true << QList<int>{17, 22, 30, 31, 33, 34, 36, 37, 38, 41, 43};
    QTest::newRow("recorder itself, full")
        << kRecorder << -1 << abilities({2, 16, 17, 101, 145, 156, 174})
        << true << QList<int>{17, 21, 22, 28, 30, 31, 33, 34, 36, 37, 38, 41, 43};
    QTest::newRow("recorder channel 2")
        << kRecorder << 2 << abilities({2, 13, 16, 100, 145, 193, 204, 40, 29})
        << true << QList<int>{18, 19, 23, 24, 25, 26, 31, 32, 43};
    QTest::newRow("recorder channel 2, smart alert")
        << kRecorder << 2 << abilities({13, 34}) << true << QList<int>{18, 31, 43, 51};
    QTest::newRow("recorder channel 2 unusable")
        << kRecorder << 2 << abilities({2, 13, 16, 100, 145, 193}) << false << QList<int>{31};
    QTest::newRow("snapshot schedule") << kRecorder << 1 << abilities({2, 174}) << true << QList<int>{18, 31, 43, 52};
    QTest::newRow("camera")
        << kCamera << 0 << abilities({13, 16, 101, 156})
        << true << QList<int>{17, 18, 20, 21, 22, 23, 27, 28, 30, 31, 33, 34, 36, 37, 38, 43};
}

// The buttons after a binding and its ability read: the reply pass over the
// binding pass, with the device record of the fixture transport.
void TestDevConfigFramework::panelVisibility()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(QByteArray, ability);
    QFETCH(bool, available);
    QFETCH(QList<int>, shown);
    m_transport.setRecord(device, channel, 0, ability);
    m_transport.setChannelAvailable(device, channel, available);
    CDeviceConfigPanel *panel = m_container->panel();
    ConfigPageHarness::EveryFunctionHasForm rulesAlone;
    emit m_container->bindDeviceChannel(device, channel);
    settle();
    QVERIFY(panel->isEnabled());
    m_transport.setChannelAvailable(device, channel, true);
    QCOMPARE(shownFunctions(panel), shown);
    QCOMPARE(g_configDeviceContext.deviceId, long(device));
    QCOMPARE(QByteArray(g_configDeviceContext.abilities, kAbilityBlockSize), ability);
    QVERIFY(panel->group(3)->isEnabled());
}

void TestDevConfigFramework::panelBindingPassUsesThePreviousBinding()
{
    CDeviceConfigPanel *panel = m_container->panel();
    ConfigPageHarness::EveryFunctionHasForm rulesAlone;
    m_transport.setRecord(kRecorder, 5, 0, abilities({193}));
    m_transport.setAutoAnswer(false);
    emit m_container->bindDeviceChannel(kRecorder, 5);
    // Before the ability reply: a camera shows its own pages even with a channel.
    m_transport.setRecord(kCamera, 0, 0, abilities({}));
    emit m_container->bindDeviceChannel(kCamera, 0);
    for (int id : {17, 33, 34, 22, 30, 36, 37, 38})
        QVERIFY2(panel->isFunctionShown(id), qPrintable(QString::number(id)));
    for (int id : {40, 41, 42})
        QVERIFY2(!panel->isFunctionShown(id), qPrintable(QString::number(id)));
    // Recorder channel 5 of 4 analog channels: no plate detection.
    emit m_container->bindDeviceChannel(kRecorder, 5);
    m_transport.reply(kRecorder, 5, 0, abilities({193}), 1);
    QVERIFY(!panel->isFunctionShown(26));
    // Device 0 disables the groups and leaves the context.
    emit m_container->bindDeviceChannel(0, 0);
    QVERIFY(!panel->group(4)->isEnabled());
    QCOMPARE(g_configDeviceContext.deviceId, long(kRecorder));
    // A reply of command 0 for another channel leaves the panel disabled.
    emit m_container->bindDeviceChannel(kRecorder, 1);
    panel->hide();
    panel->show();
    QVERIFY(!panel->isEnabled());
    m_transport.reply(kRecorder, 1, 0, QByteArray(10, '\0'), 1); // wrong length: a failed read enables it
    QVERIFY(panel->isEnabled());
    panel->setEnabled(false);
    emit m_container->updateConfig(0, kRecorder, 2, QByteArray(kAbilityBlockSize, '\0'), 1);
    QVERIFY(!panel->isEnabled());
}

void TestDevConfigFramework::bindingRules()
{
    // A page of a device with more than two channels goes back to the panel on a channel click.
    emit m_container->bindDeviceChannel(kRecorder, -1);
    m_container->onFunctionSelected(33);
    QCOMPARE(m_container->currentPage(), m_container->functionPage(33));
    QSignalSpy changed(m_container, &CDeviceConfigWidget::deviceChanged);
    emit m_container->bindDeviceChannel(kRecorder, 1);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));
    QCOMPARE(changed.size(), 1);
    // The same binding again only announces it; the panel reads the abilities again.
    m_transport.reads.clear();
    emit m_container->bindDeviceChannel(kRecorder, 1);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(m_transport.reads.size(), 1);
    QCOMPARE(m_transport.reads.first().command, 0);
    // Another protocol family: the panel, groups disabled.
    emit m_container->bindDeviceChannel(kForeign, 0);
    QVERIFY(!m_container->panel()->group(3)->isEnabled());
    // Disconnection of the bound device unbinds; no reads go out without a device.
    emit m_container->bindDeviceChannel(kRecorder, -1);
    m_transport.removeDevice(kRecorder);
    m_container->onUpdateDeviceDisconnectStatus(kRecorder, 0);
    QCOMPARE(m_container->boundDevice(), 0L);
    m_transport.addDevice(deviceRecord(kRecorder, 0, 4, 0, 2, 1));
    m_transport.reads.clear();
    // A read's buffer must live until the read is answered: this one is on
    // the stack, so its (failed) replies are let in before the case returns.
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    m_container->onGetDeviceConfig(39, buffer, sizeof buffer);
    QVERIFY(m_transport.reads.isEmpty());
    // The alarm-input read tells the core whether the device has inputs.
    emit m_container->bindDeviceChannel(kRecorder, 0);
    m_transport.reads.clear();
    m_container->onGetDeviceConfig(50, buffer, sizeof buffer);
    QCOMPARE(m_transport.reads.last().extra, 0);
    m_container->onGetDeviceConfig(39, buffer, sizeof buffer);
    QCOMPARE(m_transport.reads.last().extra, -1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QByteArray(buffer, sizeof buffer), QByteArray(sizeof buffer, '\0'));
}

void TestDevConfigFramework::restoreDefaultsRules()
{
    bind(kRecorder, -1);
    m_transport.setRecord(kRecorder, -1, 40, RecordBuilder(14).byte(0, 1).byte(1, 1));
    m_container->onFunctionSelected(37);
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QVERIFY(page->checkBoxEncodeConfig->isHidden());
    QVERIFY(!page->checkBoxCameraPara->isHidden());
    QVERIFY(!page->checkBoxCommConfig->isHidden());
    const QList<QCheckBox *> visible{page->checkBoxGeneralConfig, page->checkBoxRecordConfig, page->checkBoxAlarmConfig,
                                     page->checkBoxNetCommonConfig, page->checkBoxNetService,
                                     page->checkBoxDisplayConfig, page->checkBoxUserManager, page->checkBoxCommConfig,
                                     page->checkBoxCameraPara};
    for (QCheckBox *box : visible)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(!page->checkBoxAllDefault->isChecked());
    page->checkBoxEncodeConfig->setChecked(true); // the tenth box checks All Default
    QVERIFY(page->checkBoxAllDefault->isChecked());
    QTest::mouseClick(page->checkBoxRecordConfig, Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(!page->checkBoxAllDefault->isChecked());
    // A click on All Default ticks the hidden Encode box too.
    page->checkBoxEncodeConfig->setChecked(false);
    QTest::mouseClick(page->checkBoxAllDefault, Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(page->checkBoxEncodeConfig->isChecked());
    QVERIFY(page->checkBoxAllDefault->isChecked());
    // Replies of another command, device or channel change nothing.
    emit m_container->updateConfig(39, kRecorder, -1, QByteArray(), 1);
    emit m_container->updateConfig(40, kOtherRecorder, -1, QByteArray(), 1);
    emit m_container->updateConfig(40, kRecorder, 0, QByteArray(), 1);
    QVERIFY(page->checkBoxGeneralConfig->isChecked());
    // Showing the page again reads the device and clears every tick.
    page->hide();
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    for (QCheckBox *box : visible)
        QVERIFY(!box->isChecked());
    QVERIFY(!page->checkBoxAllDefault->isChecked());
}

void TestDevConfigFramework::restoreDefaultsSendsTheTicks()
{
    bind(kRecorder, -1);
    const QByteArray read = RecordBuilder(14).byte(0, 1).byte(1, 0).byte(2, 0).byte(13, 0x33);
    m_transport.setRecord(kRecorder, -1, 40, read);
    m_container->onFunctionSelected(37);
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QTest::mouseClick(page->checkBoxAllDefault, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(page->checkBoxUserManager, Qt::LeftButton, {}, QPoint(8, 8));
    m_transport.setSaveResult(40, -100);
    CMessageBox::setAnswerHook([](const QString &, const QString &, const QStringList &) { return 0; });
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.reboots, QList<long>{kRecorder}, 30000);
    CMessageBox::setAnswerHook(nullptr);
    m_transport.setSaveResult(40, 1);
    QCOMPARE(m_transport.saves.size(), 1);
    const FixtureConfigTransport::Request save = m_transport.saves.first();
    QCOMPARE(save.command, 40);
    QCOMPARE(save.channel, -1);
    // Bytes 0-2 and 13 as read; every group but User Manager (byte 10) restored.
    QCOMPARE(save.bytes, QByteArray::fromHex("0100000101010101010100010133"));
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(page));
    // OK sends and goes back to the panel; Cancel only goes back.
    QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 2);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));
    m_container->onFunctionSelected(37);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QTest::mouseClick(page->toolButtonCancel, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 2);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));
}

// Every access is checked against the record's size: a wrong offset reads
// nothing and writes nothing.
void TestDevConfigFramework::recordFields()
{
    QByteArray record(12, '\x77');
    QVERIFY(RecordField::setInt32At(record, 4, -2));
    QCOMPARE(record.mid(4, 4), QByteArray::fromHex("feffffff"));
    QCOMPARE(RecordField::int32At(record, 4), -2);
    QVERIFY(RecordField::setTextAt(record, 0, 4, QByteArray("abcdef")));
    QCOMPARE(record.left(4), QByteArray("abc\0", 4));
    QCOMPARE(RecordField::textAt(record, 0, 4), QString("abc"));
    QVERIFY(RecordField::setTextAt(record.data(), int(record.size()), 0, 4, QString::fromUtf8("a\u00e9x")));
    QCOMPARE(record.left(4), QByteArray("a\xc3\xa9\0", 4)); // cut at a character, terminated
    const QByteArray before = record;
    QVERIFY(!RecordField::setInt32At(record, 9, 1));
    QVERIFY(!RecordField::setByteAt(record, 12, 1));
    QVERIFY(!RecordField::setByteAt(record, -1, 1));
    QVERIFY(!RecordField::setTextAt(record, 10, 4, QByteArray("x")));
    QCOMPARE(record, before);
    QCOMPARE(RecordField::int32At(record, 9), 0);
    QCOMPARE(RecordField::byteAt(record, 12), quint8(0));
    QCOMPARE(RecordField::textAt(record, 10, 4), QString());
    QVERIFY(RecordField::setFlagAt(record.data(), int(record.size()), 11, true));
    QCOMPARE(record.at(11), '\1');
    QVERIFY(RecordField::flagAt(record.data(), int(record.size()), 11));
}

// After a failed read only the way back and the controls a page keeps fixed
// stay as they were; the busy overlay follows the page, not the controls.
void TestDevConfigFramework::controlsEnabledLeavesTheWayBack()
{
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->functionPage(37));
    page->setControlsEnabled(false);
    QVERIFY(page->toolButtonCancel->isEnabled());
    QVERIFY(!page->toolButtonOK->isEnabled());
    QVERIFY(!page->checkBoxAllDefault->isEnabled());
    QVERIFY(page->overlay()->isEnabled());
    page->setControlsEnabled(true);
    QVERIFY(page->toolButtonOK->isEnabled());
    // A page keeps its own reply filter in the base: bound command, device and channel.
    bind(kRecorder, 1);
    QVERIFY(page->acceptsReply(40, kRecorder, 1));
    QVERIFY(!page->acceptsReply(40, kRecorder, 2));
    QVERIFY(!page->acceptsReply(40, kOtherRecorder, 1));
    QVERIFY(!page->acceptsReply(39, kRecorder, 1));
}

// One generic link per page and tab container, made by the container.
void TestDevConfigFramework::everyPageReturnsToThePanel()
{
    for (int id : m_container->functionIds()) {
        QWidget *page = m_container->functionPage(id);
        m_container->onFunctionSelected(id);
        QCOMPARE(m_container->currentPage(), page);
        QVERIFY(QMetaObject::invokeMethod(page, "returnToMainPanel"));
        QVERIFY2(m_container->currentPage() == m_container->panel(), qPrintable(page->objectName()));
    }
}

void TestDevConfigFramework::restoringTheWindowKeepsTheEdit_data()
{
    QTest::addColumn<int>("functionId");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("tab"); // the tab the operator is on; -1 for a page of its own
    QTest::newRow("serial port page") << 21 << -1 << -1;
    QTest::newRow("network container, mail tab") << 17 << -1 << 4;
    QTest::newRow("encode container") << 18 << 0 << 0;
    QTest::newRow("video detection container, first tab") << 23 << 0 << 0;
    QTest::newRow("video detection container, second tab") << 23 << 0 << 1;
    QTest::newRow("intelligent alarm container, second tab") << 29 << 0 << 1;
}

// Restoring a minimized window sends every visible child a show of the
// window system's own: the open page, its tab and the operator's edit stay,
// and nothing is read again.
void TestDevConfigFramework::restoringTheWindowKeepsTheEdit()
{
    QFETCH(int, functionId);
    QFETCH(int, channel);
    QFETCH(int, tab);
    ConfigPageHarness::Device everyTab;
    everyTab.id = kEveryTab;
    everyTab.abilities = ConfigPageHarness::kEveryTabAbilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, everyTab, channel));
    m_container->onFunctionSelected(functionId);
    QWidget *function = m_container->currentPage();
    QCOMPARE(function, m_container->functionPage(functionId));
    auto *tabs = tab < 0 ? nullptr : function->findChild<QTabWidget *>();
    if (tabs)
        tabs->setCurrentIndex(tab);
    auto *page = tabs ? qobject_cast<CConfigPageBase *>(tabs->currentWidget()) : qobject_cast<CConfigPageBase *>(function);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QComboBox *edited = firstChoice(page);
    QVERIFY(edited);
    edited->setCurrentIndex((edited->currentIndex() + 1) % edited->count());
    const QString typed = edited->currentText();
    m_transport.reads.clear();
    m_container->showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(m_container->isMinimized(), 30000);
    m_container->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(!m_container->isMinimized(), 30000);
    QVERIFY(page->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(m_container->currentPage(), function);
    if (tabs)
        QCOMPARE(tabs->currentIndex(), tab);
    QCOMPARE(edited->currentText(), typed);
    QVERIFY(page->isEnabled());
    QCOMPARE(m_transport.reads.size(), 0);
}

// The binding context points at the panel's ability block; a panel that is
// gone takes the pointer with it.
void TestDevConfigFramework::destroyedPanelLeavesNoAbilityBlock()
{
    auto *panel = new CDeviceConfigPanel(nullptr);
    QCOMPARE(g_configDeviceContext.abilities, panel->buffer());
    delete panel;
    QVERIFY(!g_configDeviceContext.abilities);
    QVERIFY(!hasAbility(0));
    g_configDeviceContext.abilities = m_container->panel()->buffer(); // the container's panel again
}

// A function whose page has no form is hidden, whatever the device offers:
// it would open a blank page with no way back.
void TestDevConfigFramework::functionsWithoutFormAreHidden()
{
    CDeviceConfigPanel *panel = m_container->panel();
    const QList<int> withForm{17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                              32, 33, 34, 36, 37, 38, 40, 41, 42, 43, 51, 52};
    const auto onlyWithForm = [&] {
        const QList<int> shown = shownFunctions(panel);
        return std::all_of(shown.begin(), shown.end(), [&](int id) { return withForm.contains(id); })
            && shown.contains(17) && shown.contains(21) && shown.contains(37);
    };
    m_transport.setRecord(kRecorder, -1, 0, abilities({2, 16, 17, 101, 145, 156, 174}));
    emit m_container->bindDeviceChannel(kRecorder, -1);
    settle();
    QVERIFY(onlyWithForm());
    m_transport.setRecord(kCamera, 0, 0, abilities({13, 16, 101, 156}));
    emit m_container->bindDeviceChannel(kCamera, 0);
    settle();
    QVERIFY(onlyWithForm());
    for (int id : m_container->functionIds())
        QCOMPARE(m_container->functionHasForm(id), withForm.contains(id));
}

QTEST_MAIN(TestDevConfigFramework)
#include "TestDevConfigFramework.moc"
