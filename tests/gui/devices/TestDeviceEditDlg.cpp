#include "CDeviceEditDlg.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItem>
#include <QToolButton>
#include <QtTest>

namespace {

// Python's ipaddress reading of a text: "ok" or "bad".
QString pythonAddressVerdict(const QString &kind, const QString &text)
{
    const QString script = QStringLiteral(
        "import ipaddress,sys\n"
        "k,t=sys.argv[1:3]\n"
        "try:\n"
        "    (ipaddress.IPv4Address if k=='ipv4' else ipaddress.IPv6Address)(t);print('ok')\n"
        "except ValueError:\n"
        "    print('bad')\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, kind, text});
    python.waitForFinished(30000);
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

bool acceptable(const QString &pattern, QString text)
{
    QRegularExpressionValidator validator{QRegularExpression(pattern)};
    int position = 0;
    return validator.validate(text, position) == QValidator::Acceptable;
}

template <typename T>
T *field(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT(widget);
    return widget;
}

} // namespace

// The add and edit dialog over the real gateway and core library, adding
// devices that devsim simulates on loopback.
class TestDeviceEditDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void addressValidators_data();
    void addressValidators();
    void vendorListAndDefaultPorts();
    void nameFollowsAddressUntilTyped();
    void saveRefusals_data();
    void saveRefusals();
    void enterSavesAndEscapeStays();
    void addedDeviceComesOnlineInTheTree();
    void editChangesTheStoredDevice();
    void editOfARemovedDeviceIsNotSaved();
    void libraryRefusalsNameTheirCause_data();
    void libraryRefusalsNameTheirCause();

private:
    void fillAddForm(CDeviceEditDlg &dialog, const QString &name, const QString &address, int port,
                     const QString &password);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=door,type=ipc,channels=1,password=secret,address=127.0.0.71"}};
    int m_door = 0;
};

void TestDeviceEditDlg::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    QVERIFY(CGlobalLogic::Instance()->addGroup(QStringLiteral("Lobby")) > 0);
}

void TestDeviceEditDlg::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestDeviceEditDlg::addressValidators_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("pythonAgrees");
    QTest::newRow("ipv4") << "ipv4" << "10.1.2.3" << true << true;
    QTest::newRow("ipv4 255") << "ipv4" << "255.255.255.255" << true << true;
    QTest::newRow("ipv4 300") << "ipv4" << "300.1.1.1" << false << true;
    QTest::newRow("ipv4 three parts") << "ipv4" << "10.1.2" << false << true;
    // The field takes leading zeros that Python refuses.
    QTest::newRow("ipv4 leading zero") << "ipv4" << "010.1.1.1" << true << false;
    QTest::newRow("ipv6 loopback") << "ipv6" << "::1" << true << true;
    QTest::newRow("ipv6 full") << "ipv6" << "2001:DB8:0:0:8:800:200C:417A" << true << true;
    QTest::newRow("ipv6 unspecified") << "ipv6" << "::" << true << true;
    QTest::newRow("ipv6 compressed middle") << "ipv6" << "fe80::a:b" << true << true;
    QTest::newRow("ipv6 dotted tail") << "ipv6" << "::ffff:192.0.2.128" << true << true;
    QTest::newRow("ipv6 six groups dotted") << "ipv6" << "1:2:3:4:5:6:1.2.3.4" << true << true;
    QTest::newRow("ipv6 zone") << "ipv6" << "fe80::1%eth0" << true << true;
    QTest::newRow("ipv6 two gaps") << "ipv6" << "1::2::3" << false << true;
    QTest::newRow("ipv6 nine groups") << "ipv6" << "1:2:3:4:5:6:7:8:9" << false << true;
    QTest::newRow("ipv6 five digits") << "ipv6" << "12345::1" << false << true;
    QTest::newRow("ipv6 dotted leading zero") << "ipv6" << "::ffff:01.2.3.4" << false << true;
    // Blanks around the address are the field's own allowance; Python refuses them.
    QTest::newRow("ipv6 blanks") << "ipv6" << " ::1 " << true << false;
    QTest::newRow("ipv6 empty zone") << "ipv6" << "fe80::1%" << false << true;
    QTest::newRow("domain") << "domain" << "cam.example" << true << true;
    QTest::newRow("domain final dot") << "domain" << "cam.example." << true << true;
    QTest::newRow("domain one label") << "domain" << "camera" << false << true;
    QTest::newRow("domain leading hyphen") << "domain" << "-cam.example" << false << true;
    QTest::newRow("domain 64-character label") << "domain" << QString(64, 'a') + ".example" << false << true;
}

void TestDeviceEditDlg::addressValidators()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(bool, pythonAgrees);
    const QString pattern = kind == "ipv4"   ? CDeviceEditDlg::ipv4Pattern()
                            : kind == "ipv6" ? CDeviceEditDlg::ipv6Pattern()
                                             : CDeviceEditDlg::domainPattern();
    QCOMPARE(acceptable(pattern, text), accepted);
    if (kind == "domain")
        return;
    const QString python = pythonAddressVerdict(kind, text);
    QCOMPARE(python == "ok", pythonAgrees ? accepted : !accepted);
}

void TestDeviceEditDlg::vendorListAndDefaultPorts()
{
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(-1);
    dialog.show();
    auto *vendor = field<QComboBox>(&dialog, "comboBoxVendor");
    auto *port = field<QLineEdit>(&dialog, "Port");
    QStringList texts;
    for (int i = 0; i < vendor->count(); ++i)
        texts << vendor->itemText(i) + "=" + vendor->itemData(i).toString();
    QCOMPARE(texts.join(' '), QStringLiteral("Orvanta=0 HK=2 DH=3 Onvif=1"));
    const QList<QPair<int, QString>> ports = {{1, "8000"}, {2, "37777"}, {3, "80"}, {0, "34567"}};
    for (const auto &[index, expected] : ports) {
        vendor->setCurrentIndex(index);
        QCOMPARE(port->text(), expected);
        QCOMPARE(field<QComboBox>(&dialog, "comboBoxDeviceType")->isVisible(), index == 3);
    }
}

void TestDeviceEditDlg::nameFollowsAddressUntilTyped()
{
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(-1);
    dialog.show();
    auto *name = field<QLineEdit>(&dialog, "DeviceName");
    auto *address = field<QLineEdit>(&dialog, "IPorDomain");
    QTest::keyClicks(address, "10.1.2.3");
    QCOMPARE(name->text(), QStringLiteral("10.1.2.3"));
    name->setText(QStringLiteral("Gate"));
    QTest::keyClicks(address, "0");
    QCOMPARE(name->text(), QStringLiteral("Gate"));
    QTest::keyClicks(name, "/");
    QCOMPARE(name->text(), QStringLiteral("Gate"));
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Device name can't contains ?\\/*\"<>|'"));
    // Under the IP entry the third digit of 300 does not get in.
    address->clear();
    QTest::keyClicks(address, "300");
    QCOMPARE(address->text(), QStringLiteral("30"));
}

void TestDeviceEditDlg::saveRefusals_data()
{
    QTest::addColumn<QString>("loginType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("toast");
    const QString limit = QStringLiteral("Device name Maximum character limit is 64");
    QTest::newRow("empty name") << "IP" << "" << "10.9.0.1" << "admin" << "Device name is Empty!";
    QTest::newRow("64 bytes") << "IP" << QString(21, QChar(0x4e2d)) + "x" << "10.9.0.1" << "admin" << limit;
    QTest::newRow("empty address") << "IP" << "cam" << "" << "admin" << "Input IP!";
    QTest::newRow("incomplete address") << "IP" << "cam" << "10.9.0" << "admin" << "IP format is incorrect !";
    QTest::newRow("short domain") << "Domain" << "cam" << "ab" << "admin"
                                  << "The length of the domain name can not be less than 3!";
    QTest::newRow("serial of 11") << "CloudID" << "cam" << "0123456789a" << "admin" << "Wrong serial format!";
    QTest::newRow("empty ipv6") << "IPV6" << "cam" << "" << "admin" << "Input ipv6 address!";
    QTest::newRow("empty user") << "IP" << "cam" << "10.9.0.1" << "" << "User name is Empty!";
}

void TestDeviceEditDlg::saveRefusals()
{
    QFETCH(QString, loginType);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, toast);
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(-1);
    dialog.show();
    auto *type = field<QComboBox>(&dialog, "LoginType");
    type->setCurrentIndex(type->findText(loginType));
    field<QLineEdit>(&dialog, "DeviceName")->setText(name);
    const char *addressField = loginType == "CloudID" ? "CloudID" : loginType == "IPV6" ? "lineEditIPV6Address"
                                                                                         : "IPorDomain";
    field<QLineEdit>(&dialog, addressField)->setText(address);
    field<QLineEdit>(&dialog, "UserName")->setText(user);
    const int before = CModelManager::addedDeviceCount();
    FancyMessageBox::Instance()->setText(QString());
    QVERIFY(!dialog.onSaveDeviceInfo());
    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(CModelManager::addedDeviceCount(), before);
    QCOMPARE(field<QLineEdit>(&dialog, "DeviceName")->text(), name);
}

void TestDeviceEditDlg::enterSavesAndEscapeStays()
{
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(-1);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Enter in a field runs OK: here it is refused for the empty name and the dialog stays.
    FancyMessageBox::Instance()->setText(QString());
    QTest::keyClick(field<QLineEdit>(&dialog, "IPorDomain"), Qt::Key_Return);
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Device name is Empty!"));
    QVERIFY(dialog.isVisible());
}

void TestDeviceEditDlg::fillAddForm(CDeviceEditDlg &dialog, const QString &name, const QString &address, int port,
                                    const QString &password)
{
    field<QLineEdit>(&dialog, "IPorDomain")->setText(address);
    field<QLineEdit>(&dialog, "DeviceName")->setText(name);
    field<QLineEdit>(&dialog, "Port")->setText(QString::number(port));
    field<QLineEdit>(&dialog, "Password")->setText(password);
    auto *group = field<QComboBox>(&dialog, "Group");
    group->setCurrentIndex(group->findText(QStringLiteral("Lobby")));
}

void TestDeviceEditDlg::addedDeviceComesOnlineInTheTree()
{
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(-1);
    DeviceTest::whenModal<CDeviceEditDlg>([&](CDeviceEditDlg *shown) {
        fillAddForm(*shown, QStringLiteral("Front door"), QStringLiteral("127.0.0.71"), m_sim.port("door"),
                    QStringLiteral("secret"));
        QCOMPARE(KitTest::saveGalleryPicture(shown, KitTest::galleryFolder(), QStringLiteral("CDeviceEditDlg")), QString());
        for (QToolButton *button : shown->findChildren<QToolButton *>(QStringLiteral("CommonToolButton")))
            if (button->text() == QLatin1String("OK"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    Tavrin_DeviceInfo record;
    CModelManager *models = CModelManager::Instance();
    QStandardItem *item = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (int id = 1; id < 100 && !item; ++id) {
                if (CGlobalLogic::Instance()->getDeviceInfo(id, &record) > 0 &&
                    QString::fromUtf8(record.Name) == QLatin1String("Front door")) {
                    m_door = id;
                    item = models->findDeviceItem(Model_DeviceTree, id);
                }
            }
            return item && item->data(Role_Connected).toInt() > 0;
        },
        30000));
    QCOMPARE(item->text(), QStringLiteral("Front door"));
    QCOMPARE(item->parent()->text(), QStringLiteral("Lobby"));
    QCOMPARE(QString::fromLatin1(record.Address), QStringLiteral("127.0.0.71"));
}

void TestDeviceEditDlg::editChangesTheStoredDevice()
{
    QVERIFY(m_door > 0);
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(m_door);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Device"));
    QCOMPARE(field<QLineEdit>(&dialog, "DeviceName")->text(), QStringLiteral("Front door"));
    QCOMPARE(field<QLineEdit>(&dialog, "IPorDomain")->text(), QStringLiteral("127.0.0.71"));
    QCOMPARE(field<QComboBox>(&dialog, "Group")->currentText(), QStringLiteral("Lobby"));
    QVERIFY(!field<QComboBox>(&dialog, "comboBoxVendor")->isEnabled());
    QVERIFY(!field<QPushButton>(&dialog, "CommonToolButton")->isVisible());
    field<QLineEdit>(&dialog, "DeviceName")->setText(QStringLiteral("Back door"));
    auto *group = field<QComboBox>(&dialog, "Group");
    group->setCurrentIndex(group->findData(0));
    QVERIFY(dialog.onSaveDeviceInfo());
    Tavrin_DeviceInfo record;
    QVERIFY(CGlobalLogic::Instance()->getDeviceInfo(m_door, &record) > 0);
    QCOMPARE(QString::fromUtf8(record.Name), QStringLiteral("Back door"));
    QCOMPARE(record.GroupID, 0);
    QCOMPARE(QString::fromLatin1(record.Password), QStringLiteral("secret"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            QStandardItem *item = CModelManager::Instance()->findDeviceItem(Model_DeviceTree, m_door);
            return item && item->text() == QLatin1String("Back door") && item->parent()
                && item->parent()->data(Role_Id).toInt() == 0;
        },
        30000));
}

// The core library answers 0 for a device that no longer exists: nothing was saved.
void TestDeviceEditDlg::editOfARemovedDeviceIsNotSaved()
{
    QVERIFY(m_door > 0);
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(m_door);
    dialog.show();
    QVERIFY(CGlobalLogic::Instance()->removeDevice(m_door) >= 0);
    field<QLineEdit>(&dialog, "DeviceName")->setText(QStringLiteral("Ghost"));
    FancyMessageBox::Instance()->setText(QString());
    QVERIFY(!dialog.onSaveDeviceInfo());
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Device Not Exist"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(field<QLineEdit>(&dialog, "DeviceName")->text(), QStringLiteral("Ghost"));
}

void TestDeviceEditDlg::libraryRefusalsNameTheirCause_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("toast");
    QTest::newRow("add into a group removed meanwhile") << false << "group" << "Group Not Exist";
    QTest::newRow("add at a taken address") << false << "address" << "Device is exist!";
    QTest::newRow("edit into a group removed meanwhile") << true << "group" << "Group Not Exist";
    QTest::newRow("edit to a taken name") << true << "name" << "Device is exist!";
}

// What the core library refuses after the dialog's own checks passed: the
// toast names the library's reason; only a taken name or address is "exists".
void TestDeviceEditDlg::libraryRefusalsNameTheirCause()
{
    QFETCH(bool, edit);
    QFETCH(QString, cause);
    QFETCH(QString, toast);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    // Nothing listens at these loopback ports: the devices stay offline.
    const int port = 19;
    static int taken = 0;
    static int edited = 0;
    if (taken == 0) {
        taken = gateway->addDevice(0, 0, QStringLiteral("127.0.0.81"), port, QString(), QStringLiteral("admin"),
                                   QString(), QStringLiteral("Taken"), DEVICE_VENDOR_MAKER, 1, DEVICE_KIND_IPC, 1);
        edited = gateway->addDevice(0, 0, QStringLiteral("127.0.0.82"), port, QString(), QStringLiteral("admin"),
                                    QString(), QStringLiteral("Edited"), DEVICE_VENDOR_MAKER, 1, DEVICE_KIND_IPC, 1);
    }
    QVERIFY(taken > 0 && edited > 0);
    const int annex = gateway->addGroup(QStringLiteral("Annex"));
    QVERIFY(annex > 0);

    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(edit ? edited : -1);
    dialog.show();
    if (!edit) {
        field<QLineEdit>(&dialog, "DeviceName")->setText(QStringLiteral("Newcomer"));
        field<QLineEdit>(&dialog, "IPorDomain")->setText(cause == "address" ? "127.0.0.81" : "127.0.0.83");
        field<QLineEdit>(&dialog, "Port")->setText(QString::number(port));
    }
    if (cause == "name")
        field<QLineEdit>(&dialog, "DeviceName")->setText(QStringLiteral("Taken"));
    auto *group = field<QComboBox>(&dialog, "Group");
    group->setCurrentIndex(group->findText(QStringLiteral("Annex")));
    QVERIFY(group->currentIndex() >= 0);
    if (cause == "group")
        QVERIFY(gateway->removeGroup(annex) > 0);
    const QString typedName = field<QLineEdit>(&dialog, "DeviceName")->text();
    const int before = CModelManager::addedDeviceCount();
    FancyMessageBox::Instance()->setText(QString());
    QVERIFY(!dialog.onSaveDeviceInfo());
    QCOMPARE(DeviceTest::toast(), toast);
    QVERIFY(dialog.isVisible());
    QCOMPARE(field<QLineEdit>(&dialog, "DeviceName")->text(), typedName);
    QCOMPARE(CModelManager::addedDeviceCount(), before);
    Tavrin_DeviceInfo record;
    QVERIFY(gateway->getDeviceInfo(edited, &record) > 0);
    QCOMPARE(QString::fromUtf8(record.Name), QStringLiteral("Edited"));
    if (cause != "group")
        QVERIFY(gateway->removeGroup(annex) > 0);
}

QTEST_MAIN(TestDeviceEditDlg)
#include "TestDeviceEditDlg.moc"
