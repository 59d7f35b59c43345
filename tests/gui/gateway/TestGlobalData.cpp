#include "CGlobalLogic.h"
#include "CGlobalData.h"
#include "FileMode.h"
#include "PasswordCipher.h"
#include "TestAppDir.h"

#include <QProcess>
#include <QtTest>
#include <cstring>
#include <tinyxml2.h>

namespace {
// xmllint's verdict and its canonical print of the file.
bool xmllint(const QString &path, QString *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    process.waitForFinished(30000);
    if (output) {
        QProcess print;
        print.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), *output, path});
        print.waitForFinished(30000);
        *output = QString::fromUtf8(print.readAllStandardOutput()).trimmed();
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString xpath(const QString &path, const QString &expression)
{
    QString text = expression;
    xmllint(path, &text);
    return text;
}

Tavrin_DeviceInfo device(int id, int group, const char *name, const char *password)
{
    Tavrin_DeviceInfo info;
    info.ID = id;
    info.GroupID = group;
    std::strcpy(info.Name, name);
    std::strcpy(info.Address, "127.0.0.5");
    std::strcpy(info.CloudID, "SN0001");
    std::strcpy(info.Password, password);
    info.Port = 34568;
    info.AnalogChannels = 8;
    info.DigitalChannels = 4;
    return info;
}
} // namespace

class TestGlobalData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void previewRoundTrip();
    void previewMissingStream();
    void previewWindowCountOutsideALayout_data();
    void previewWindowCountOutsideALayout();
    void deviceListExport();
    void deviceListExportFailureReported();
    void deviceListExportIsOwnerOnly();
    void bindingsAndRegistry();

private:
    TestAppDir m_appDir;
};

void TestGlobalData::initTestCase()
{
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty());
}

void TestGlobalData::previewRoundTrip()
{
    CGlobalData *data = CGlobalData::Instance();
    data->setPreviewPageOpen(0, true);
    data->setPreviewPageWndCount(0, 4);
    data->setPreviewPageOpen(2, true);
    data->setPreviewPageWndCount(2, 9);
    data->addWindowBinding(7, 0, 0, 0, true, true);
    data->addWindowBinding(-1, 3, 63, 1, false, false);
    data->addWindowBinding(8, 1, 64, 0, false, false);     // page 1 is not open
    data->addWindowBinding(9, 2, 130, 1, false, false);
    QVERIFY(data->savePreview(m_appDir.path()));

    const QString file = m_appDir.file(QStringLiteral("preview.xml"));
    QVERIFY(xmllint(file));
    QCOMPARE(xpath(file, "count(/preview/page)"), QStringLiteral("2"));
    QCOMPARE(xpath(file, "string(/preview/page[1]/@PageNo)"), QStringLiteral("0"));
    QCOMPARE(xpath(file, "count(/preview/page[1]/Monitor)"), QStringLiteral("2"));
    QCOMPARE(xpath(file, "string(/preview/page[1]/Monitor[2]/@DeviceID)"), QStringLiteral("4294967295"));
    QCOMPARE(xpath(file, "string(/preview/page[1]/Monitor[1]/@Record)"), QStringLiteral("0"));
    QCOMPARE(xpath(file, "string(/preview/page[2]/@PageNo)"), QStringLiteral("2"));
    QCOMPARE(xpath(file, "string(/preview/page[2]/@WndCount)"), QStringLiteral("9"));
    QCOMPARE(xpath(file, "string(/preview/page[2]/Monitor/@WndNo)"), QStringLiteral("130"));
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(text.contains("<page PageNo=\"0\" WndCount=\"4\" Detach=\"0\" Actived=\"0\">"));
    QVERIFY(text.contains("<Monitor WndNo=\"63\" DeviceID=\"4294967295\" Channel=\"3\" Stream=\"1\" Record=\"0\" Audio=\"0\"/>"));

    const QList<PreviewPage> pages = data->loadPreview(m_appDir.path());
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(1).pageNo, 2);
    QCOMPARE(pages.at(1).windowCount, 9);
    int window = 0;
    int stream = 0;
    QCOMPARE(data->takeResumeWindow(-1, 3, window, stream), 1);
    QCOMPARE(window, 63);
    QCOMPARE(stream, 1);
    QCOMPARE(data->takeResumeWindow(9, 2, window, stream), 1);
    QCOMPARE(window, 130);
    QCOMPARE(data->takeResumeWindow(8, 1, window, stream), 0);
    QCOMPARE(data->takeResumeWindow(7, 0, window, stream), 1);
    QCOMPARE(data->takeResumeWindow(7, 0, window, stream), 0);
}

void TestGlobalData::previewMissingStream()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("preview.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><preview><page PageNo=\"1\"><Monitor WndNo=\"70\" DeviceID=\"5\" "
               "Channel=\"2\"/></page><page PageNo=\"9\" WndCount=\"4\"><Monitor WndNo=\"1\" DeviceID=\"6\" "
               "Channel=\"0\"/></page></preview>");
    file.close();
    const QList<PreviewPage> pages = CGlobalData::Instance()->loadPreview(folder.path());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).windowCount, 0);
    int window = 0;
    int stream = -1;
    QCOMPARE(CGlobalData::Instance()->takeResumeWindow(5, 2, window, stream), 1);
    QCOMPARE(window, 70);
    QCOMPARE(stream, 0);
    QCOMPARE(CGlobalData::Instance()->takeResumeWindow(6, 0, window, stream), 0);   // page 9 does not exist

    // A damaged file restores nothing.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<preview><page PageNo=\"1\"><Monitor WndNo=");
    file.close();
    QVERIFY(CGlobalData::Instance()->loadPreview(folder.path()).isEmpty());
}

void TestGlobalData::previewWindowCountOutsideALayout_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("read");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("sixty-four") << "64" << 64;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-4" << 0;
    QTest::newRow("sixty-five") << "65" << 0;
    QTest::newRow("huge") << "2147483647" << 0;
}

// A count no layout has reads as none saved: the page keeps its own layout
// instead of binding another page's windows.
void TestGlobalData::previewWindowCountOutsideALayout()
{
    QFETCH(QString, saved);
    QFETCH(int, read);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("preview.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?><preview><page PageNo=\"1\" WndCount=\"%1\"/></preview>")
                   .arg(saved)
                   .toUtf8());
    file.close();
    const QList<PreviewPage> pages = CGlobalData::Instance()->loadPreview(folder.path());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).windowCount, read);
}

void TestGlobalData::deviceListExport()
{
    const QString path = m_appDir.file(QStringLiteral("admin_Device.xml"));
    QList<DeviceListEntry> devices;
    devices.append({device(3, 0, "Gate <1> & \"yard\"", "s3cret!"), QStringLiteral("Default Group")});
    devices.append({device(5, 2, "Lobby", ""), QStringLiteral("Floor 2")});
    QCOMPARE(CGlobalData::writeDeviceList(path, devices), 1);
    QVERIFY(xmllint(path));
    QCOMPARE(xpath(path, "count(/DeviceManager/Device)"), QStringLiteral("2"));
    QCOMPARE(xpath(path, "string(/DeviceManager/Device[1]/@Name)"), QStringLiteral("Gate <1> & \"yard\""));
    QCOMPARE(xpath(path, "string(/DeviceManager/Device[1]/@GroupName)"), QStringLiteral("Default Group"));
    QCOMPARE(xpath(path, "string(/DeviceManager/Device[2]/@GroupID)"), QStringLiteral("2"));
    QCOMPARE(xpath(path, "string(/DeviceManager/Device[1]/@Port)"), QStringLiteral("34568"));
    QCOMPARE(xpath(path, "string(/DeviceManager/Device[1]/@ChanNum)"), QStringLiteral("8"));
    QCOMPARE(xpath(path, "string(/DeviceManager/Device[1]/@SN)"), QStringLiteral("SN0001"));

    // The password is stored enciphered and deciphers to the device's.
    const QString hex = xpath(path, "string(/DeviceManager/Device[1]/@Password)");
    QVERIFY(!hex.contains(QStringLiteral("s3cret")));
    char clear[kPasswordBufferSize] = {};
    QVERIFY(decryptPassword(hex.toLatin1().constData(), clear));
    QCOMPARE(QByteArray(clear), QByteArray("s3cret!"));

    // Attribute order as the device manager reads it back.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    const QList<QByteArray> order = {"GroupID=", "GroupName=", "Name=", "IP=", "SN=", "Port=", "UserName=",
                                     "Password=", "LoginType=", "Vendor=", "DevcType=", "ChanNum="};
    qsizetype at = text.indexOf("<Device ");
    for (const QByteArray &name : order) {
        const qsizetype next = text.indexOf(" " + name, at);
        QVERIFY2(next > at, name.constData());
        at = next;
    }

    QVERIFY(CGlobalData::writeDeviceList(m_appDir.file(QStringLiteral("empty_Device.xml")), {}) == 1);
    QCOMPARE(xpath(m_appDir.file(QStringLiteral("empty_Device.xml")), "count(/DeviceManager)"), QStringLiteral("1"));
}

void TestGlobalData::deviceListExportFailureReported()
{
    const QString path = m_appDir.file(QStringLiteral("no/such/folder/admin_Device.xml"));
    QCOMPARE(CGlobalData::writeDeviceList(path, {{device(3, 0, "Gate", "x"), QString()}}), 0);
    QVERIFY(!QFile::exists(path));
}

// The export holds the devices' passwords, enciphered with a key every copy
// of the program carries: other local users must not read it, also when an
// export replaces a file that everyone could read.
void TestGlobalData::deviceListExportIsOwnerOnly()
{
    const FileMode::SharedUmask umask;
    const QString path = m_appDir.file(QStringLiteral("shared_Device.xml"));
    const QList<DeviceListEntry> devices = {{device(3, 0, "Gate", "s3cret!"), QStringLiteral("Default Group")}};
    QCOMPARE(CGlobalData::writeDeviceList(path, devices), 1);
    QCOMPARE(FileMode::of(path), QStringLiteral("600"));

    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(FileMode::of(path), QStringLiteral("644"));
    QCOMPARE(CGlobalData::writeDeviceList(path, devices), 1);
    QCOMPARE(FileMode::of(path), QStringLiteral("600"));
    QVERIFY(xmllint(path));
    QCOMPARE(xpath(path, "string(/DeviceManager/Device[1]/@Name)"), QStringLiteral("Gate"));
}

void TestGlobalData::bindingsAndRegistry()
{
    CGlobalData *data = CGlobalData::Instance();
    while (data->getWindowBindingCount() > 0)
        data->removeWindowBinding(data->getWindowBindings().first());
    data->addWindowBinding(1, 0, 5, 0, false, false);
    data->addWindowBinding(1, 0, 6, 1, false, false);
    WindowBinding found;
    QCOMPARE(data->findWindowBinding(1, 0, found), 1);
    QCOMPARE(found.window, 5);
    QCOMPARE(data->removeWindowBindingByChannel(1, 0), 1);
    QCOMPARE(data->findWindowBinding(1, 0, found), 1);
    QCOMPARE(found.window, 6);
    QCOMPARE(data->removeWindowBindingByWnd(99), 0);

    auto first = std::make_unique<DeviceItemInfo>();
    first->deviceId = 4;
    DeviceItemInfo *kept = first.get();
    QVERIFY(data->addDeviceItem(std::move(first)));
    auto second = std::make_unique<DeviceItemInfo>();
    second->deviceId = 4;
    QVERIFY(!data->addDeviceItem(std::move(second)));
    QCOMPARE(data->getDeviceItem(4), kept);
    data->removeDeviceItem(4);
    QVERIFY(!data->getDeviceItem(4));
    QCOMPARE(data->getCurrentTalkDevice(), -1);
}

QTEST_MAIN(TestGlobalData)
#include "TestGlobalData.moc"
