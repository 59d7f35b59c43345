#include "CGlobalLogic.h"
#include "CLogInfoClient.h"
#include "CMainIni.h"
#include "CSqlLogManager.h"
#include "DeviceTestSupport.h"
#include "FileSizeLimit.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QProcess>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

namespace {

// The busy day: 300 PTZ records, then 3 logins, from 10:00:00 a second apart.
const QDate kBusyDay(2024, 3, 5);
const int kPtzRows = 300;
// The day of one record of each kind the page must name.
const QDate kMixedDay(2024, 3, 6);
// The day of the alarms the gateway stored.
const QDate kAlarmDay(2024, 3, 7);

QString runSqlite(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {database});
    process.waitForStarted();
    process.write(sql.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardError()).trimmed();
}

// One row of the log database: an operation (kind 0, with its text) or an
// alarm (kind 1, with its state).
QString logRow(int kind, const QDate &day, const QString &time, int device, int channel, int subType,
               const QString &info, int status)
{
    return QStringLiteral("insert into %1(time,DeviceID,ChannelID,LogType,SubLogType,Info,Status) "
                          "values('%2T%3',%4,%5,%6,%7,'%8',%9);\n")
        .arg(kind == 0 ? QStringLiteral("operateLogInfo") : QStringLiteral("alarmLogInfo"),
             day.toString(Qt::ISODate), time)
        .arg(device)
        .arg(channel)
        .arg(kind)
        .arg(subType)
        .arg(info)
        .arg(status);
}

QString row(const QDate &day, const QString &time, int device, int channel, int subType, const QString &info)
{
    return logRow(0, day, time, device, channel, subType, info, 0);
}

QString alarmRow(const QString &time, int device, int channel, int type, int status)
{
    return logRow(1, kAlarmDay, time, device, channel, type, QString(), status);
}

QStringList exportedFiles()
{
    return QDir(CMainIni::getLogExportPath()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

} // namespace

// The client log page over a log database filled by sqlite3, with the real
// gateway logged in as admin (the User Name column) and a device list that
// names one device and has lost another.
class TestLogInfoClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagingButtons_data();
    void pagingButtons();
    void reversedRangeIsRefused();
    void typeAndRemarkTexts_data();
    void typeAndRemarkTexts();
    void alarmLogRows_data();
    void alarmLogRows();
    void exportMatchesTheGoldenFile();
    void emptyTableExportsNothing();

private:
    void search(const QDate &day, int subType);

    TestAppDir m_appDir;
    CLogInfoClient *m_page = nullptr;
    int m_lobby = 0;
    int m_removed = 0;
};

void TestLogInfoClient::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    // Nothing listens on these addresses: the devices stay logged out.
    m_lobby = gateway->addDevice(0, 0, QStringLiteral("127.0.0.251"), 1, QString(), QStringLiteral("admin"),
                                 QString(), QStringLiteral("Lobby DVR"), DEVICE_VENDOR_MAKER, 4, DEVICE_KIND_DVR, 1);
    m_removed = gateway->addDevice(0, 0, QStringLiteral("127.0.0.252"), 1, QString(), QStringLiteral("admin"),
                                   QString(), QStringLiteral("Old NVR"), DEVICE_VENDOR_MAKER, 4, DEVICE_KIND_NVR, 1);
    QVERIFY(m_lobby > 0 && m_removed > 0);
    QVERIFY(gateway->removeDevice(m_removed) >= 0);

    QString sql = QStringLiteral("begin;\n");
    for (int i = 0; i < kPtzRows + 3; ++i)
        sql += row(kBusyDay, QTime(10, 0).addSecs(i).toString(QStringLiteral("hh:mm:ss")), m_lobby, 0,
                   i < kPtzRows ? OPERATE_LOG_PTZ_CONTROL : OPERATE_LOG_LOGIN, QStringLiteral("Up"));
    sql += row(kMixedDay, "08:00:00", -1, -1, OPERATE_LOG_LOGIN, "");
    sql += row(kMixedDay, "08:01:00", m_lobby, 0, OPERATE_LOG_START_PREVIEW, "Stream Type:Main Stream");
    sql += row(kMixedDay, "08:02:00", m_lobby, 1, OPERATE_LOG_START_PREVIEW, "Stream Type:Sub Stream");
    sql += row(kMixedDay, "08:03:00", m_lobby, 2, OPERATE_LOG_START_PLAYBACK, "Device Playback");
    sql += row(kMixedDay, "08:04:00", -1, -1, OPERATE_LOG_SAVE_VIEW, "Subway");
    sql += row(kMixedDay, "08:05:00", m_removed, 3, OPERATE_LOG_PTZ_CONTROL, "Zoom In");
    sql += row(kMixedDay, "08:06:00", -1, -1, OPERATE_LOG_DEVICE_ADDRESS_CHANGED, "");
    sql += row(kMixedDay, "08:07:00", -1, -1, OPERATE_LOG_CALL_TOUR, "");
    sql += alarmRow("09:00:00", m_lobby, 0, ALARM_TYPE_VIDEO_LOSS, 0);
    sql += alarmRow("09:01:00", m_lobby, 1, ALARM_TYPE_EXTERNAL, 1);
    sql += alarmRow("09:02:00", m_lobby, 1, ALARM_TYPE_EXTERNAL, 0);
    sql += alarmRow("09:03:00", m_lobby, -1, ALARM_TYPE_DISK_FULL, 0);
    sql += alarmRow("09:04:00", m_lobby, 2, ALARM_TYPE_CAMERA_MASKING, 1);
    sql += QStringLiteral("commit;\n");
    QCOMPARE(runSqlite(CSqlLogManager::databasePath(), sql), QString());

    m_page = new CLogInfoClient;
    m_page->resize(1200, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestLogInfoClient::cleanupTestCase()
{
    delete m_page;
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestLogInfoClient::search(const QDate &day, int subType)
{
    m_page->beginEdit()->setDateTime(QDateTime(day, QTime(0, 0)));
    m_page->endEdit()->setDateTime(QDateTime(day, QTime(23, 59, 59)));
    m_page->subTypeCombo()->setCurrentIndex(m_page->subTypeCombo()->findData(subType));
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
}

// The paging buttons follow the page index and the count the database
// reports (129: more rows follow).
void TestLogInfoClient::pagingButtons_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("nextClicks");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("firstNumberAndTime");
    QTest::newRow("first page, more follow") << int(OPERATE_LOG_PTZ_CONTROL) << 0 << 128 << false << true << ""
                                             << "1 2024-03-05 10:00:00";
    QTest::newRow("middle page") << int(OPERATE_LOG_PTZ_CONTROL) << 1 << 128 << true << true << ""
                                 << "1 2024-03-05 10:02:08";
    QTest::newRow("last page") << int(OPERATE_LOG_PTZ_CONTROL) << 2 << kPtzRows - 256 << true << false << ""
                               << "1 2024-03-05 10:04:16";
    QTest::newRow("one short page") << int(OPERATE_LOG_LOGIN) << 0 << 3 << false << false << ""
                                    << "1 2024-03-05 10:05:00";
    QTest::newRow("nothing found") << int(OPERATE_LOG_LOGOUT) << 0 << 0 << false << false << "No logs" << "";
}

void TestLogInfoClient::pagingButtons()
{
    QFETCH(int, subType);
    QFETCH(int, nextClicks);
    QFETCH(int, rows);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(QString, toast);
    QFETCH(QString, firstNumberAndTime);
    search(kBusyDay, subType);
    for (int i = 0; i < nextClicks; ++i)
        QTest::mouseClick(m_page->nextButton(), Qt::LeftButton);
    QStandardItemModel *model = m_page->model();
    QCOMPARE(model->rowCount(), rows);
    QCOMPARE(m_page->previousButton()->isEnabled(), previous);
    QCOMPARE(m_page->nextButton()->isEnabled(), next);
    QCOMPARE(DeviceTest::toast(), toast);
    if (rows > 0) {
        QCOMPARE(model->index(0, 0).data().toString() + " " + model->index(0, 1).data().toString(),
                 firstNumberAndTime);
        QCOMPARE(model->index(rows - 1, 0).data().toString(), QString::number(rows));
    }
    // The paging buttons show their whole texts on the skin.
    for (QToolButton *button : {m_page->previousButton(), m_page->nextButton()})
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
}

void TestLogInfoClient::reversedRangeIsRefused()
{
    search(kBusyDay, OPERATE_LOG_LOGIN);
    QCOMPARE(m_page->model()->rowCount(), 3);
    const QDateTime moment(kBusyDay, QTime(12, 0));
    m_page->beginEdit()->setDateTime(moment);
    m_page->endEdit()->setDateTime(moment);
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Begin time more than end time"));
    QCOMPARE(m_page->model()->rowCount(), 3);
    m_page->beginEdit()->setDateTime(moment.addSecs(60));
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
    QCOMPARE(m_page->model()->rowCount(), 3);
}

void TestLogInfoClient::typeAndRemarkTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");   // User Name to Remark
    QTest::newRow("login: no device, no channel") << 0 << QStringList{"admin", "Login", "", "", ""};
    QTest::newRow("main stream") << 1 << QStringList{"admin", "Start Preview", "Lobby DVR", "1", "Stream Type:Main Stream"};
    QTest::newRow("sub stream") << 2 << QStringList{"admin", "Start Preview", "Lobby DVR", "2", "Stream Type:Sub Stream"};
    QTest::newRow("device playback") << 3 << QStringList{"admin", "Start Playback", "Lobby DVR", "3", "Device Playback"};
    QTest::newRow("a view named Subway") << 4 << QStringList{"admin", "Save View", "", "", "Subway"};
    QTest::newRow("removed device") << 5 << QStringList{"admin", "PTZ Control", "Device Not Exist", "4", "Zoom In"};
    QTest::newRow("kind without a text") << 6 << QStringList{"admin", "", "", "", ""};
    QTest::newRow("tour") << 7 << QStringList{"admin", "Call Tour", "", "", ""};
}

void TestLogInfoClient::typeAndRemarkTexts()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    search(kMixedDay, 0);
    QCOMPARE(m_page->model()->rowCount(), 8);
    QStringList shown;
    for (int column = 2; column < 7; ++column)
        shown << m_page->model()->index(row, column).data().toString();
    QCOMPARE(shown, cells);
}

void TestLogInfoClient::alarmLogRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows"); // Type, Device, Channel, Remark
    QTest::newRow("all alarms") << "All"
                                << QStringList{"Video Loss|Lobby DVR|1|Start", "External|Lobby DVR|2|Start",
                                               "External|Lobby DVR|2|Stop", "Disk Full|Lobby DVR||Start",
                                               "Camera Masking|Lobby DVR|3|Stop"};
    QTest::newRow("alarm inputs") << "External"
                                  << QStringList{"External|Lobby DVR|2|Start", "External|Lobby DVR|2|Stop"};
    QTest::newRow("camera masking") << "Camera Masking" << QStringList{"Camera Masking|Lobby DVR|3|Stop"};
}

// The alarms stored in logs.db, read through the Alarm Log type: each kind
// can be chosen, and a start reads as the device reports it.
void TestLogInfoClient::alarmLogRows()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    m_page->typeCombo()->setCurrentIndex(m_page->typeCombo()->findText(QStringLiteral("Alarm Log")));
    m_page->subTypeCombo()->setCurrentIndex(m_page->subTypeCombo()->findText(kind));
    QCOMPARE(m_page->subTypeCombo()->currentText(), kind);
    m_page->beginEdit()->setDateTime(QDateTime(kAlarmDay, QTime(0, 0)));
    m_page->endEdit()->setDateTime(QDateTime(kAlarmDay, QTime(23, 59, 59)));
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
    QStringList shown;
    for (int row = 0; row < m_page->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column : {3, 4, 5, 6})
            cells << m_page->model()->index(row, column).data().toString();
        shown << cells.join('|');
    }
    QCOMPARE(shown, rows);
    if (kind == QLatin1String("All"))
        QCOMPARE(KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), "CLogInfoClient_alarms"), QString());
    m_page->typeCombo()->setCurrentIndex(0);
}

void TestLogInfoClient::exportMatchesTheGoldenFile()
{
    for (const QString &file : exportedFiles())
        QFile::remove(QDir(CMainIni::getLogExportPath()).filePath(file));
    search(kMixedDay, 0);
    QCOMPARE(KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), "CLogInfoClient"), QString());
    QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Client log info export success"));
    const QStringList files = exportedFiles();
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression("^Client Log\\(Operation\\)-\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.txt$")
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    QFile exported(QDir(CMainIni::getLogExportPath()).filePath(files.first()));
    QFile golden(KitTest::sourceDir() + "/tests/gui/logs/golden/client_log_export.txt");
    QVERIFY(exported.open(QIODevice::ReadOnly) && golden.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), golden.readAll());

    // A full disk: the failure is reported and no cut-off file stays.
    QVERIFY(exported.remove());
    {
        FileSizeLimit fullDisk(64);
        QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    }
    QCOMPARE(DeviceTest::toast(), QString("Can not creat DeviceLog.txt!"));
    QVERIFY(exportedFiles().isEmpty());
}

void TestLogInfoClient::emptyTableExportsNothing()
{
    for (const QString &file : exportedFiles())
        QFile::remove(QDir(CMainIni::getLogExportPath()).filePath(file));
    search(kBusyDay, OPERATE_LOG_LOGOUT);
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("No logs"));
    QVERIFY(exportedFiles().isEmpty());
}

QTEST_MAIN(TestLogInfoClient)
#include "TestLogInfoClient.moc"
