#include "CStorageManager.h"
#include "CUserStores.h"
#include "StoreTestTools.h"
#include "TavrinClient.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QtTest>

using namespace tavrin;

Q_DECLARE_METATYPE(QList<qint64>)

namespace {
qint64 at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute)).toSecsSinceEpoch();
}

LocalRecordEntry entry(int device, int channel, int type, qint64 start, qint64 stop, const QString &path)
{
    LocalRecordEntry e;
    e.deviceId = device;
    e.channel = channel;
    e.type = type;
    e.window = channel + 4;
    e.startTime = start;
    e.stopTime = stop;
    e.filePath = path;
    e.fileSizeKB = 2;
    e.address = "127.0.0.11";
    e.vendor = 2;
    return e;
}

int query(long device, int channel, qint64 begin, qint64 end, int type, Tavrin_RecordInfo *out, int *count)
{
    return Tavrin_Client_QureyLocalRecordByChannel(device, channel, int(begin & 0xffffffff), int(begin >> 32),
                                                   int(end & 0xffffffff), int(end >> 32), type, out, count);
}

QStringList names(const Tavrin_RecordInfo *records, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QFileInfo(fieldText(records[i].FileName)).fileName();
    return out;
}

void makeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4000, 'x'));
}
} // namespace

class TestStorageStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchFilters_data();
    void searchFilters();
    void searchFillsRecordsAndNeverOverrunsTheArray();
    void indexSurvivesRestart();
    void pathsThatDoNotFitAreLeftOut();
    void oldestDayIsRemovedFromTheRecordDisksOnly();
    void manualRecordSpan();

private:
    QString userDir() const { return m_app->file("data/users/bob"); }
    std::unique_ptr<TestAppDir> m_app;
};

void TestStorageStore::init()
{
    m_app = std::make_unique<TestAppDir>();
    QVERIFY(CUserStores::open(userDir()));
    CStorageManager *s = CStorageManager::Instance();
    QVERIFY(s->insertRecordFile(entry(1, 0, 4, at(5, 10), at(5, 11), "/rec/a1.h264")));
    QVERIFY(s->insertRecordFile(entry(1, 0, 2, at(5, 12), at(5, 13), "/rec/a2.h264")));
    QVERIFY(s->insertRecordFile(entry(1, 1, 4, at(5, 10), at(5, 11), "/rec/b1.h264")));
    QVERIFY(s->insertRecordFile(entry(2, 0, 1, at(5, 10, 30), at(5, 11, 30), "/rec/c1.h264")));
    QVERIFY(s->insertRecordFile(entry(1, 0, 3, at(6, 10), at(6, 11), "/rec/it's a3.h264")));
    // Past 2038: the halves of the 64-bit times must be joined.
    QVERIFY(s->insertRecordFile(entry(1, 0, 4, 5000000000LL, 5000003600LL, "/rec/far.h264")));
}

void TestStorageStore::cleanup()
{
    CUserStores::close();
    m_app.reset();
}

void TestStorageStore::searchFilters_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<qint64>("begin");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");

    const qint64 dayStart = at(5, 0);
    const qint64 weekEnd = at(12, 0);
    QTest::newRow("device channel, all types") << 1 << 0 << dayStart << weekEnd << 0
                                               << QStringList{"a1.h264", "a2.h264", "it's a3.h264"};
    QTest::newRow("manual only") << 1 << 0 << dayStart << weekEnd << 4 << QStringList{"a1.h264"};
    QTest::newRow("motion only") << 1 << 0 << dayStart << weekEnd << 2 << QStringList{"a2.h264"};
    QTest::newRow("plan of Chronotab") << 1 << 0 << dayStart << weekEnd << 3 << QStringList{"it's a3.h264"};
    QTest::newRow("alarm: none on this channel") << 1 << 0 << dayStart << weekEnd << 1 << QStringList{};
    QTest::newRow("other channel") << 1 << 1 << dayStart << weekEnd << 0 << QStringList{"b1.h264"};
    QTest::newRow("other device") << 2 << 0 << dayStart << weekEnd << 0 << QStringList{"c1.h264"};
    QTest::newRow("unknown device") << 3 << 0 << dayStart << weekEnd << 0 << QStringList{};
    QTest::newRow("gap between files") << 1 << 0 << at(5, 11, 1) << at(5, 11, 59) << 0 << QStringList{};
    QTest::newRow("range overlaps a file's tail") << 1 << 0 << at(5, 10, 59) << at(5, 11, 59) << 0
                                                  << QStringList{"a1.h264"};
    QTest::newRow("range touches a file's end") << 1 << 0 << at(5, 11) << at(5, 11) << 0 << QStringList{"a1.h264"};
    QTest::newRow("range inside a file") << 1 << 0 << at(5, 12, 10) << at(5, 12, 20) << 0 << QStringList{"a2.h264"};
    QTest::newRow("beyond 2038") << 1 << 0 << 4999999999LL << 5000000001LL << 0 << QStringList{"far.h264"};
}

void TestStorageStore::searchFilters()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(qint64, begin);
    QFETCH(qint64, end);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    Tavrin_RecordInfo records[16];
    int count = 16;
    QCOMPARE(query(device, channel, begin, end, type, records, &count), expected.size());
    QCOMPARE(count, expected.size());
    QCOMPARE(names(records, count), expected);
}

void TestStorageStore::searchFillsRecordsAndNeverOverrunsTheArray()
{
    Tavrin_RecordInfo records[3];
    const Tavrin_RecordInfo guard = filledWith<Tavrin_RecordInfo>(0xCD);
    std::fill(std::begin(records), std::end(records), guard);
    int count = 2;
    QCOMPARE(query(1, 0, at(5, 0), at(12, 0), 0, records, &count), 3);
    QCOMPARE(count, 2);
    QVERIFY(sameBytes(records[2], guard));
    const Tavrin_RecordInfo &r = records[0];
    QCOMPARE(r.DeviceID, 1);
    QCOMPARE(r.Channel, 0);
    QCOMPARE(r.Window, 4);
    QCOMPARE(r.Source, 0);
    QCOMPARE(r.RecordType, 4);
    QCOMPARE(r.FileSize, 2);
    QCOMPARE(r.DecoderKind, 2);
    QCOMPARE(fieldText(r.FileName), QString("/rec/a1.h264"));
    QCOMPARE(r.Begin, at(5, 10));
    QCOMPARE(r.End, at(5, 11));

    count = 0;
    QCOMPARE(query(1, 0, at(5, 0), at(12, 0), 0, records, &count), 3);
    QCOMPARE(count, 0);
    QCOMPARE(query(1, 0, 0, 0, 0, nullptr, &count), -1);
    QCOMPARE(query(1, 0, 0, 0, 0, records, nullptr), -1);
}

void TestStorageStore::indexSurvivesRestart()
{
    CUserStores::close();
    const QString file = userDir() + "/storage.db";
    QCOMPARE(sqlite3(file, "SELECT Date, FilePath FROM Records WHERE FilePath LIKE '%a3%'"),
             QString("2026-01-06|/rec/it's a3.h264"));
    QVERIFY(CUserStores::open(userDir()));
    Tavrin_RecordInfo records[8];
    int count = 8;
    QCOMPARE(query(1, 0, at(5, 0), at(12, 0), 0, records, &count), 3);
}

void TestStorageStore::pathsThatDoNotFitAreLeftOut()
{
    const QString fits = "/rec/" + QString(CStorageManager::MaxPathBytes - 5, 'f');
    const QString tooLong = "/rec/" + QString(CStorageManager::MaxPathBytes - 4, 'g');
    CStorageManager::Instance()->insertRecordFile(entry(7, 0, 4, at(7, 1), at(7, 2), fits));
    CStorageManager::Instance()->insertRecordFile(entry(7, 0, 4, at(7, 3), at(7, 4), tooLong));
    Tavrin_RecordInfo records[4];
    int count = 4;
    QCOMPARE(query(7, 0, at(7, 0), at(8, 0), 0, records, &count), 1);
    QCOMPARE(fieldText(records[0].FileName), fits);
}

void TestStorageStore::oldestDayIsRemovedFromTheRecordDisksOnly()
{
    const QString disk = m_app->file("disk1");
    const QString dir = disk + "/Records/Local Records/Hall";
    const QString outside = m_app->file("elsewhere/keep.h264");
    const QStringList day1{dir + "/d1a.h264", dir + "/d1b.h264"};
    const QString day2 = dir + "/d2.h264";
    for (const QString &f : day1 + QStringList{day2, outside})
        makeFile(f);
    CStorageManager *s = CStorageManager::Instance();
    // The oldest row of all points outside the record disk.
    s->insertRecordFile(entry(9, 0, 4, at(1, 8), at(1, 9), outside));
    s->insertRecordFile(entry(9, 0, 4, at(2, 8), at(2, 9), day1[0]));
    s->insertRecordFile(entry(9, 0, 4, at(2, 9), at(2, 10), day1[1]));
    s->insertRecordFile(entry(9, 0, 4, at(3, 8), at(3, 9), day2));
    s->insertRecordFile(entry(9, 0, 4, at(2, 7), at(2, 8), disk + "/Records/gone.h264"));   // already missing
    // A path that climbs out of the disk is outside it.
    s->insertRecordFile(entry(9, 0, 4, at(2, 6), at(2, 7), disk + "/../elsewhere/keep.h264"));

    QCOMPARE(s->removeOldestDay({disk}), 3);
    QVERIFY(!QFile::exists(day1[0]) && !QFile::exists(day1[1]));
    QVERIFY(QFile::exists(day2));
    QVERIFY(QFile::exists(outside));
    const QString file = userDir() + "/storage.db";
    QCOMPARE(sqlite3(file, "SELECT COUNT(*) FROM Records WHERE DeviceID = 9 AND Date = '2026-01-02'"), QString("1"));
    QCOMPARE(s->removeOldestDay({disk}), 1);
    QVERIFY(!QFile::exists(day2));
    QCOMPARE(s->removeOldestDay({disk}), 0);
    QVERIFY(QFile::exists(outside));
    QCOMPARE(s->removeOldestDay({}), 0);
}

void TestStorageStore::manualRecordSpan()
{
    qint64 begin = 0;
    qint64 end = 0;
    QVERIFY(CStorageManager::Instance()->getManualRecordSpan(1, 0, at(5, 10), &begin, &end));
    QCOMPARE(begin, at(5, 10));
    QCOMPARE(end, at(5, 11));
    QVERIFY(!CStorageManager::Instance()->getManualRecordSpan(1, 0, at(5, 10, 1), &begin, &end));
}

QTEST_GUILESS_MAIN(TestStorageStore)
#include "TestStorageStore.moc"
