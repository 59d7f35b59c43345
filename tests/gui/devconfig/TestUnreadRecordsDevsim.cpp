#include "CConfigPageBase.h"
#include "CDeviceConfigPanel.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigPageHarness.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"
#include "network/CNetworkConfig.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

namespace {

constexpr int kWait = 30000;

enum ReadEnd { Pending, Failed, Short };

// The page whose record the function's read brings: the page itself, or the
// current tab of a tab container.
CConfigPageBase *recordPage(QWidget *function)
{
    if (auto *page = qobject_cast<CConfigPageBase *>(function))
        return page;
    auto *tabs = function->findChild<QTabWidget *>();
    return tabs ? qobject_cast<CConfigPageBase *>(tabs->currentWidget()) : nullptr;
}

// What the form shows, control by control, as the operator reads it; the
// page's dialogs (windows of their own) and the texts inside spin boxes and
// combos (shown as theirs) left out.
QStringList formOf(QWidget *page)
{
    QStringList shown;
    for (QWidget *control : page->findChildren<QWidget *>()) {
        if (control->window() != page->window())
            continue;
        const QString name = control->objectName() + QLatin1Char('=');
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            QWidget *up = edit->parentWidget();
            if (!qobject_cast<QAbstractSpinBox *>(up) && !qobject_cast<QComboBox *>(up))
                shown << name + edit->text();
        } else if (auto *list = qobject_cast<QComboBox *>(control)) {
            shown << name + list->currentText();
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control)) {
            shown << name + spin->text();
        } else if (auto *box = qobject_cast<QAbstractButton *>(control); box && box->isCheckable()) {
            shown << name + (box->isChecked() ? "on" : "off");
        }
    }
    return shown;
}

// The text edits the operator sees on the form, with their texts.
QMap<QLineEdit *, QString> shownEdits(QWidget *page)
{
    QMap<QLineEdit *, QString> shown;
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        QWidget *up = edit->parentWidget();
        if (edit->window() == page->window() && edit->isVisibleTo(page) && !qobject_cast<QAbstractSpinBox *>(up)
            && !qobject_cast<QComboBox *>(up))
            shown.insert(edit, edit->text());
    }
    return shown;
}

// The edits that still show what they showed for the other device, where
// that was more than an empty record shows (blank, zeros).
QStringList leftOver(const QMap<QLineEdit *, QString> &before, const QMap<QLineEdit *, QString> &now)
{
    static const QRegularExpression blank(QStringLiteral("^[0.:\\- ]*$"));
    QStringList found;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (before.value(it.key()) == it.value() && !blank.match(it.value()).hasMatch())
            found << it.key()->objectName() + QLatin1Char('=') + it.value();
    return found;
}

using ConfigPageHarness::rowButton;

// OK's slot: the tab containers' onOk, the pages' onOK.
bool pressOk(QWidget *function)
{
    const char *slot = function->metaObject()->indexOfSlot("onOk()") >= 0 ? "onOk" : "onOK";
    return QMetaObject::invokeMethod(function, slot);
}

} // namespace

// A page writes only what it read from the device it is bound to: with its
// read pending, failed or cut short, Apply and OK send nothing, and the form
// shows nothing of the device read before.
class TestUnreadRecordsDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unreadRecordsAreNeverWritten_data();
    void unreadRecordsAreNeverWritten();

private:
    CConfigPageBase *openFunction(int functionId);
    bool armRead(ReadEnd end, const CConfigPageBase *page);
    int saves(const std::string &device);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=first,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.67",
                         "id=second,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.68"}};
    CDeviceConfigWidget *m_container = nullptr;
    int m_first = 0;
    int m_second = 0;
};

void TestUnreadRecordsDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    m_first = DevsimConfigSession::addDevice(m_sim, "first", 4, DEVICE_KIND_DVR);
    m_second = DevsimConfigSession::addDevice(m_sim, "second", 4, DEVICE_KIND_DVR);
    QVERIFY(DevsimConfigSession::waitForLogin(m_first) && DevsimConfigSession::waitForLogin(m_second));
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
}

void TestUnreadRecordsDevsim::cleanupTestCase()
{
    m_sim.control("release", "second");
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

CConfigPageBase *TestUnreadRecordsDevsim::openFunction(int functionId)
{
    m_container->onFunctionSelected(functionId);
    QWidget *function = m_container->currentPage();
    return function == m_container->functionPage(functionId) ? recordPage(function) : nullptr;
}

// The second device's next read of the page's record stays unanswered,
// fails, or comes four bytes short.
bool TestUnreadRecordsDevsim::armRead(ReadEnd end, const CConfigPageBase *page)
{
    Json::Value arguments;
    arguments["command"] = page->command();
    const char *op = "hold-next";
    if (end == Pending) {
        arguments["call"] = "config-get";
    } else if (end == Failed) {
        op = "fail-next";
        arguments = Json::Value();
        arguments["call"] = "config-get";
    } else {
        op = "answer-length";
        arguments["bytes"] = page->length() - 4;
    }
    return m_sim.control(op, "second", arguments)["status"].asInt() == 0;
}

int TestUnreadRecordsDevsim::saves(const std::string &device)
{
    return m_sim.control("counters", device)["configSaves"].asInt();
}

void TestUnreadRecordsDevsim::unreadRecordsAreNeverWritten_data()
{
    QTest::addColumn<int>("functionId");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("end");
    const struct
    {
        const char *name;
        int functionId;
        int channel;
    } kinds[] = {
        {"network container (TCP/IP)", 17, -1}, {"encode container", 18, 0},
        {"video detection container", 23, 0},  {"intelligent alarm container", 29, 0},
        {"serial port page", 21, -1},          {"system page", 33, -1},
        {"alarm input page", 27, 0},           {"exception page", 22, -1},
        {"record plan page", 31, 0},
    };
    const QList<QPair<int, const char *>> ends{{Pending, "pending"}, {Failed, "failed"}, {Short, "short"}};
    for (const auto &kind : kinds)
        for (const auto &[end, endName] : ends)
            QTest::newRow(qPrintable(QStringLiteral("%1, read %2").arg(kind.name, endName)))
                << kind.functionId << kind.channel << end;
}

// The first device's record is read and shown; then the second device is
// bound and its read does not bring the record. What the operator sees and
// what either device receives when Apply and OK are pressed.
void TestUnreadRecordsDevsim::unreadRecordsAreNeverWritten()
{
    QFETCH(int, functionId);
    QFETCH(int, channel);
    QFETCH(int, end);
    m_container->onReturnMainPanel();
    QVERIFY(DevsimConfigSession::openDevice(m_container, m_first, channel));
    QVERIFY(m_container->panel()->isFunctionShown(functionId));
    CConfigPageBase *page = openFunction(functionId);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled() && page->holdsRead(), kWait);
    const QStringList firstForm = formOf(page);
    const QMap<QLineEdit *, QString> firstEdits = shownEdits(page);

    m_container->onReturnMainPanel();
    QVERIFY(DevsimConfigSession::openDevice(m_container, m_second, channel));
    const QByteArray secondRecord = DevsimConfigSession::readRecord(m_second, channel, page->command(), page->length());
    QCOMPARE(secondRecord.size(), page->length());
    const int firstSaves = saves("first");
    const int secondSaves = saves("second");
    QVERIFY(armRead(ReadEnd(end), page));
    FancyMessageBox::Instance()->setText(QString());
    QCOMPARE(openFunction(functionId), page);
    QWidget *function = m_container->currentPage();
    if (end == Pending) {
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "second")["heldCalls"].asInt(), 1, kWait);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), kWait);
        // The failure names its page.
        QVERIFY2(DeviceTest::toast().contains(" Get Config ") && !DeviceTest::toast().startsWith(' '),
                 qPrintable(DeviceTest::toast()));
        QVERIFY(rowButton(function, "Cancel")->isEnabled());
    }

    // Nothing of the first device on the form, and nothing to send.
    QCOMPARE(QByteArray(page->buffer(), page->length()), QByteArray(page->length(), '\0'));
    const QStringList kept = leftOver(firstEdits, shownEdits(page));
    QVERIFY2(kept.isEmpty(), qPrintable(kept.join(", ")));
    QVERIFY(formOf(page) != firstForm);
    QVERIFY(!page->holdsRead());
    QVERIFY(!rowButton(function, "Apply")->isEnabled());
    QVERIFY(!rowButton(function, "OK")->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(function, "onApply"));
    QVERIFY(pressOk(function));
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));

    if (end == Pending) {
        QCOMPARE(m_sim.control("release", "second")["status"].asInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), kWait);
    }
    // Read after whatever the page may have sent on the same connection.
    QCOMPARE(DevsimConfigSession::readRecord(m_second, channel, page->command(), page->length()), secondRecord);
    QCOMPARE(saves("second"), secondSaves);
    QCOMPARE(saves("first"), firstSaves);
}

QTEST_MAIN(TestUnreadRecordsDevsim)
#include "TestUnreadRecordsDevsim.moc"
