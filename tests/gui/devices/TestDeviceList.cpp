#include "AppPaths.h"
#include "CDeviceEditDlg.h"
#include "CDeviceManagerWidget.h"
#include "CChoiceGroupdlg.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DevicePageStart.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "PasswordCipher.h"
#include "TestAppDir.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

namespace {

struct Device
{
    QString group;
    QString name;
    QString address;
    int port;
    QString user;
    QString password;
    int vendor;
    int loginType;
    int channels;
    int deviceType;

    bool operator==(const Device &) const = default;
};

QString describe(const Device &d)
{
    return QStringLiteral("%1|%2|%3:%4|%5|%6|v%7|l%8|c%9|t%10")
        .arg(d.group, d.name, d.address)
        .arg(d.port)
        .arg(d.user, d.password)
        .arg(d.vendor)
        .arg(d.loginType)
        .arg(d.channels)
        .arg(d.deviceType);
}

// Every device of the logged-in user, with its group by name, sorted by name.
QStringList deviceList()
{
    QStringList list;
    for (const Tavrin_DeviceGroupInfo &group : CGlobalLogic::allGroups()) {
        for (const Tavrin_DeviceInfo &r : CGlobalLogic::devicesOfGroup(group.ID)) {
            list << describe({QString::fromUtf8(group.Name), QString::fromUtf8(r.Name), QString::fromUtf8(r.Address),
                              r.Port, QString::fromUtf8(r.UserName), QString::fromUtf8(r.Password), r.Vendor,
                              r.LoginType, r.AnalogChannels, r.DeviceType});
        }
    }
    list.sort();
    return list;
}

QStringList groupNames()
{
    QStringList names;
    for (const Tavrin_DeviceGroupInfo &group : CGlobalLogic::allGroups())
        names << QString::fromUtf8(group.Name);
    return names;
}

int runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (output)
        *output = process.readAllStandardOutput() + process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString hexPassword(const QByteArray &clear)
{
    char hex[kPasswordBufferSize] = {};
    encryptPassword(clear.constData(), hex);
    return QString::fromLatin1(hex);
}

} // namespace

// Export and import of the device list through the page, over the real
// gateway and core library; the file is judged by xmllint and the cipher.
class TestDeviceList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void backupNameCarriesTheTime();
    void exportIsValidXmlWithDecipherablePasswords();
    void reimportIntoAnEmptyUserGivesTheSameList();
    void importCountsAddedAndSkipped_data();
    void importCountsAddedAndSkipped();
    void cloudSerialDeviceGetsItsKey();
    void foreignFileChangesNothing();
    void deviceLimitIsNamed();

private:
    bool loginAs(const QString &user, const QString &password, const std::function<bool()> &loaded);
    QString writeFile(const QString &name, const QByteArray &content);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=lan,type=ipc,channels=1,password=secret,address=127.0.0.121"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceManagerWidget *m_page = nullptr;
    QStringList m_exported;
    QString m_exportPath;
};

void TestDeviceList::initTestCase()
{
    const QString failure = DeviceTest::startWithShippedSkin(m_sim, m_appDir);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(DeviceTest::loginAdmin());
    m_gateway = CGlobalLogic::Instance();
    const int lobby = m_gateway->addGroup(QStringLiteral("Lobby"));
    const int upstairs = m_gateway->addGroup(QString::fromUtf8("Étage 2"));
    QVERIFY(lobby > 0 && upstairs > 0);
    const QList<QPair<int, Device>> devices = {
        {lobby, {"", "Gate", "127.0.5.1", 34567, "admin", QString::fromUtf8("p@ss wörd"), 0, 0, 0, 2}},
        {0, {"", "Yard", "127.0.5.2", 34567, "guest", "", 0, 0, 0, 2}},
        {upstairs, {"", QString::fromUtf8("Hall 大厅"), "127.0.5.3", 80, "admin", "onvif!", 1, 0, 4, 0}},
    };
    for (const auto &[group, d] : devices)
        QVERIFY(m_gateway->addDevice(group, d.loginType, d.address, d.port, QString(), d.user, d.password, d.name,
                                     d.vendor, d.channels, d.deviceType, 1) > 0);
    m_exported = deviceList();
    QCOMPARE(m_exported.size(), 3);
    m_page = new CDeviceManagerWidget(nullptr);
}

void TestDeviceList::cleanupTestCase()
{
    delete m_page;
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

bool TestDeviceList::loginAs(const QString &user, const QString &password, const std::function<bool()> &loaded)
{
    if (m_gateway->userLogin(user, password, 0, QString()) != 1)
        return false;
    return QTest::qWaitFor(
        [&] {
            Tavrin_UserInfo logged;
            return m_gateway->getLoginedUser(&logged) > 0 && QString::fromUtf8(logged.Name) == user && loaded();
        },
        30000);
}

QString TestDeviceList::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_appDir.file(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

void TestDeviceList::backupNameCarriesTheTime()
{
    QCOMPARE(CDeviceManagerWidget::backupFileName(QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7))),
             QStringLiteral("20240203_090507_Device.xml"));
}

void TestDeviceList::exportIsValidXmlWithDecipherablePasswords()
{
    m_exportPath = m_appDir.file(CDeviceManagerWidget::backupFileName(QDateTime::currentDateTime()));
    QVERIFY(m_page->backupDeviceList(m_exportPath));
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Successfully exported device congfig file!"));
    QByteArray lint;
    QCOMPARE(runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), m_exportPath}, &lint), 0);
    QByteArray passwords;
    QCOMPARE(runTool(QStringLiteral("xmllint"),
                     {QStringLiteral("--xpath"), QStringLiteral("//Device/@Password"), m_exportPath}, &passwords),
             0);
    QStringList clear;
    for (const QByteArray &attribute : passwords.split(' ')) {
        const QByteArray hex = QString::fromLatin1(attribute.trimmed()).section(QLatin1Char('"'), 1, 1).toLatin1();
        if (hex.isEmpty())
            continue;
        char text[kPasswordBufferSize] = {};
        QVERIFY(decryptPassword(hex.constData(), text));
        clear << QString::fromUtf8(text);
    }
    clear.sort();
    QCOMPARE(clear, QStringList({"", "onvif!", QString::fromUtf8("p@ss wörd")}));
    // A folder that does not exist: the failure is said, not a success.
    QVERIFY(!m_page->backupDeviceList(m_appDir.file(QStringLiteral("missing/list.xml"))));
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Failure exported device congfig file!"));
}

void TestDeviceList::reimportIntoAnEmptyUserGivesTheSameList()
{
    QVERIFY(!m_exportPath.isEmpty());
    QVERIFY(m_gateway->addUser(QStringLiteral("second"), QStringLiteral("Second#1"), 0xffff) > 0);
    QVERIFY(loginAs(QStringLiteral("second"), QStringLiteral("Second#1"), [] { return groupNames() == QStringList{"Default Group"}; }));
    QVERIFY(deviceList().isEmpty());
    // A group of the same name exists here under another ID: the device joins it.
    QVERIFY(m_gateway->addGroup(QStringLiteral("Spare")) > 0);
    QVERIFY(m_gateway->addGroup(QString::fromUtf8("Étage 2")) > 0);
    const CDeviceManagerWidget::ImportResult result = m_page->importDeviceList(m_exportPath);
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Successfully imported device config file!"));
    QCOMPARE(result.added, 3);
    QCOMPARE(result.skipped, 0);
    QCOMPARE(deviceList(), m_exported);
    QCOMPARE(groupNames().count(QString::fromUtf8("Étage 2")), 1);
    QVERIFY(groupNames().contains(QStringLiteral("Lobby")));
}

void TestDeviceList::importCountsAddedAndSkipped_data()
{
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("toast");
    const QByteArray good = "<Device GroupID=\"0\" GroupName=\"\" IP=\"127.0.6.%1\" Name=\"Good %1\" Port=\"34567\" "
                            "SN=\"\" UserName=\"admin\" Password=\"" + hexPassword("fine").toLatin1()
                            + "\" LoginType=\"0\" Vendor=\"0\" ChanNum=\"1\" DevcType=\"2\"/>";
    const auto device = [&](int n, const QByteArray &password) {
        QByteArray d = QString::fromLatin1(good).arg(n).toLatin1();
        return d.replace(hexPassword("fine").toLatin1(), password);
    };
    QTest::newRow("all new") << device(1, hexPassword("fine").toLatin1()) << 1
                             << "Successfully imported device config file!";
    QTest::newRow("password not hex") << device(2, hexPassword("fine").toLatin1()) + device(3, "XYZ") << 1
                                      << "Imported device config file: 1 added, 1 skipped.";
    QTest::newRow("password too long") << device(4, QByteArray(600, 'A')) + device(5, hexPassword(QByteArray(70, 'p')).toLatin1())
                                       << 0 << "Import failed! 0 added, 2 skipped.";
    QTest::newRow("already there") << device(1, hexPassword("fine").toLatin1()) << 0
                                   << "Import failed! 0 added, 1 skipped.";
    QTest::newRow("no devices") << QByteArray() << 0 << "Successfully imported device config file!";
}

void TestDeviceList::importCountsAddedAndSkipped()
{
    QFETCH(QByteArray, devices);
    QFETCH(int, added);
    QFETCH(QString, toast);
    const QString path = writeFile(QStringLiteral("import.xml"),
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceManager>" + devices + "</DeviceManager>\n");
    const int before = deviceList().size();
    FancyMessageBox::Instance()->setText(QString());
    const CDeviceManagerWidget::ImportResult result = m_page->importDeviceList(path);
    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(result.added, added);
    QCOMPARE(deviceList().size(), before + added);
}

// A device logged in by cloud serial is added with the serial and twelve zeros as its key.
void TestDeviceList::cloudSerialDeviceGetsItsKey()
{
    const QString path = writeFile(
        QStringLiteral("cloud.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceManager><Device GroupID=\"0\" GroupName=\"\" IP=\"\" "
        "Name=\"Cloud cam\" Port=\"34567\" SN=\"abcdef0123\" UserName=\"admin\" Password=\"" + hexPassword("x").toLatin1()
            + "\" LoginType=\"2\" Vendor=\"0\" ChanNum=\"1\" DevcType=\"2\"/></DeviceManager>\n");
    QCOMPARE(m_page->importDeviceList(path).added, 1);
    for (const Tavrin_DeviceInfo &record : CGlobalLogic::devicesOfGroup(0)) {
        if (QString::fromUtf8(record.Name) != QLatin1String("Cloud cam"))
            continue;
        QCOMPARE(record.LoginType, int(DEVICE_LOGIN_BY_CLOUD_SERIAL));
        QCOMPARE(QString::fromLatin1(record.CloudID), QStringLiteral("abcdef0123"));
        QCOMPARE(QString::fromLatin1(record.MAC), QStringLiteral("000000000000"));
        return;
    }
    QFAIL("the imported device is not there");
}

void TestDeviceList::foreignFileChangesNothing()
{
    const QStringList before = deviceList();
    FancyMessageBox::Instance()->setText(QString());
    for (const QByteArray &content : {QByteArray("<Other><Device IP=\"127.0.7.1\" Name=\"x\"/></Other>"),
                                      QByteArray("not xml at all")}) {
        const CDeviceManagerWidget::ImportResult result = m_page->importDeviceList(writeFile("foreign.xml", content));
        QVERIFY(!result.read);
    }
    QCOMPARE(DeviceTest::toast(), QString());
    QCOMPARE(deviceList(), before);
}

// With 1000 devices stored, each way of adding names the limit, never the
// library's own text for the code ("Success,...").
void TestDeviceList::deviceLimitIsNamed()
{
    const QString db = AppPaths::usersDir() + QStringLiteral("/second/devices.db");
    QByteArray output;
    const QString fill = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000 - (SELECT COUNT(*) FROM Devices)) "
        "INSERT INTO Devices(GroupID, Name, Address, Port, UserName, Password, MAC, CloudID, AnalogChannels, "
        "DigitalChannels, AlarmIn, AlarmOut, LoginType, DeviceType, Vendor) "
        "SELECT 0, 'fill' || i, '127.8.' || (i / 250) || '.' || (i % 250 + 1), 34567, 'admin', "
        "(SELECT Password FROM Devices LIMIT 1), '', '', 1, 0, 0, 0, 0, 2, 7 FROM n;");
    // Filled while another user is logged in, as a long-used installation would be.
    QVERIFY(loginAs(QStringLiteral("admin"), QString(""), [] { return groupNames().contains(QStringLiteral("Lobby")); }));
    QCOMPARE(runTool(QStringLiteral("sqlite3"), {db, fill}, &output), 0);
    QVERIFY(loginAs(QStringLiteral("second"), QStringLiteral("Second#1"), [] {
        int total = 0;
        for (const Tavrin_DeviceGroupInfo &group : CGlobalLogic::allGroups())
            total += CGlobalLogic::devicesOfGroup(group.ID).size();
        return total == 1000;
    }));
    const QString limit = CDeviceEditDlg::deviceLimitText();

    // The add dialog stays open and says why.
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceId(-1);
    dialog.show();
    dialog.findChild<QLineEdit *>("DeviceName")->setText(QStringLiteral("One more"));
    dialog.findChild<QLineEdit *>("IPorDomain")->setText(QStringLiteral("127.0.9.1"));
    FancyMessageBox::Instance()->setText(QString());
    dialog.onAccept();
    QCOMPARE(DeviceTest::toast(), limit);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // An import ends at the limit.
    const CDeviceManagerWidget::ImportResult result = m_page->importDeviceList(m_exportPath);
    QVERIFY(result.limitReached);
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Import failed! %1 0 added, 3 skipped.").arg(limit));

    // A found device's row stays, with the limit named.
    CModelManager::Instance()->onStartSearchDevice();
    m_gateway->searchDevice(1500, false, 0);
    QCoreApplication::processEvents();
    QStandardItemModel *lan = CModelManager::Instance()->getModel(Model_LanDevices);
    QVERIFY(lan->rowCount() > 0);
    lan->item(0)->setCheckState(Qt::Checked);
    DeviceTest::whenModal<CChoiceGroupdlg>([](CChoiceGroupdlg *choice) { choice->onSave(); });
    m_page->onAddSearchedDevice();
    QCOMPARE(DeviceTest::toast(), limit);
    QCOMPARE(lan->item(0)->checkState(), Qt::Checked);
}

QTEST_MAIN(TestDeviceList)
#include "TestDeviceList.moc"
