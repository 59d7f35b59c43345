#include "AppPaths.h"
#include "CAddGroupDlg.h"
#include "CChoiceGroupdlg.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CShowDimenCode.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>
#include <vector>

namespace {

QStringList groupNames()
{
    std::vector<Tavrin_DeviceGroupInfo> groups(128);
    int count = 128;
    CGlobalLogic::Instance()->getGroupList(groups.data(), &count);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromLocal8Bit(groups[size_t(i)].Name);
    return names;
}

} // namespace

// Group dialogs and the QR dialog over the real gateway and core library.
class TestDeviceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupNameRefusals_data();
    void groupNameRefusals();
    void saveAndContinueKeepsTheDialogOpen();
    void addRefusedByTheStoreSaysWhy();
    void choiceReportsTheChosenGroup();
    void qrCodeDecodesToTheCloudSerial_data();
    void qrCodeDecodesToTheCloudSerial();

private:
    TestAppDir m_appDir;
};

void TestDeviceDialogs::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    QVERIFY(CGlobalLogic::Instance()->addGroup(QStringLiteral("Lobby")) > 0);
}

void TestDeviceDialogs::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestDeviceDialogs::groupNameRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("added");
    const QString limit = QStringLiteral("Group name Maximum character limit is 64");
    QTest::newRow("empty") << "" << "Input group name!" << false;
    QTest::newRow("63 bytes") << QString(63, 'g') << "Added Success!" << true;
    QTest::newRow("64 bytes") << QString(64, 'h') << limit << false;
    QTest::newRow("21 three-byte characters") << QString(21, QChar(0x4e2d)) << "Added Success!" << true;
    QTest::newRow("22 three-byte characters") << QString(22, QChar(0x6587)) << limit << false;
    QTest::newRow("apostrophe") << "Bob's" << "Group name can't contains American single quotes!" << false;
    QTest::newRow("double quote") << "The \"yard\"" << "Added Success!" << true;
    QTest::newRow("duplicate") << "Lobby" << "Group name exist!" << false;
    QTest::newRow("other case") << "LOBBY" << "Added Success!" << true;
    QTest::newRow("trailing blank") << "Lobby " << "Added Success!" << true;
}

void TestDeviceDialogs::groupNameRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, toast);
    QFETCH(bool, added);
    FancyMessageBox::Instance()->setText(QString());
    CAddGroupDlg dialog;
    dialog.show();
    dialog.nameEdit()->setText(name);
    dialog.onSave();
    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(groupNames().contains(name), added || toast == "Group name exist!");
    // Refused names keep the dialog open with the text; a checked Save closes it.
    const bool checked = CAddGroupDlg::checkName(name).isEmpty();
    QCOMPARE(dialog.isVisible(), !checked);
}

void TestDeviceDialogs::saveAndContinueKeepsTheDialogOpen()
{
    CAddGroupDlg dialog;
    dialog.show();
    dialog.nameEdit()->setText(QStringLiteral("Garage"));
    dialog.onSaveAndContinue();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Added Success!"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.nameEdit()->text(), QString());
    dialog.nameEdit()->setText(QStringLiteral("Garage"));
    dialog.onSaveAndContinue();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Group name exist!"));
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Garage"));
    QCOMPARE(groupNames().count(QStringLiteral("Garage")), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, KitTest::galleryFolder(), QStringLiteral("add_group_dialog")), QString());
}

// Another program has taken the name in the store since the list was read:
// the store refuses, and the operator reads why with the name kept.
void TestDeviceDialogs::addRefusedByTheStoreSaysWhy()
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 20000"),
                                              AppPaths::usersDir() + QStringLiteral("/admin/devices.db"),
                                              QStringLiteral("INSERT INTO Groups(Name) VALUES('Annex');")});
    QVERIFY(sqlite.waitForFinished(30000) && sqlite.exitCode() == 0);
    QVERIFY(!groupNames().contains(QStringLiteral("Annex")));
    FancyMessageBox::Instance()->setText(QString());
    CAddGroupDlg dialog;
    dialog.show();
    dialog.nameEdit()->setText(QStringLiteral("Annex"));
    dialog.onSaveAndContinue();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Add group failed!,Group name exist!"));
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Annex"));
    QVERIFY(dialog.isVisible());
}

void TestDeviceDialogs::choiceReportsTheChosenGroup()
{
    CChoiceGroupdlg dialog;
    dialog.initGroups();
    QComboBox *box = dialog.groupBox();
    QCOMPARE(box->itemText(0), QStringLiteral("Default Group"));
    QCOMPARE(box->itemData(0).toInt(), 0);
    const int lobby = box->findText(QStringLiteral("Lobby"));
    QVERIFY(lobby > 0);
    QSignalSpy chosen(&dialog, &CChoiceGroupdlg::choiceGroupInfo);
    box->setCurrentIndex(lobby);
    dialog.onSave();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toLongLong(), box->itemData(lobby).toLongLong());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, KitTest::galleryFolder(), QStringLiteral("choice_group_dialog")), QString());
}

void TestDeviceDialogs::qrCodeDecodesToTheCloudSerial_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<int>("side");
    QTest::newRow("version 1") << QByteArray("a1b2c3d4e5f6") << 5 * 21 + 11;
    QTest::newRow("16 bytes") << QByteArray("0123456789abcdef") << -1;
    QTest::newRow("63 bytes") << QByteArray(63, 'z') << -1;
}

void TestDeviceDialogs::qrCodeDecodesToTheCloudSerial()
{
    QFETCH(QByteArray, serial);
    QFETCH(int, side);
    const int device = CGlobalLogic::Instance()->addDevice(
        0, DEVICE_LOGIN_BY_ADDRESS, QStringLiteral("127.0.1.%1").arg(serial.size()), 34567, QString::fromLatin1(serial), QStringLiteral("admin"),
        QString(), QStringLiteral("Gate %1").arg(serial.size()), 0, 1, DEVICE_KIND_IPC, 1);
    QVERIFY(device > 0);
    Tavrin_DeviceInfo record;
    QVERIFY(CGlobalLogic::Instance()->getDeviceInfo(device, &record) > 0);
    qstrncpy(record.CloudID, serial.constData(), sizeof record.CloudID);
    QVERIFY(CGlobalLogic::Instance()->editDevice(device, &record) > 0);
    CShowDimenCode dialog;
    dialog.setDeviceId(device);
    dialog.show();
    const QImage picture = dialog.codePicture();
    QVERIFY(!picture.isNull());
    if (side > 0)
        QCOMPARE(picture.width(), side);
    QCOMPARE(picture.pixelColor(4, 4), QColor(Qt::white));
    QCOMPARE(DeviceTest::decodeQr(picture, CShowDimenCode::kModulePixels), QString::fromLatin1(serial));
    QCOMPARE(dialog.findChild<QLineEdit *>("labelSnQRCodeText")->text(), QString::fromLatin1(serial));
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEditDeviceName")->text(), QStringLiteral("Gate %1").arg(serial.size()));
    if (serial.size() == 16)
        QCOMPARE(KitTest::saveGalleryPicture(&dialog, KitTest::galleryFolder(), QStringLiteral("qr_code_dialog")), QString());
    CGlobalLogic::Instance()->removeDevice(device);
}

QTEST_MAIN(TestDeviceDialogs)
#include "TestDeviceDialogs.moc"
