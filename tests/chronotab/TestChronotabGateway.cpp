// The notification mapping of Chronotab's gateway: which signal a class and
// subtype of the library's notifications gives, with which values, and that
// what a pointer carried is copied before the callback returns.
#include "CAlarmRecord.h"
#include "CAlarmRecordHandle.h"
#include "CGlobalLogic.h"
#include "FancyMessageBox.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QTest>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

namespace {

struct Notice {
    int msgClass, subtype, value1, value2, value3;
    intptr_t value4, value5, value6;
};

const char kFile[] = "rec-0001.h264";
const char kFolder[] = "/data/rec";
const char kPicture[] = "JPEG";
const char kPlate[] = "AB123";

intptr_t text(const char *value) { return reinterpret_cast<intptr_t>(value); }

QString argumentsText(const QList<QVariant> &arguments)
{
    QStringList parts;
    for (const QVariant &argument : arguments)
        parts << argument.toString();
    return parts.join(',');
}

} // namespace

Q_DECLARE_METATYPE(Notice)

class TestChronotabGateway : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mapsNotificationsToSignals_data();
    void mapsNotificationsToSignals();
    void alarmRecordCarriesTheNotification();
    void capturePathIsCopied();
    void toastsReachTheGuiThread_data();
    void toastsReachTheGuiThread();
    void rebootResultToast_data();
    void rebootResultToast();
    void holdTimerRecorder_data();
    void holdTimerRecorder();

private:
    // Every signal of the gateway emitted by one notification: "name(values)".
    QStringList emitted(const Notice &notice);

    TestAppDir m_app;
};

void TestChronotabGateway::initTestCase()
{
    CGlobalLogic::Instance();
}

void TestChronotabGateway::cleanupTestCase()
{
    CGlobalLogic::UnInstance();
}

QStringList TestChronotabGateway::emitted(const Notice &n)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    const QMetaObject *meta = gateway->metaObject();
    std::map<QByteArray, std::unique_ptr<QSignalSpy>> spies;
    // The signals are the gateway base's, shared with Bastrel's gateway.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // A signal with default arguments is listed once more per default.
        if (method.methodType() == QMetaMethod::Signal && !(method.attributes() & QMetaMethod::Cloned))
            spies[method.name()] = std::make_unique<QSignalSpy>(gateway, method);
    }
    CGlobalLogic::clientCallback(n.msgClass, n.subtype, n.value1, n.value2, n.value3, n.value4, n.value5,
                                 n.value6, gateway);
    QStringList out;
    for (const auto &[name, spy] : spies)
        for (const QList<QVariant> &arguments : *spy)
            out << QString::fromLatin1(name) + '(' + argumentsText(arguments) + ')';
    return out;
}

void TestChronotabGateway::mapsNotificationsToSignals_data()
{
    QTest::addColumn<Notice>("notice");
    QTest::addColumn<QStringList>("expected");
    // Device 9 does not exist: subtypes 1 and 3 read no device record.
    QTest::newRow("1/3 online") << Notice{1, 3, 9, 0, 5, 0, 0, 0} << QStringList{"updateDeviceStatus(9,1)", "deviceConnected(9)", "updateDeviceDisconnectStatus(9,1)"};
    QTest::newRow("1/3 refused") << Notice{1, 3, 9, 0, -7, 0, 0, 0} << QStringList{"updateDeviceStatus(9,-7)", "deviceDisconected(9)", "updateDeviceDisconnectStatus(9,-7)"};
    QTest::newRow("1/4 offline") << Notice{1, 4, 9, 0, 0, 0, 0, 0} << QStringList{"updateDeviceStatus(9,0)", "deviceDisconected(9)", "updateDeviceDisconnectStatus(9,0)"};
    // The reboot result also reaches the operator as a notice for the toast.
    QTest::newRow("1/7 reboot") << Notice{1, 7, 9, 0, 1, 0, 0, 0}
                                << QStringList{"notifyRebootResult(9,1)", "message(Reboot device success)"};
    QTest::newRow("1/10 without a record") << Notice{1, 10, 9, 0, 1, 0, 0, 0} << QStringList{};
    QTest::newRow("1/11 button state") << Notice{1, 11, 9, 2, 1, 0, 0, 0}
                                       << QStringList{"emitLoginfoDeviceBtnState(9,2,1)"};
    QTest::newRow("1/15 address") << Notice{1, 15, 9, 0, 1, 0, 0, 0} << QStringList{"updateGetAutoGetAddressInfo(9,1,)"};
    QTest::newRow("1/16 address change") << Notice{1, 16, 9, 0, -4, 0, 0, 0}
                                         << QStringList{"updateModifyDeviceIPResult(9,-4)",
                                                        "updateModifyDeviceIPResultOnTableView(9,-4)"};
    QTest::newRow("1/2 dropped") << Notice{1, 2, 9, 0, 0, 0, 0, 0} << QStringList{};
    QTest::newRow("1/17 dropped") << Notice{1, 17, 9, 0, 0, 0, 0, 0} << QStringList{};
    QTest::newRow("2/0 state") << Notice{2, 0, 9, 1, 3, 0, 0, 0} << QStringList{"updateRealPlayStatus(9,1,3,0)"};
    QTest::newRow("2/0 failed stream") << Notice{2, 0, 9, 1, 3, 0, 0, -1}
                                       << QStringList{"updateRealPlayStatus(9,1,-1,-1)"};
    QTest::newRow("2/1 closed") << Notice{2, 1, 9, 1, 0, 0, 0, 0} << QStringList{"updateRealPlayStatus(9,1,2,0)"};
    QTest::newRow("2/3 closed by a disconnect") << Notice{2, 3, 9, 1, 4, 0, 0, 1}
                                                << QStringList{"closeVideoByDeviceDisConnect(9,1,4,1)"};
    QTest::newRow("2/2 dropped") << Notice{2, 2, 9, 1, 0, 0, 0, 0} << QStringList{};
    QTest::newRow("3/0 shown") << Notice{3, 0, 9, 2, 4, 0, 0, 0}
                               << QStringList{"showFishEyeEnable(4,9,2)", QString("showVideoRsp(4,%1)").arg((2 << 24) | 9)};
    QTest::newRow("3/1 closed") << Notice{3, 1, 9, 2, 4, 0, 0, 0}
                                << QStringList{"closeVideoRsp(4)", "showFishEyeEnable(4,9,2)"};
    QTest::newRow("3/3 recording") << Notice{3, 3, 9, 2, 4, 1, 0, 0} << QStringList{"updateRecordStatus(9,2,4,true)"};
    QTest::newRow("3/4 recording ended") << Notice{3, 4, 9, 2, 4, 1, 0, 0}
                                         << QStringList{"updateRecordStatus(9,2,4,false)"};
    QTest::newRow("3/7 resolution") << Notice{3, 7, 9, 2, 4, 0, 0, 0} << QStringList{"resolutionChanged(9,2,4)"};
    QTest::newRow("3/8 playback opened") << Notice{3, 8, 9, 2, 4, 0, 0, 0}
                                         << QStringList{QString("openPlaybackRsp(4,%1)").arg((2 << 24) | 9)};
    QTest::newRow("3/9 playback closed") << Notice{3, 9, 9, 2, 4, 0, 0, 0} << QStringList{"closePlayBackRsp(4)"};
    QTest::newRow("1/5 talk started") << Notice{1, 5, 9, 0, 0, 0, 0, 0} << QStringList{};
    QTest::newRow("1/13 dropped") << Notice{1, 13, 9, 0, 0, 0, 0, 0} << QStringList{};
    QTest::newRow("3/10 download files")
        << Notice{3, 10, 9, 2, 40, text(kFile), text(kFolder), 7}
        << QStringList{"updateDownloadFilesPos(9,2,40,rec-0001.h264,/data/rec,7)"};
    QTest::newRow("3/11 download by time: fifth value first")
        << Notice{3, 11, 9, 2, 40, text(kFile), text(kFolder), 7}
        << QStringList{"downloadByTimePosChanged(9,2,40,/data/rec,rec-0001.h264,7)"};
    QTest::newRow("3/12 download state") << Notice{3, 12, 9, 2, 3, text(kFile), 0, 0}
                                         << QStringList{"updateDownloadFileState(9,2,rec-0001.h264,3)"};
    QTest::newRow("3/13 download by time state") << Notice{3, 13, 9, 2, 3, text(kFile), 0, 0}
                                                 << QStringList{"downloadByTimeState(9,2,rec-0001.h264,3)"};
    QTest::newRow("3/15 playback stopped") << Notice{3, 15, 9, 2, 1, 0, 6, 0}
                                           << QStringList{"playbackStoped(true,9,2,6)", "emitChangedPausedStyle(false)"};
    QTest::newRow("3/16 speed") << Notice{3, 16, 9, 2, 2, 0, 0, 0}
                                << QStringList{"playbackFastedSpeed(2)", "playbackSlowedSpeed(2)"};
    QTest::newRow("3/23 picture") << Notice{3, 23, 9, 2, 3, text(kPicture), 5, 4}
                                  << QStringList{"showVideoPicture(9,JPEG,4,2,5,3)"};
    // No window shows device 9: the plate goes to window 0.
    QTest::newRow("3/24 plate") << Notice{3, 24, 9, 2, 0, text(kPlate), text(kPicture), text(kFolder)}
                                << QStringList{"showPlatePicture(9,2,0,AB123,JPEG,/data/rec)"};
    QTest::newRow("3/14 dropped") << Notice{3, 14, 9, 2, 4, 0, 0, 0} << QStringList{};
    QTest::newRow("3/25 dropped") << Notice{3, 25, 9, 2, 4, 0, 0, 0} << QStringList{};
    QTest::newRow("4/0 configuration read") << Notice{4, 0, 9, 2, 33, text(kPicture), 4, 1}
                                            << QStringList{"deviceConfigUpdated(9,2,33,JPEG,4,1)"};
    QTest::newRow("4/1 output mode saved") << Notice{4, 1, 9, 2, 42, 1, 0, 0}
                                           << QStringList{"outputModeConfigChanged(9,2)", "deviceConfigSaved(9,2,42,1)"};
    QTest::newRow("4/1 saved") << Notice{4, 1, 9, 2, 33, -4, 0, 0} << QStringList{"deviceConfigSaved(9,2,33,-4)"};
    QTest::newRow("4/6 fisheye") << Notice{4, 6, 9, 2, 3, 0, 0, 1} << QStringList{"updateFishEyeEnable(9,true,2,3)"};
    QTest::newRow("4/7 status") << Notice{4, 7, 9, 0, 0, 0, 0, 0} << QStringList{"updateOemDeviceStatusInfo(9)"};
    QTest::newRow("4/8 plate read") << Notice{4, 8, 9, 2, 4, text(kPicture), 4, 1}
                                    << QStringList{"updateGetDeviceConfigByFunction_LPRRecognizeMode(9,2,4,1,JPEG)"};
    QTest::newRow("4/8 unknown function") << Notice{4, 8, 9, 2, 1, 0, 0, 1} << QStringList{};
    QTest::newRow("4/9 gate opened") << Notice{4, 9, 9, 2, 11, 0, 0, 1}
                                     << QStringList{"updateSetDeviceConfigByFunction_LPROpenGateConfig(9,2,11,1)"};
    QTest::newRow("4/10 upgrade") << Notice{4, 10, 9, 1, 2, 50, 1, 77}
                                  << QStringList{"updateDeviceUpgradeProgress(9,77,1,2,50,1)"};
    QTest::newRow("4/10 batch upgrade") << Notice{4, 10, 9, 2, 2, 50, 1, 77}
                                        << QStringList{"updateDeviceBatchUpgradeProgress(9,77,2,2,50,1)"};
    QTest::newRow("4/11 PTZ answer dropped") << Notice{4, 11, 9, 2, 257, 26, 0, -25} << QStringList{};
    QTest::newRow("3/5 refused record start dropped") << Notice{3, 5, 9, 2, 4, 0, 0, -3} << QStringList{};
    QTest::newRow("4/12 dropped") << Notice{4, 12, 9, 2, 2, 0, 0, 0} << QStringList{};
    QTest::newRow("5 dropped") << Notice{5, 0, 9, 2, 4, 0, 0, 0} << QStringList{};
    QTest::newRow("6 dropped") << Notice{6, 0, 9, 2, 4, 0, 0, 0} << QStringList{};
    QTest::newRow("7/2 dropped") << Notice{7, 2, 0, 0, 0, 0, 0, 0} << QStringList{};
}

void TestChronotabGateway::mapsNotificationsToSignals()
{
    QFETCH(Notice, notice);
    QFETCH(QStringList, expected);
    QStringList wanted = expected;
    wanted.sort();
    QStringList got = emitted(notice);
    got.sort();
    QCOMPARE(got, wanted);
}

// Every alarm kind reaches the gateway's slot, the disk-full alarm too; the
// time is the notification's, in local time.
void TestChronotabGateway::alarmRecordCarriesTheNotification()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QSignalSpy spy(gateway, &CGlobalLogic::alarmInfo);
    const QDateTime when(QDate(2026, 3, 4), QTime(12, 0, 5));
    CGlobalLogic::clientCallback(8, 5, 3, 2, int(when.toSecsSinceEpoch()), 1, 0, 0, gateway);
    QCOMPARE(spy.size(), 1);
    const auto record = spy[0][0].value<Tavrin_LogInfo>();
    QCOMPARE(record.logType, 1);
    QCOMPARE(record.subLogType, 5);
    QCOMPARE(record.deviceID, 3);
    QCOMPARE(record.channel, 2);
    QCOMPARE(record.status, 1);
    QCOMPARE(record.id, -1);
    QCOMPARE(QDateTime(QDate(record.year, record.month, record.day), QTime(record.hour, record.minute, record.second)),
             when);
}

// The library's buffer may be reused once the callback returns.
void TestChronotabGateway::capturePathIsCopied()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QSignalSpy spy(gateway, &CGlobalLogic::capturePicture);
    char path[64] = "/tmp/shot.jpg";
    CGlobalLogic::clientCallback(3, 2, 9, 1, 0, reinterpret_cast<intptr_t>(path), 0, 0, gateway);
    std::memset(path, 'x', sizeof path - 1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][3].toString(), QString("/tmp/shot.jpg"));
}

void TestChronotabGateway::toastsReachTheGuiThread_data()
{
    QTest::addColumn<Notice>("notice");
    QTest::addColumn<QString>("toast");
    static const char databaseError[] = "database is locked";
    QTest::newRow("7/1 database error") << Notice{7, 1, 0, 0, 0, text(databaseError), 0, 0} << "database is locked";
    QTest::newRow("3/2 capture without a file") << Notice{3, 2, 9, 1, 0, 0, 0, 0} << "Capture Failed!";
}

// The library's threads only post the text; the toast shows it in the GUI
// thread.
void TestChronotabGateway::toastsReachTheGuiThread()
{
    QFETCH(Notice, notice);
    QFETCH(QString, toast);
    FancyMessageBox::Instance()->setText(QString());
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    std::thread library([&] {
        CGlobalLogic::clientCallback(notice.msgClass, notice.subtype, notice.value1, notice.value2, notice.value3,
                                     notice.value4, notice.value5, notice.value6, gateway);
    });
    library.join();
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), toast, 30000);
    QVERIFY(FancyMessageBox::Instance()->isVisible());
}

void TestChronotabGateway::rebootResultToast_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    QTest::newRow("done") << 1 << "Reboot device success";
    QTest::newRow("failed") << 0 << "Reboot error,Unknow Error";
    QTest::newRow("offline") << -3 << "Reboot error,Offline";
    QTest::newRow("a code Chronotab does not know") << -41 << "Reboot error,Unknow Error";
    QTest::newRow("not supported") << -25 << "Reboot error,Function is not supported";
}

// The reboot result comes from a library thread and is shown by the
// gateway's slot in the GUI thread.
void TestChronotabGateway::rebootResultToast()
{
    QFETCH(int, result);
    QFETCH(QString, toast);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    std::thread library([&] { CGlobalLogic::clientCallback(1, 7, 9, 0, result, 0, 0, 0, gateway); });
    library.join();
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), toast, 30000);
}

void TestChronotabGateway::holdTimerRecorder_data()
{
    QTest::addColumn<QStringList>("script"); // "alarm <type> <status>" or "ticks <n>" of device 3, channel 2
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("analysis alarm: nothing") << QStringList{"alarm 3 0", "ticks 16"} << QStringList{};
    QTest::newRow("external alarm records 15 ticks")
        << QStringList{"alarm 1 0", "ticks 15"} << QStringList{"start 3 2 1"};
    QTest::newRow("and stops on the 16th") << QStringList{"alarm 1 0", "ticks 16"}
                                           << QStringList{"start 3 2 1", "stop 3 2 1"};
    QTest::newRow("a second alarm while it runs changes nothing")
        << QStringList{"alarm 2 0", "ticks 5", "alarm 2 0", "ticks 10"} << QStringList{"start 3 2 2"};
    QTest::newRow("nor does it lengthen the recording")
        << QStringList{"alarm 2 0", "ticks 5", "alarm 2 0", "ticks 11"} << QStringList{"start 3 2 2", "stop 3 2 2"};
    QTest::newRow("an alarm after the stop starts again")
        << QStringList{"alarm 1 0", "ticks 16", "alarm 1 0"} << QStringList{"start 3 2 1", "stop 3 2 1", "start 3 2 1"};
    QTest::newRow("an alarm's end acts as a new alarm") << QStringList{"alarm 2 1"} << QStringList{"start 3 2 2"};
    QTest::newRow("the record keeps the type that made it")
        << QStringList{"alarm 2 0", "ticks 16", "alarm 1 0", "ticks 16"}
        << QStringList{"start 3 2 2", "stop 3 2 2", "start 3 2 2", "stop 3 2 2"};
}

// The one-second timer is driven by the test: each tick is the record's own
// timer event.
void TestChronotabGateway::holdTimerRecorder()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, calls);
    QStringList made;
    const auto note = [&made](const char *what) {
        return [&made, what](long device, int channel, int type) {
            made << QString("%1 %2 %3 %4").arg(what).arg(device).arg(channel).arg(type);
            return 1;
        };
    };
    CAlarmRecord::setRecordCalls(note("start"), note("stop"));
    CAlarmRecordHandle *handle = CAlarmRecordHandle::Instance();
    for (const QString &step : script) {
        const QStringList words = step.split(' ');
        if (words[0] == "alarm") {
            Tavrin_LogInfo record{};
            record.deviceID = 3;
            record.channel = 2;
            record.subLogType = words[1].toInt();
            record.status = words[2].toInt();
            handle->onAlarmInfo(record);
            continue;
        }
        CAlarmRecord *recorder = handle->findRecord("3:2");
        for (int tick = 0; recorder && tick < words[1].toInt(); ++tick) {
            QTimerEvent event(recorder->timerId());
            QCoreApplication::sendEvent(recorder, &event);
        }
    }
    CAlarmRecordHandle::UnInstance();
    CAlarmRecord::setRecordCalls(nullptr, nullptr);
    QCOMPARE(made, calls);
}

QTEST_MAIN(TestChronotabGateway)
#include "TestChronotabGateway.moc"
