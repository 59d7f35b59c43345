// Names and positions of playback and download: the download file name, the
// byte position of a seek and the time stamp of a local record file's name.
#include "CDeviceFileSession.h"
#include "CPlaybackHandle.h"
#include "SafeFileName.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

class TestPlaybackNames : public QObject
{
    Q_OBJECT

private slots:
    void downloadNames_data();
    void downloadNames();
    void downloadNeverOverwrites();
    void bytePositionOfLargeFiles();
    void recordFileStamps_data();
    void recordFileStamps();
};

namespace {
PlaybackFileEntry entry(bool picture, int temp)
{
    PlaybackFileEntry e;
    e.isPicture = picture ? 1 : 0;
    e.tempFlag = temp;
    return e;
}
const QDateTime Started(QDate(2024, 11, 23), QTime(14, 5, 9));
}

void TestPlaybackNames::downloadNames_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("temp");
    QTest::addColumn<QString>("expected");
    QTest::newRow("video: numbers without leading zeros") << QByteArray("Gate") << 0 << false << 0
                                                          << "Gate_1_202411231459.h264";
    QTest::newRow("picture") << QByteArray("Gate") << 2 << true << 0 << "Gate_3_202411231459.jpg";
    QTest::newRow("temporary picture") << QByteArray("Gate") << 2 << true << 1 << "Temp.jpg";
    QTest::newRow("a device name is no path") << QByteArray("../up/Gate") << 0 << false << 0
                                              << SafeFileName::make("../up/Gate") + "_1_202411231459.h264";
}

void TestPlaybackNames::downloadNames()
{
    QFETCH(QByteArray, device);
    QFETCH(int, channel);
    QFETCH(bool, picture);
    QFETCH(int, temp);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = CDeviceFileSession::downloadPath(dir.path(), device, channel, entry(picture, temp), Started);
    QCOMPARE(path, dir.path() + "/" + expected);
    QVERIFY(!expected.contains('/'));
}

void TestPlaybackNames::downloadNeverOverwrites()
{
    // 1 November 11:01:01 and 11 January 1:11:01 give the same digits.
    QTemporaryDir dir;
    const QString first = CDeviceFileSession::downloadPath(dir.path(), "Gate", 0, entry(false, 0),
                                                           QDateTime(QDate(2024, 1, 11), QTime(1, 11, 1)));
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = CDeviceFileSession::downloadPath(dir.path(), "Gate", 0, entry(false, 0),
                                                            QDateTime(QDate(2024, 11, 1), QTime(11, 1, 1)));
    QCOMPARE(second, dir.path() + "/Gate_1_20241111111_1.h264");
    QVERIFY(first != second);
    // The temporary picture is the one name that is meant to be replaced.
    const QString temp = CDeviceFileSession::downloadPath(dir.path(), "Gate", 0, entry(true, 1), Started);
    QFile(temp).open(QIODevice::WriteOnly);
    QCOMPARE(CDeviceFileSession::downloadPath(dir.path(), "Gate", 0, entry(true, 1), Started), temp);
}

void TestPlaybackNames::bytePositionOfLargeFiles()
{
    // 3 GB in KB: the product overflows 32 bits long before the division.
    QCOMPARE(CDeviceFileSession::bytePosition(999, 3000000), int64_t(3000000) * 1024 * 999 / 1000);
    QCOMPARE(CDeviceFileSession::bytePosition(500, 10), int64_t(5120));
    QCOMPARE(CDeviceFileSession::bytePosition(0, 3000000), int64_t(0));
}

void TestPlaybackNames::recordFileStamps_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("expected");
    const qint64 stamp = QDateTime(QDate(2024, 1, 5), QTime(9, 30, 0)).toSecsSinceEpoch();
    QTest::newRow("slashes") << "/rec/Ch1_Gate/20240105093000.h264" << stamp;
    QTest::newRow("backslashes") << "D:\\rec\\20240105093000_2.avi" << stamp;
    QTest::newRow("no stamp") << "/rec/manual.h264" << qint64(0);
    QTest::newRow("short stamp") << "/rec/2024010509300.h264" << qint64(0);
    QTest::newRow("no such date") << "/rec/20241345093000.h264" << qint64(0);
}

void TestPlaybackNames::recordFileStamps()
{
    QFETCH(QString, path);
    QFETCH(qint64, expected);
    QCOMPARE(qint64(CPlaybackHandle::parseRecordFileStamp(path)), expected);
}

QTEST_MAIN(TestPlaybackNames)
#include "TestPlaybackNames.moc"
