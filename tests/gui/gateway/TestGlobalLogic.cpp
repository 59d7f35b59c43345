#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "SqliteTool.h"
#include "TestAppDir.h"

#include <QMetaMethod>
#include <QProcess>
#include <QtTest>
#include <cstring>
#include <memory>
#include <thread>

namespace {
// Texts handed to the callback live in these buffers, which are overwritten
// as soon as the callback returns: a signal must carry its own copy.
struct CallbackBuffers
{
    char text4[512] = {};
    char text5[512] = {};
};

// Calls the callback on a thread of its own, as the library does, and
// scribbles over the buffers once it has returned.
// length5 >= 0: value5 carries that length instead of the second buffer.
void deliverFromLibraryThread(int msgClass, int subtype, int v1, int v2, int v3, const QByteArray &t4,
                              const QByteArray &t5, qint64 v6, bool nullText4 = false, qint64 length5 = -1)
{
    auto buffers = std::make_unique<CallbackBuffers>();
    std::memcpy(buffers->text4, t4.constData(), std::min<qsizetype>(t4.size(), 511));
    std::memcpy(buffers->text5, t5.constData(), std::min<qsizetype>(t5.size(), 511));
    std::thread library([&] {
        const intptr_t p4 = nullText4 ? 0 : reinterpret_cast<intptr_t>(buffers->text4);
        const intptr_t p5 = length5 >= 0 ? static_cast<intptr_t>(length5)
                                         : reinterpret_cast<intptr_t>(buffers->text5);
        CGlobalLogic::clientCallback(msgClass, subtype, v1, v2, v3, p4, p5, static_cast<intptr_t>(v6),
                                     CGlobalLogic::Instance());
        std::fill(std::begin(buffers->text4), std::end(buffers->text4), 'X');
        std::fill(std::begin(buffers->text5), std::end(buffers->text5), 'X');
    });
    library.join();
}

// Binary blocks (zero bytes inside) are shown as "hex:" and their bytes.
QString argumentText(const QVariant &arg)
{
    if (arg.typeId() == QMetaType::QByteArray && arg.toByteArray().contains('\0'))
        return QStringLiteral("hex:") + QString::fromLatin1(arg.toByteArray().toHex());
    return arg.toString();
}

QString hexText(const QByteArray &bytes) { return QStringLiteral("hex:") + QString::fromLatin1(bytes.toHex()); }

// The core's answer to a rate query: six rates, the filled word at byte 24,
// zeros up to 128 bytes.
QByteArray rateBlock(std::initializer_list<int32_t> rates)
{
    QByteArray block(128, '\0');
    int offset = 0;
    for (int32_t rate : rates) {
        std::memcpy(block.data() + offset, &rate, 4);
        offset += 4;
    }
    const int32_t filled = 1;
    std::memcpy(block.data() + 24, &filled, 4);
    return block;
}

// A read-by-function record: integers, most of them small, so zero bytes
// lie all through it.
QByteArray functionRecord()
{
    QByteArray record(96, '\0');
    for (int32_t i = 0; i < 24; ++i) {
        const int32_t value = i * 3;
        std::memcpy(record.data() + 4 * i, &value, 4);
    }
    return record;
}

// Records the arguments of every signal of the gateway.
class SignalLog : public QObject
{
public:
    explicit SignalLog(CGlobalLogic *gateway)
    {
        // The shared signals are declared by the gateway base.
        const QMetaObject *meta = gateway->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            auto spy = std::make_unique<QSignalSpy>(gateway, ("2" + method.methodSignature()).constData());
            m_spies.emplace_back(method.methodSignature(), std::move(spy));
        }
    }

    // Signals emitted since the last call, as "signature" -> argument texts.
    QMap<QByteArray, QList<QStringList>> take()
    {
        QMap<QByteArray, QList<QStringList>> seen;
        for (auto &[signature, spy] : m_spies) {
            for (const QList<QVariant> &args : *spy) {
                QStringList texts;
                for (const QVariant &arg : args)
                    texts << argumentText(arg);
                seen[signature].append(texts);
            }
            spy->clear();
        }
        return seen;
    }

private:
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
};

QString logsDb() { return CSqlLogManager::databasePath(); }

QString sqlite(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), sqliteArguments(database, {sql}));
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
} // namespace

class TestGlobalLogic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mapping_data();
    void mapping();
    void binaryAnswers_data();
    void binaryAnswers();
    void addressProposalIsOwned();
    void recordsAreCopied();
    void queuedReceiverGetsOwnedTexts();
    void captureFailureToast();
    void alarmFilter_data();
    void alarmFilter();
    void playbackEndLogsBySource();
    void tourPageGetsWindowMode();
    void textCharacters_data();
    void textCharacters();
    void logRecordsAndNothingAfterUnInit();

private:
    TestAppDir m_appDir;
    std::unique_ptr<SignalLog> m_log;
};

void TestGlobalLogic::initTestCase()
{
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty());
    m_log = std::make_unique<SignalLog>(CGlobalLogic::Instance());
}

void TestGlobalLogic::mapping_data()
{
    QTest::addColumn<int>("msgClass");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("v1");
    QTest::addColumn<int>("v2");
    QTest::addColumn<int>("v3");
    QTest::addColumn<QByteArray>("t4");
    QTest::addColumn<QByteArray>("t5");
    QTest::addColumn<qint64>("v6");
    // "signal|arg,arg;signal|..." in the order of emission; empty: nothing.
    QTest::addColumn<QString>("expected");

    const QByteArray none;
    QTest::newRow("1/3 online") << 1 << 3 << 7 << 0 << 5 << none << none << 0LL
                                << "updateDeviceStatus(long,int)|7,1;deviceConnected(long)|7;"
                                   "updateDeviceDisconnectStatus(long,int)|7,1";
    QTest::newRow("1/3 error") << 1 << 3 << 7 << 0 << -2 << none << none << 0LL
                               << "updateDeviceStatus(long,int)|7,-2;deviceDisconected(long)|7;"
                                  "updateDeviceDisconnectStatus(long,int)|7,-2";
    QTest::newRow("1/4 offline") << 1 << 4 << 9 << 0 << 0 << none << none << 0LL
                                 << "updateDeviceStatus(long,int)|9,0;deviceDisconected(long)|9;"
                                    "updateDeviceDisconnectStatus(long,int)|9,0";
    QTest::newRow("1/5 talk fail") << 1 << 5 << 9 << -1 << 0 << none << none << 0LL << "openTalkFail(long)|9";
    QTest::newRow("1/6 talk fail") << 1 << 6 << 9 << -1 << 0 << none << none << 0LL << "";
    QTest::newRow("1/7 reboot") << 1 << 7 << 4 << 0 << 1 << none << none << 0LL
                                << "notifyRebootResult(long,int)|4,1;message(QString)|Reboot device success";
    QTest::newRow("1/11") << 1 << 11 << 4 << 2 << 3 << none << none << 0LL
                          << "emitLoginfoDeviceBtnState(long,int,int)|4,2,3";
    QTest::newRow("1/16") << 1 << 16 << 4 << 0 << 1 << none << none << 0LL
                          << "updateModifyDeviceIPResult(long,int)|4,1;"
                             "updateModifyDeviceIPResultOnTableView(long,int)|4,1";
    QTest::newRow("1/17") << 1 << 17 << 4 << 0 << 1 << none << none << 0LL
                          << "notifyClearLogResult(long,int)|4,1";
    QTest::newRow("1/2 ignored") << 1 << 2 << 4 << 0 << 1 << none << none << 0LL << "";
    QTest::newRow("2/0 main") << 2 << 0 << 3 << 1 << 0 << none << none << 0LL
                              << "updateRealPlayStatus(long,int,int,int)|3,1,0,0;realPlayStarted(long,int,int)|3,1,0";
    QTest::newRow("2/0 failed") << 2 << 0 << 3 << 1 << 1 << none << none << -1LL
                                << "updateRealPlayStatus(long,int,int,int)|3,1,-1,-1";
    QTest::newRow("2/1 closed") << 2 << 1 << 3 << 1 << 0 << none << none << 0LL
                                << "updateRealPlayStatus(long,int,int,int)|3,1,2,0;realPlayStoped(long,int)|3,1";
    QTest::newRow("2/4") << 2 << 4 << 3 << 1 << 0 << none << none << 0LL
                         << "deviceSubDisconnect(long,long)|3,1";
    QTest::newRow("3/0") << 3 << 0 << 3 << 2 << 17 << none << none << 0LL
                         << "showVideoRsp(int,long)|17,33554435;showFishEyeEnable(int,long,int)|17,3,2";
    QTest::newRow("3/1") << 3 << 1 << 3 << 2 << 17 << none << none << 0LL
                         << "closeVideoRsp(int)|17;showFishEyeEnable(int,long,int)|17,3,2";
    QTest::newRow("3/2 window") << 3 << 2 << 3 << 2 << 5 << QByteArray("/tmp/a.bmp") << none << 0LL
                                << "capturePicture(long,int,int,QString)|3,2,5,/tmp/a.bmp";
    QTest::newRow("3/2 config") << 3 << 2 << 3 << 2 << -1 << QByteArray("/tmp/b.bmp") << none << 0LL
                                << "capturePictureByDeviceConfig(long,int,int,QString)|3,2,-1,/tmp/b.bmp";
    QTest::newRow("3/2 plate") << 3 << 2 << 3 << 2 << -1 << QByteArray("/tmp/c.bmp") << none << 1LL
                               << "capturePictureByPlateFunction(long,int,int,QString)|3,2,-1,/tmp/c.bmp";
    QTest::newRow("3/7") << 3 << 7 << 3 << 2 << 5 << none << none << 0LL << "resolutionChanged(int,int,int)|3,2,5";
    QTest::newRow("3/8") << 3 << 8 << 3 << 2 << 260 << none << none << 0LL
                         << "openPlaybackRsp(int,long)|260,33554435";
    QTest::newRow("3/9") << 3 << 9 << 3 << 2 << 260 << none << none << 0LL << "closePlayBackRsp(int)|260";
    QTest::newRow("3/10") << 3 << 10 << 3 << 2 << 40 << QByteArray("file.h264") << QByteArray("/d/x.h264") << 9LL
                          << "updateDownloadFilesPos(long,int,int,QByteArray,QByteArray,long)|3,2,40,file.h264,/d/x.h264,9";
    QTest::newRow("3/11") << 3 << 11 << 3 << 2 << 40 << QByteArray("second") << QByteArray("first") << 9LL
                          << "downloadByTimePosChanged(long,int,int,QString,QString,long)|3,2,40,first,second,9";
    QTest::newRow("3/12") << 3 << 12 << 3 << 2 << 1 << QByteArray("f.h264") << none << 0LL
                          << "updateDownloadFileState(long,int,QByteArray,int)|3,2,f.h264,1";
    QTest::newRow("3/13") << 3 << 13 << 3 << 2 << 1 << QByteArray("g.h264") << none << 0LL
                          << "downloadByTimeState(long,int,QString,int)|3,2,g.h264,1";
    QTest::newRow("3/16") << 3 << 16 << 3 << 2 << 2048 << none << none << 0LL
                          << "playbackFastedSpeed(int)|2048;playbackSlowedSpeed(int)|2048";
    QTest::newRow("3/17 no tour page") << 3 << 17 << 3 << 2 << 4 << none << none << 0LL << "";
    QTest::newRow("3/24 no window") << 3 << 24 << 3 << 2 << 0 << QByteArray("AB123") << QByteArray("pic")
                                    << 0LL << "showPlatePicture(long,int,int,QString,QByteArray,QString)|3,2,0,AB123,pic,";
    QTest::newRow("3/26") << 3 << 26 << 0 << 0 << 0 << QByteArray() << none << 0LL << "emitConverSuccess()|";
    QTest::newRow("3/27") << 3 << 27 << 3 << 1 << 6 << none << none << 0LL
                          << "changeVideoProportion(int,bool)|6,true;resolutionChanged(int,int,int)|3,1,6";
    QTest::newRow("3/28 ignored") << 3 << 28 << 3 << 1 << 6 << none << none << 0LL << "";
    QTest::newRow("3/-1 ignored") << 3 << -1 << 3 << 1 << 6 << none << none << 0LL << "";
    QTest::newRow("4/1 cmd 343") << 4 << 1 << 3 << 0 << 343 << none << none << 0LL << "devAlarmOutResult(int)|0";
    QTest::newRow("4/1 cmd 42") << 4 << 1 << 3 << 0 << 42 << none << none << 0LL
                                << "outputModeConfigChanged(long,int)|3,0;deviceConfigSaved(long,int,int,int)|3,0,42,0";
    QTest::newRow("4/6") << 4 << 6 << 3 << 1 << 2 << none << none << 1LL
                         << "updateFishEyeEnable(long,bool,int,int)|3,true,1,2";
    QTest::newRow("4/7") << 4 << 7 << 3 << 1 << 2 << none << none << 1LL << "updateOemDeviceStatusInfo(long)|3";
    QTest::newRow("4/9 fn 11") << 4 << 9 << 3 << 1 << 11 << none << none << 1LL
                               << "updateSetDeviceConfigByFunction_LPROpenGateConfig(long,int,int,int)|3,1,11,1";
    QTest::newRow("4/9 fn 12") << 4 << 9 << 3 << 1 << 12 << none << none << 1LL
                               << "updateSetDeviceConfigByFunction_LPRAreaSetConfig(long,int,int,int)|3,1,12,1";
    QTest::newRow("4/9 fn 7 ignored") << 4 << 9 << 3 << 1 << 7 << none << none << 1LL << "";
    QTest::newRow("4/10 batch") << 4 << 10 << 3 << 2 << 50 << none << none << 77LL
                                << "updateDeviceBatchUpgradeProgress(long,long,int,int,int,int)|3,77,2,50,0,0";
    QTest::newRow("4/10 single") << 4 << 10 << 3 << 1 << 50 << none << none << 77LL
                                 << "updateDeviceUpgradeProgress(long,long,int,int,int,int)|3,77,1,50,0,0";
    QTest::newRow("class 5 ignored") << 5 << 1 << 3 << 1 << 50 << none << none << 0LL << "";
    QTest::newRow("class 9 ignored") << 9 << 1 << 3 << 1 << 50 << none << none << 0LL << "";
}

void TestGlobalLogic::mapping()
{
    QFETCH(int, msgClass);
    QFETCH(int, subtype);
    QFETCH(int, v1);
    QFETCH(int, v2);
    QFETCH(int, v3);
    QFETCH(QByteArray, t4);
    QFETCH(QByteArray, t5);
    QFETCH(qint64, v6);
    QFETCH(QString, expected);

    // Integer payloads (4/1, 4/10) travel in value4 and value5 themselves.
    if (msgClass == 4 && (subtype == 1 || subtype == 10)) {
        CGlobalLogic::clientCallback(msgClass, subtype, v1, v2, v3, 0, 0, v6, CGlobalLogic::Instance());
    } else {
        deliverFromLibraryThread(msgClass, subtype, v1, v2, v3, t4, t5, v6);
    }
    QCoreApplication::processEvents();      // slots chained to the gateway's own signals
    QCoreApplication::processEvents();
    const auto seen = m_log->take();

    QMap<QByteArray, QList<QStringList>> wanted;
    for (const QString &part : expected.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString signature = part.section(QLatin1Char('|'), 0, 0);
        const QString args = part.section(QLatin1Char('|'), 1);
        wanted[signature.toLatin1()].append(args.isEmpty() ? QStringList() : args.split(QLatin1Char(',')));
    }
    QCOMPARE(seen.keys(), wanted.keys());
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        QCOMPARE(seen.value(it.key()), it.value());
}

// Answers whose payload is a binary block: value4 the block, value5 its
// length, as the core sends them.
void TestGlobalLogic::binaryAnswers_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("v3");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("v6");
    QTest::addColumn<QString>("expected");

    const QByteArray rates = rateBlock({512, 1024, 1536, 2048, 3072, 4096});
    QTest::newRow("4/2 rates") << 2 << 0 << rates << 128LL << 1LL
                               << "getQualifiedRate(long,int,int,QByteArray)|3,1,1," + hexText(rates);
    QTest::newRow("4/3 rates") << 3 << 41 << rates << 128LL << 2048LL
                               << "deviceConfigGetEncodeBitRateValue(long,int,int,QByteArray,int)|3,1,41,"
                                      + hexText(rates) + ",2048";
    QTest::newRow("4/3 refused") << 3 << 41 << QByteArray() << 0LL << -11LL
                                 << "deviceConfigGetEncodeBitRateValue(long,int,int,QByteArray,int)|3,1,41,,-11";
    const QByteArray record = functionRecord();
    QTest::newRow("4/8 fn 12") << 8 << 12 << record << qint64(record.size()) << 1LL
                               << "updateGetDeviceConfigByFunction_LPRAreaSetConfig(long,int,int,int,QByteArray)|3,1,12,1,"
                                      + hexText(record);
    QTest::newRow("4/8 fn 0") << 8 << 0 << QByteArray() << 0LL << 1LL
                              << "updateGetDeviceConfigByFunction_LPRLightControl(long,int,int,int,QByteArray)|3,1,0,1,";
    QTest::newRow("4/8 fn 7") << 8 << 7 << QByteArray() << 0LL << 1LL
                              << "updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig(long,int,int,int,"
                                 "QByteArray)|3,1,7,1,";
    for (int fn : {1, 2, 9, 11, 13})
        QTest::addRow("4/8 fn %d ignored", fn) << 8 << fn << record << qint64(record.size()) << 1LL << "";
}

void TestGlobalLogic::binaryAnswers()
{
    QFETCH(int, subtype);
    QFETCH(int, v3);
    QFETCH(QByteArray, block);
    QFETCH(qint64, length);
    QFETCH(qint64, v6);
    QFETCH(QString, expected);

    deliverFromLibraryThread(4, subtype, 3, 1, v3, block, QByteArray(), v6, block.isEmpty(), length);
    const auto seen = m_log->take();
    QMap<QByteArray, QList<QStringList>> wanted;
    if (!expected.isEmpty()) {
        const QString signature = expected.section(QLatin1Char('|'), 0, 0);
        wanted[signature.toLatin1()].append(expected.section(QLatin1Char('|'), 1).split(QLatin1Char(',')));
    }
    QCOMPARE(seen.keys(), wanted.keys());
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        QCOMPARE(seen.value(it.key()), it.value());
}

// Class 1 subtype 15: the proposed address comes as the library's own copy,
// valid only during the callback; a queued receiver gets the whole entry.
void TestGlobalLogic::addressProposalIsOwned()
{
    Tavrin_LanDeviceInfo proposal;
    std::strcpy(proposal.IPAddress, "192.168.1.57");
    std::strcpy(proposal.SubMask, "255.255.255.0");
    std::strcpy(proposal.Gateway, "192.168.1.1");
    std::strcpy(proposal.MAC, "00:12:34:56:78:9a");
    proposal.TCPPort = 34567;
    const QByteArray bytes(reinterpret_cast<const char *>(&proposal), sizeof proposal);

    QObject receiver;
    QList<std::pair<int, Tavrin_LanDeviceInfo>> received;
    connect(CGlobalLogic::Instance(), &CGlobalLogic::updateGetAutoGetAddressInfo, &receiver,
            [&](long device, int result, Tavrin_LanDeviceInfo entry) {
                QCOMPARE(device, 4L);
                received.append({result, entry});
            }, Qt::QueuedConnection);
    deliverFromLibraryThread(1, 15, 4, 0, 1, bytes, QByteArray(), 0);
    deliverFromLibraryThread(1, 15, 4, 0, -1, QByteArray(), QByteArray(), 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 30000);
    QCOMPARE(received.at(0).first, 1);
    QCOMPARE(QByteArray(received.at(0).second.IPAddress), QByteArray("192.168.1.57"));
    QCOMPARE(QByteArray(received.at(0).second.SubMask), QByteArray("255.255.255.0"));
    QCOMPARE(QByteArray(received.at(0).second.Gateway), QByteArray("192.168.1.1"));
    QCOMPARE(QByteArray(received.at(0).second.MAC), QByteArray("00:12:34:56:78:9a"));
    QCOMPARE(received.at(1).first, -1);
    QCOMPARE(QByteArray(received.at(1).second.IPAddress), QByteArray());
    m_log->take();
}

void TestGlobalLogic::recordsAreCopied()
{
    QSignalSpy logSpy(CGlobalLogic::Instance(), &CGlobalLogic::deviceLogInfoSearch);
    QSignalSpy recordSpy(CGlobalLogic::Instance(), &CGlobalLogic::recordSearched);
    auto log = std::make_unique<Tavrin_LogInfo>();
    log->subLogType = 5;
    std::strcpy(log->info, "disk error");
    auto record = std::make_unique<Tavrin_RecordInfo>();
    record->Channel = 3;
    record->Begin = 1700000000;
    std::strcpy(record->FileName, "ch3_0001.h264");
    std::thread library([&] {
        CGlobalLogic::clientCallback(1, 10, 4, 0, 2, reinterpret_cast<intptr_t>(log.get()), 0, 0,
                                     CGlobalLogic::Instance());
        CGlobalLogic::clientCallback(1, 12, 4, 3, 1, reinterpret_cast<intptr_t>(record.get()), 0, 0,
                                     CGlobalLogic::Instance());
        CGlobalLogic::clientCallback(1, 12, 4, 3, 0, 0, 0, 0, CGlobalLogic::Instance());
        std::memset(static_cast<void *>(log.get()), 0x55, sizeof(Tavrin_LogInfo));
        std::memset(static_cast<void *>(record.get()), 0x55, sizeof(Tavrin_RecordInfo));
    });
    library.join();
    // The records arrive on the gateway's thread, long after the library
    // overwrote its own.
    QTRY_COMPARE_WITH_TIMEOUT(logSpy.size(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(recordSpy.size(), 2, 30000);
    const auto gotLog = logSpy.at(0).at(0).value<Tavrin_LogInfo>();
    QCOMPARE(gotLog.subLogType, 5);
    QCOMPARE(QByteArray(gotLog.info), QByteArray("disk error"));
    QCOMPARE(logSpy.at(0).at(1).toInt(), 2);
    const auto gotRecord = recordSpy.at(0).at(2).value<Tavrin_RecordInfo>();
    QCOMPARE(gotRecord.Channel, 3);
    QCOMPARE(gotRecord.Begin, int64_t(1700000000));
    QCOMPARE(QByteArray(gotRecord.FileName), QByteArray("ch3_0001.h264"));
    const auto empty = recordSpy.at(1).at(2).value<Tavrin_RecordInfo>();
    QCOMPARE(empty.Begin, int64_t(0));
    QCOMPARE(empty.FileName[0], '\0');
    m_log->take();
}

void TestGlobalLogic::queuedReceiverGetsOwnedTexts()
{
    // A receiver in the GUI thread runs after the library has reused its
    // buffers; it must still see the texts of the notification.
    QObject receiver;
    QList<QByteArray> received;
    bool onGuiThread = false;
    connect(CGlobalLogic::Instance(), &CGlobalLogic::updateDownloadFilesPos, &receiver,
            [&](long, int, int, QByteArray file, QByteArray path, long) {
                onGuiThread = QThread::currentThread() == qApp->thread();
                received = {file, path};
            });
    QByteArray config(64, '\0');
    std::memcpy(config.data(), "\x01\x02\x00\x04", 4);
    QByteArray answer;
    connect(CGlobalLogic::Instance(), &CGlobalLogic::deviceConfigUpdated, &receiver,
            [&](long, int, int, QByteArray data, int length, int) { answer = data.left(length); });

    deliverFromLibraryThread(3, 10, 1, 0, 500, QByteArray("name.h264"), QByteArray("/downloads/name.h264"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 30000);
    QVERIFY(onGuiThread);
    QCOMPARE(received.at(0), QByteArray("name.h264"));
    QCOMPARE(received.at(1), QByteArray("/downloads/name.h264"));

    // Configuration answer: value4 the bytes, value5 their count.
    auto bytes = std::make_unique<QByteArray>(config);
    std::thread library([&] {
        CGlobalLogic::clientCallback(4, 0, 1, 0, 263, reinterpret_cast<intptr_t>(bytes->data()), 4, 1,
                                     CGlobalLogic::Instance());
        bytes->fill('Z');
    });
    library.join();
    QTRY_COMPARE_WITH_TIMEOUT(answer, QByteArray("\x01\x02\x00\x04", 4), 30000);
    m_log->take();
}

void TestGlobalLogic::captureFailureToast()
{
    deliverFromLibraryThread(3, 2, 1, 0, 0, QByteArray(), QByteArray(), 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QStringLiteral("Capture Failed!"), 30000);
    deliverFromLibraryThread(7, 1, 0, 0, 0, QByteArray("database is locked"), QByteArray(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QStringLiteral("database is locked"), 30000);
    m_log->take();
}

void TestGlobalLogic::alarmFilter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("setting");      // the filter that is switched off, empty: none
    QTest::addColumn<bool>("emitted");
    const QStringList filters = {"VideoLoss", "IOAlarm", "MotionDetect", "VAalarm", "BlindDetect",
                                 "DiskFull", "DiskError", QString(), "HumanDetect", "FaceDetect"};
    for (int type = 0; type < filters.size(); ++type) {
        if (filters.at(type).isEmpty())
            continue;
        QTest::addRow("type %d on", type) << type << QString() << true;
        QTest::addRow("type %d off", type) << type << filters.at(type) << false;
    }
    QTest::newRow("type 7 always dropped") << 7 << QString() << false;
    QTest::newRow("type 10 dropped") << 10 << QString() << false;
    QTest::newRow("negative dropped") << -1 << QString() << false;
}

void TestGlobalLogic::alarmFilter()
{
    QFETCH(int, type);
    QFETCH(QString, setting);
    QFETCH(bool, emitted);
    CMainIni::setVideoLoss(setting != "VideoLoss");
    CMainIni::setIOAlarm(setting != "IOAlarm");
    CMainIni::setMotionDetect(setting != "MotionDetect");
    CMainIni::setVAalarm(setting != "VAalarm");
    CMainIni::setBlindDetect(setting != "BlindDetect");
    CMainIni::setDiskFull(setting != "DiskFull");
    CMainIni::setDiskError(setting != "DiskError");
    CMainIni::setHumanDetect(setting != "HumanDetect");
    CMainIni::setFaceDetect(setting != "FaceDetect");

    QSignalSpy spy(CGlobalLogic::Instance(), &CGlobalLogic::alarmInfo);
    const QDateTime time(QDate(2024, 3, 5), QTime(6, 7, 8));
    CGlobalLogic::clientCallback(8, type, 12, 3, static_cast<int>(time.toSecsSinceEpoch()), 1, 0, 0,
                                 CGlobalLogic::Instance());
    QCOMPARE(spy.size(), emitted ? 1 : 0);
    if (emitted) {
        const auto record = spy.at(0).at(0).value<Tavrin_LogInfo>();
        QCOMPARE(record.logType, 1);
        QCOMPARE(record.subLogType, type);
        QCOMPARE(record.year, 2024);
        QCOMPARE(record.month, 3);
        QCOMPARE(record.day, 5);
        QCOMPARE(record.hour, 6);
        QCOMPARE(record.minute, 7);
        QCOMPARE(record.second, 8);
        QCOMPARE(record.deviceID, 12);
        QCOMPARE(record.channel, 3);
        QCOMPARE(record.id, -1);
        QCOMPARE(record.status, 1);
    }
    QCoreApplication::processEvents();
    m_log->take();
}

void TestGlobalLogic::playbackEndLogsBySource()
{
    QSignalSpy posSpy(CGlobalLogic::Instance(), &CGlobalLogic::playbackTimePos);
    // Device playback starts (source 1), its file ends: logged, kind reset.
    CGlobalLogic::clientCallback(3, 15, 21, 1, 0, 0, 0, 1, CGlobalLogic::Instance());
    QCOMPARE(CGlobalLogic::Instance()->playbackKind(), 1);
    CGlobalLogic::playbackCallback(256, -1, 0, CGlobalLogic::Instance());
    QCOMPARE(CGlobalLogic::Instance()->playbackKind(), 0);
    // A second end without a new playback event writes nothing.
    CGlobalLogic::playbackCallback(256, -1, 0, CGlobalLogic::Instance());
    QCOMPARE(posSpy.size(), 2);
    QCOMPARE(posSpy.at(0).at(1).toInt(), -1);
    m_log->take();
}

void TestGlobalLogic::tourPageGetsWindowMode()
{
    QObject page;
    QSignalSpy spy(CGlobalLogic::Instance(), &CGlobalLogic::tourChangeWindowMode);
    CGlobalLogic::Instance()->setTourPage(&page);
    deliverFromLibraryThread(3, 17, 0, 0, 9, QByteArray(), QByteArray(), 0);
    CGlobalLogic::Instance()->setTourPage(nullptr);
    deliverFromLibraryThread(3, 17, 0, 0, 4, QByteArray(), QByteArray(), 0);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 9);
    m_log->take();
}

void TestGlobalLogic::textCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("letters") << "abc" << 0 << 1;
    QTest::newRow("blank") << "a bc" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 1;
    QTest::newRow("all specials") << "!@#$%^&*(){}|:<>~_+\"[]\\;,./`-=" << 0 << 1;
    QTest::newRow("question mark") << "a?" << 0 << 0;
    QTest::newRow("non-ASCII") << QString::fromUtf8("caf\xc3\xa9") << 0 << 0;
    QTest::newRow("letter") << "12a" << 1 << 1;
    QTest::newRow("no letter") << "12" << 1 << 0;
    QTest::newRow("special") << "a=b" << 2 << 1;
    QTest::newRow("no special") << "ab?" << 2 << 0;
    QTest::newRow("no digit") << "abc" << 3 << 0;
    QTest::newRow("digit") << "a1" << 3 << 1;
    QTest::newRow("other kind") << "abc" << 9 << 0;
}

void TestGlobalLogic::textCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, expected);
    QCOMPARE(CGlobalLogic::checkTextCharacters(text, kind), expected);
}

void TestGlobalLogic::logRecordsAndNothingAfterUnInit()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    CGlobalLogic::clientCallback(1, 13, 5, 2, 0, 0, 0, 0, gateway);   // Start Record
    CGlobalLogic::clientCallback(1, 14, 5, 2, 0, 0, 0, 0, gateway);   // Stop Record
    CGlobalLogic::clientCallback(3, 18, 5, 2, 0, 0, 0, 0, gateway);   // PTZ Control
    CGlobalLogic::clientCallback(3, 19, 5, 2, 1, 0, 0, 0, gateway);   // Open Sound
    CGlobalLogic::clientCallback(3, 20, 5, 2, 0, 0, 0, 0, gateway);   // Change Video Color
    CGlobalLogic::clientCallback(1, 5, 5, 0, 0, 0, 0, 0, gateway);    // Start Talk
    Tavrin_ViewProjectInfo view;
    std::strcpy(view.Name, "Lobby");
    CGlobalLogic::clientCallback(3, 22, 0, 0, 0, reinterpret_cast<intptr_t>(&view), 0, 0, gateway);
    CMainIni::setMotionDetect(true);
    CMainIni::setIOAlarm(true);
    CGlobalLogic::clientCallback(8, 2, 5, 0, 1700000000, 0, 0, 0, gateway);  // motion: not stored
    CGlobalLogic::clientCallback(8, 1, 5, 1, 1700000000, 1, 0, 0, gateway);  // external alarm
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QSignalSpy spy(gateway, &CGlobalLogic::updateDeviceStatus);
    CGlobalLogic::UnInstance();
    // A late notice for the gone gateway is dropped (the pointer is never read).
    CGlobalLogic::clientCallback(1, 4, 5, 0, 0, 0, 0, 0, gateway);

    const QString db = logsDb();
    QCOMPARE(sqlite(db, "select SubLogType, DeviceID, ChannelID, Info, Status from operateLogInfo "
                        "where DeviceID in (5, -1) order by id"),
             QStringLiteral("7|5|2||0\n8|5|2||0\n16|5|2||0\n12|5|2||0\n17|5|2||0\n14|5|0||0\n"
                            "19|-1|-1|View Name : Lobby|0"));
    QCOMPARE(sqlite(db, "select SubLogType, Info from operateLogInfo where DeviceID = 3 order by id"),
             QStringLiteral("5|Stream Type:Main Stream\n6|"));
    QCOMPARE(sqlite(db, "select count(*) from operateLogInfo where DeviceID = 21"), QStringLiteral("2"));
    QCOMPARE(sqlite(db, "select SubLogType, Info from operateLogInfo where DeviceID = 21 order by id"),
             QStringLiteral("9|Device Playback\n10|Device Playback"));
    QCOMPARE(sqlite(db, "select SubLogType, DeviceID, ChannelID, Info, Status from alarmLogInfo where DeviceID = 5"),
             QStringLiteral("1|5|1||1"));
}

QTEST_MAIN(TestGlobalLogic)
#include "TestGlobalLogic.moc"
