#include "CGlobalLogic.h"
#include "CLogInfoDevice.h"
#include "CLogInfoWidget.h"
#include "CLogStorage.h"
#include "CMainIni.h"
#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "QueuedSignalSpy.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {
// More than one page of 128 in any day.
const int kEntriesPerDay = 200;
} // namespace

// The log page against simulated devices through the real gateway and core
// library: a recorder whose log holds 200 entries a day and which has log
// storage switches, and a camera without them.
class TestLogInfoDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setOnlyForADeviceWithLogStorage();
    void searchPageExportAndClear();
    void logStorageWrittenAndReadBack();

private:
    int addDevice(const std::string &id, int type);
    void choose(const QString &name);
    QString firstRow() const;
    QByteArray storageRecord(int device);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,password=secret,log-per-day=" + std::to_string(kEntriesPerDay),
                         "id=cam,type=ipc,channels=1,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    CLogInfoWidget *m_logs = nullptr;
    CLogInfoDevice *m_page = nullptr;
    int m_dvr = 0;
    int m_cam = 0;
};

int TestLogInfoDevsim::addDevice(const std::string &id, int type)
{
    return m_gateway->addDevice(0, 0, QString::fromStdString(m_sim.device(id)->address()), m_sim.port(id), QString(),
                                QStringLiteral("admin"), QStringLiteral("secret"),
                                QString::fromStdString("Sim-" + id), DEVICE_VENDOR_MAKER, 4, type, 1);
}

void TestLogInfoDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    m_gateway = CGlobalLogic::Instance();
    QVERIFY(DeviceTest::loginAdmin());
    m_dvr = addDevice("dvr", DEVICE_KIND_DVR);
    m_cam = addDevice("cam", DEVICE_KIND_IPC);
    QVERIFY(m_dvr > 0 && m_cam > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo dvr, cam;
            return m_gateway->getDeviceInfo(m_dvr, &dvr) > 0 && dvr.LoginHandle > 0
                && m_gateway->getDeviceInfo(m_cam, &cam) > 0 && cam.LoginHandle > 0;
        },
        30000));
    m_logs = new CLogInfoWidget(nullptr);
    m_page = m_logs->devicePage();
    m_logs->resize(1280, 760);
    m_logs->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_logs));
    m_logs->tabWidget()->setCurrentIndex(1);
    QCOMPARE(m_page->deviceCombo()->count(), 2);
    QCOMPARE(m_page->deviceCombo()->itemText(0), QString("Sim-dvr"));
}

void TestLogInfoDevsim::cleanupTestCase()
{
    delete m_logs;
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestLogInfoDevsim::choose(const QString &name)
{
    QComboBox *combo = m_page->deviceCombo();
    combo->setCurrentIndex(combo->findText(name));
}

QString TestLogInfoDevsim::firstRow() const
{
    QStringList cells;
    for (int column = 0; column < m_page->model()->columnCount(); ++column)
        cells << m_page->model()->index(0, column).data().toString();
    return cells.join('|');
}

QByteArray TestLogInfoDevsim::storageRecord(int device)
{
    QByteArray record(CLogStorage::kRecordSize, '\0');
    if (m_gateway->getDeviceConfig_V2(device, -1, CLogStorage::kCommand, record.data(), int(record.size()), -1) <= 0)
        return QByteArray();
    return record;
}

void TestLogInfoDevsim::setOnlyForADeviceWithLogStorage()
{
    QueuedSignalSpy answers(m_gateway, &CGlobalLogic::deviceConfigUpdated);
    choose("Sim-cam");
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(answers.cbegin(), answers.cend(),
                    [&](const QList<QVariant> &a) { return a.at(0).toInt() == m_cam && a.at(2).toInt() == 0; }),
        30000);
    QCOMPARE(m_page->deviceId(), m_cam);
    QVERIFY(!m_page->setButton()->isVisible());
    choose("Sim-dvr");
    QTRY_VERIFY_WITH_TIMEOUT(m_page->setButton()->isVisible(), 30000);
    // The device stays chosen when the page refills its list.
    m_logs->tabWidget()->setCurrentIndex(0);
    m_logs->tabWidget()->setCurrentIndex(1);
    QCOMPARE(m_page->deviceCombo()->currentText(), QString("Sim-dvr"));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->setButton()->isVisible(), 30000);
}

// Yesterday's 200 entries: a full page with more to come, the rest, and back.
void TestLogInfoDevsim::searchPageExportAndClear()
{
    choose("Sim-dvr");
    const QDate yesterday = QDate::currentDate().addDays(-1);
    m_page->beginEdit()->setDateTime(QDateTime(yesterday, QTime(0, 0)));
    m_page->endEdit()->setDateTime(QDateTime(yesterday, QTime(23, 59, 59)));
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->nextButton()->isEnabled(), 30000);
    QCOMPARE(m_page->model()->rowCount(), 128);
    QVERIFY(!m_page->previousButton()->isEnabled());
    const QString first = firstRow();
    QVERIFY2(first.startsWith("1|" + yesterday.toString(Qt::ISODate) + " "), qPrintable(first));
    QCOMPARE(m_page->model()->index(127, 0).data().toString(), QString("128"));
    // The seeded kinds come out as the operator reads them.
    QStringList remarks;
    for (int row = 0; row < 18; ++row)
        remarks << m_page->model()->index(row, 4).data().toString();
    for (const char *remark : {"[Save Config]General", "[Event Start]Motion Detect1 Channel", "[Record]Timing Record",
                               "[NTP]Server Error", "[Time Changed]Check Time", "[Save Config]Camera Masking"})
        QVERIFY2(remarks.contains(remark), qPrintable(remarks.join(", ")));

    QTest::mouseClick(m_page->nextButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->previousButton()->isEnabled(), 30000);
    const int rest = m_page->model()->rowCount();
    QVERIFY2(rest > 0 && rest < 128, qPrintable(QString::number(rest)));
    QVERIFY(!m_page->nextButton()->isEnabled());
    QCOMPARE(m_page->model()->index(0, 0).data().toString(), QString("1"));

    QTest::mouseClick(m_page->previousButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->nextButton()->isEnabled(), 30000);
    QCOMPARE(m_page->model()->rowCount(), 128);
    QCOMPARE(firstRow(), first);
    QCOMPARE(KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), "CLogInfoDevice"), QString());
    QCOMPARE(KitTest::saveGalleryPicture(m_logs, KitTest::galleryFolder(), "CLogInfoWidget"), QString());

    QDir exports(CMainIni::getLogExportPath());
    for (const QString &file : exports.entryList(QDir::Files))
        exports.remove(file);
    QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Device log info export success"));
    const QStringList files = exports.entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(exports.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QCOMPARE(lines.size(), 128 + 2); // the empty line, then nothing after the last line end
    for (int i = 0; i < 128; ++i)
        QVERIFY2(lines.at(i).startsWith(QString("No:%1\t DevName:Sim-dvr\t Time:%2 ").arg(i + 1).arg(yesterday.toString(Qt::ISODate))),
                 qPrintable(lines.at(i)));
    QCOMPARE(lines.at(128), QString());

    QTest::mouseClick(m_page->clearButton(), Qt::LeftButton);
    QCOMPARE(m_page->model()->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Clear device log success"), 30000);
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("No logs"), 30000);
    QCOMPARE(m_page->model()->rowCount(), 0);
    QVERIFY(!m_page->nextButton()->isEnabled());
    QVERIFY(!m_page->previousButton()->isEnabled());
}

// "Set" reads the record, the dialog shows it, "Save" writes it, and the
// next "Set" shows what the device now holds.
void TestLogInfoDevsim::logStorageWrittenAndReadBack()
{
    choose("Sim-dvr");
    QTRY_VERIFY_WITH_TIMEOUT(m_page->setButton()->isVisible(), 30000);
    QCOMPARE(storageRecord(m_dvr), QByteArray("\x01\x00", 2));
    bool memory = false, flash = true, flashEnabled = false;
    DeviceTest::whenModal<CLogStorage>([&](CLogStorage *dialog) {
        memory = dialog->memoryBox()->isChecked();
        flash = dialog->flashBox()->isChecked();
        flashEnabled = dialog->flashBox()->isEnabled();
        QTest::mouseClick(dialog->flashBox(), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(m_page->setButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Save Success !"), 30000);
    QVERIFY(memory && flashEnabled && !flash);
    QCOMPARE(storageRecord(m_dvr), QByteArray("\x01\x01", 2));

    bool shownFlash = false;
    bool closed = false;
    DeviceTest::whenModal<CLogStorage>([&](CLogStorage *dialog) {
        shownFlash = dialog->flashBox()->isChecked();
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        closed = true;
    });
    QTest::mouseClick(m_page->setButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
    QVERIFY(shownFlash);
    QCOMPARE(storageRecord(m_dvr), QByteArray("\x01\x01", 2));
}

QTEST_MAIN(TestLogInfoDevsim)
#include "TestLogInfoDevsim.moc"
