// alarmlink.xml: the written form (checked with xmllint), reading it back,
// the result codes of bad or missing files, and the load at every login.
#include "AlarmHostNotes.h"
#include "CAlarmLinkConfig.h"
#include "CDataCenter.h"
#include "TextField.h"

#include <QProcess>
#include <csignal>
#include <sys/resource.h>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

namespace {

// xmllint's answer to an XPath expression over the file ("" on failure).
QString xpath(const QString &file, const QString &expression)
{
    QProcess p;
    p.start("xmllint", {"--xpath", expression, file});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool wellFormed(const QString &file)
{
    QProcess p;
    p.start("xmllint", {"--noout", file});
    p.waitForFinished(10000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && p.readAllStandardError().isEmpty();
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

AlarmLinkPolicy policy(uint32_t dev, int16_t channel, int16_t window, int32_t stay)
{
    AlarmLinkPolicy p;
    p.DevID = dev;
    p.Channel = channel;
    p.window = window;
    p.Prepoint = 2;
    p.stayTime = stay;
    p.Decoder = 3000000000u; // above the signed range: written unsigned
    p.DecoderChanner = 1;
    return p;
}

// Two devices (IDs 3 and 10) with settings of several kinds and two alarm sets.
void fill(CAlarmLinkConfig &config)
{
    AlarmLinkSettings *motion = config.addEntry(3, 0, 0)->addSettings(AlarmLinkMotion);
    motion->AlarmRecord = 1;
    motion->TimeBefore = 5;
    motion->TimeAfter = 30;
    motion->Emap = 1;
    motion->Capture = 1;
    motion->Sound = 1;
    motion->addPolicy(policy(3, 1, 4, 20));
    motion->addPolicy(policy(10, 0, 5, 25));
    config.getEntry(3, 0, 0)->addSettings(AlarmLinkSensor); // defaults, no policies
    config.addEntry(10, 2, 1)->addSettings(AlarmLinkVideoLost)->addPolicy(policy(10, 2, 0, 0));
    AlarmSetEntry *set = config.addAlarmSet(AlarmLinkVideoShelter);
    set->Enable = 1;
    set->Sound = 1;
    setField(set->SoundPath, "sounds/shelter.wav");
    config.addAlarmSet(AlarmLinkMotion)->Capture = 1; // no sound path
}

} // namespace

class TestAlarmLinkConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenFormPassesXmllint();
    void roundTripKeepsEverything();
    void resultCodes_data();
    void resultCodes();
    void readingQuirks();
    void failedSaveKeepsOldFile();
    void copiesAreDeep();
    void loginLoadsUsersFile();

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestAlarmLinkConfig::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestAlarmLinkConfig::writtenFormPassesXmllint()
{
    CAlarmLinkConfig config;
    fill(config);
    const QString path = file("written.xml");
    QCOMPARE(config.Save(path), 0);
    QVERIFY(wellFormed(path));
    const QByteArray text = readFile(path);
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // AlarmSet first, then the devices in byte order of their keys: 10:2:1 before 3:0:0.
    QCOMPARE(xpath(path, "name(/AlarmLink/*[1])"), QString("AlarmSet"));
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmDevice[1]/@DevID)"), QString("10"));
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmDevice[2]/@DevID)"), QString("3"));
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmDevice[1]/@ChannelType)"), QString("1"));
    // Kinds in the order MotionDetecet, VideoLost, AlarmSensor, VideoShelter.
    QCOMPARE(xpath(path, "name(/AlarmLink/AlarmDevice[2]/*[1])"), QString("MotionDetecet"));
    QCOMPARE(xpath(path, "name(/AlarmLink/AlarmDevice[2]/*[2])"), QString("AlarmSensor"));
    QCOMPARE(xpath(path, "name(/AlarmLink/AlarmSet/*[1])"), QString("MotionDetecet"));
    QCOMPARE(xpath(path, "name(/AlarmLink/AlarmSet/*[2])"), QString("VideoShelter"));
    // Link settings created without values.
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmDevice[2]/AlarmSensor/@TimeBefore)"), QString("10"));
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmDevice[2]/AlarmSensor/@TimeAfter)"), QString("60"));
    QCOMPARE(xpath(path, "count(/AlarmLink/AlarmDevice[2]/AlarmSensor/@*[.='0'])"), QString("4"));
    // Policies in list order, every value written.
    QCOMPARE(xpath(path, "count(/AlarmLink/AlarmDevice[2]/MotionDetecet/Policy)"), QString("2"));
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmDevice[2]/MotionDetecet/Policy[2]/@window)"), QString("5"));
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmDevice[2]/MotionDetecet/Policy[1]/@Decoder)"),
             QString("3000000000"));
    QCOMPARE(xpath(path, "count(/AlarmLink/AlarmDevice[2]/MotionDetecet/Policy[1]/@*)"), QString("7"));
    // An alarm set without a sound path is written with an empty one.
    QCOMPARE(xpath(path, "count(/AlarmLink/AlarmSet/MotionDetecet/@SoundPath)"), QString("1"));
    QCOMPARE(xpath(path, "string(/AlarmLink/AlarmSet/VideoShelter/@SoundPath)"), QString("sounds/shelter.wav"));
}

void TestAlarmLinkConfig::roundTripKeepsEverything()
{
    CAlarmLinkConfig config;
    fill(config);
    const QString first = file("first.xml");
    const QString second = file("second.xml");
    QCOMPARE(config.Save(first), 0);
    CAlarmLinkConfig loaded;
    QCOMPARE(loaded.Load(first), 0);
    QCOMPARE(loaded.Load(first), 0); // twice: the same entries, not duplicates
    QCOMPARE(loaded.entryCount(), 2);
    const AlarmLinkSettings *motion = loaded.getEntry(3, 0, 0)->getSettings(AlarmLinkMotion);
    QVERIFY(motion);
    QCOMPARE(int(motion->TimeBefore), 5);
    QCOMPARE(int(motion->TimeAfter), 30);
    AlarmLinkPolicy p;
    QCOMPARE(const_cast<AlarmLinkSettings *>(motion)->findPolicy(10, 0, &p), 0);
    QCOMPARE(p.Decoder, 3000000000u);
    QCOMPARE(int(p.stayTime), 25);
    QCOMPARE(QByteArray(loaded.getAlarmSet(AlarmLinkVideoShelter)->SoundPath), QByteArray("sounds/shelter.wav"));
    QCOMPARE(QByteArray(loaded.getAlarmSet(AlarmLinkMotion)->SoundPath), QByteArray());
    QCOMPARE(loaded.Save(second), 0);
    QCOMPARE(readFile(second), readFile(first));
}

void TestAlarmLinkConfig::resultCodes_data()
{
    QTest::addColumn<QByteArray>("content"); // "-" for no file at all
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("entriesAfter");   // the configuration held one entry before
    const QByteArray device1 = "<AlarmDevice DevID=\"1\" Channel=\"0\" ChannelType=\"0\"/>";
    QTest::newRow("missing file") << QByteArray("-") << -102 << 1;
    QTest::newRow("not XML") << QByteArray("<AlarmLink><AlarmDevice") << -102 << 1;
    QTest::newRow("empty file") << QByteArray("") << -102 << 1;
    QTest::newRow("other root") << QByteArray("<Other>" + device1 + "</Other>") << -201 << 0;
    QTest::newRow("ChannelType missing; earlier entries stay")
        << QByteArray("<AlarmLink>" + device1 + "<AlarmDevice DevID=\"2\" Channel=\"0\"/></AlarmLink>") << -401 << 1;
    QTest::newRow("policy attribute missing; its device stays")
        << QByteArray("<AlarmLink><AlarmDevice DevID=\"2\" Channel=\"0\" ChannelType=\"0\"><VideoLost AlarmRecord=\"1\" "
                      "TimeBefore=\"1\" TimeAfter=\"1\" Emap=\"0\" Capture=\"0\" Sound=\"0\"><Policy DevID=\"1\"/>"
                      "</VideoLost></AlarmDevice></AlarmLink>")
        << -401 << 1;
    QTest::newRow("alarm set without Capture")
        << QByteArray("<AlarmLink><AlarmSet><VideoLost Enable=\"1\" Sound=\"1\"/></AlarmSet></AlarmLink>") << -401 << 0;
    QTest::newRow("empty root") << QByteArray("<AlarmLink/>") << 0 << 0;
}

void TestAlarmLinkConfig::resultCodes()
{
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    QFETCH(int, entriesAfter);
    const QString path = file(QString("codes-%1.xml").arg(QTest::currentDataTag()).replace(' ', '_'));
    if (content != "-")
        writeFile(path, content);
    CAlarmLinkConfig config;
    config.addEntry(99, 0, 0);
    QCOMPARE(config.Load(path), result);
    QCOMPARE(config.entryCount(), entriesAfter);
    QCOMPARE(config.Load(QString()), -101);
    QCOMPARE(config.Save(QString()), -101);
}

void TestAlarmLinkConfig::readingQuirks()
{
    const QString path = file("quirks.xml");
    writeFile(path, "<?xml version=\"1.0\"?><AlarmLink>"
                    "<AlarmDevice DevID=\"5\" Channel=\"1\" ChannelType=\"0\"><MotionDetecet AlarmRecord=\"x\" "
                    "TimeBefore=\" 12abc\" TimeAfter=\"70000\" Emap=\"-1\" Capture=\"1\" Sound=\"1\"/></AlarmDevice>"
                    "<AlarmDevice DevID=\"5\" Channel=\"1\" ChannelType=\"0\"><VideoLost AlarmRecord=\"1\" "
                    "TimeBefore=\"1\" TimeAfter=\"2\" Emap=\"0\" Capture=\"0\" Sound=\"0\"/></AlarmDevice>"
                    "<AlarmSet><AlarmSensor Enable=\"1\" Sound=\"0\" Capture=\"0\" SoundPath=\"" +
                        QByteArray(300, 'a') + "\"/></AlarmSet></AlarmLink>");
    CAlarmLinkConfig config;
    config.addAlarmSet(AlarmLinkVideoLost)->Enable = 1; // a kind not in the file stays
    QCOMPARE(config.Load(path), 0);
    // The later of two elements with one key is the one kept.
    QCOMPARE(config.entryCount(), 1);
    const AlarmLinkDevice *device = config.getEntry(5, 1, 0);
    QVERIFY(!device->hasSettings(AlarmLinkMotion));
    QVERIFY(device->hasSettings(AlarmLinkVideoLost));
    QCOMPARE(int(config.getAlarmSet(AlarmLinkVideoLost)->Enable), 1);
    // A sound path longer than its field is cut and terminated.
    QCOMPARE(qstrlen(config.getAlarmSet(AlarmLinkSensor)->SoundPath), 255u);

    // Values read as atoi would, kept to 16 bits.
    writeFile(path, "<AlarmLink><AlarmDevice DevID=\"5\" Channel=\"1\" ChannelType=\"0\"><MotionDetecet "
                    "AlarmRecord=\"x\" TimeBefore=\" 12abc\" TimeAfter=\"70000\" Emap=\"-1\" Capture=\"1\" "
                    "Sound=\"1\"/></AlarmDevice></AlarmLink>");
    QCOMPARE(config.Load(path), 0);
    const AlarmLinkSettings *motion = config.getEntry(5, 1, 0)->getSettings(AlarmLinkMotion);
    QCOMPARE(int(motion->AlarmRecord), 0);
    QCOMPARE(int(motion->TimeBefore), 12);
    QCOMPARE(int(motion->TimeAfter), int(int16_t(70000)));
    QCOMPARE(int(motion->Emap), -1);
}

void TestAlarmLinkConfig::failedSaveKeepsOldFile()
{
    const QString path = file("kept.xml");
    CAlarmLinkConfig config;
    fill(config);
    QCOMPARE(config.Save(path), 0);
    const QByteArray before = readFile(path);
    QCOMPARE(config.Save(file("no/such/folder/alarmlink.xml")), -102);
    // A write that fails half-way (the file size limit here) keeps the old file whole.
    CAlarmLinkConfig bigger;
    fill(bigger);
    for (int i = 0; i < 50; ++i)
        bigger.addEntry(100 + i, 0, 0)->addSettings(AlarmLinkMotion);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    small.rlim_cur = 256;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = bigger.Save(path);
    setrlimit(RLIMIT_FSIZE, &limit);
    QCOMPARE(result, -102);
    QCOMPARE(readFile(path), before);
}

void TestAlarmLinkConfig::copiesAreDeep()
{
    CAlarmLinkConfig config;
    fill(config);
    std::unique_ptr<CAlarmLinkConfig> copy = config.clone();
    config.getEntry(3, 0, 0)->getSettings(AlarmLinkMotion)->clearPolicies();
    config.removeEntry(10, 2, 1);
    QCOMPARE(copy->entryCount(), 2);
    QCOMPARE(int(copy->getEntry(3, 0, 0)->getSettings(AlarmLinkMotion)->policies().size()), 2);
    // The entry walk goes in key order.
    QCOMPARE(copy->firstEntry()->deviceId(), 10);
    QCOMPARE(copy->nextEntry()->deviceId(), 3);
    QVERIFY(!copy->nextEntry());
    QCOMPARE(config.copyFrom(nullptr), -1);
    QCOMPARE(config.copyFrom(copy.get()), 0);
    QCOMPARE(config.entryCount(), 2);
}

void TestAlarmLinkConfig::loginLoadsUsersFile()
{
    ClientSession session;
    CAlarmLinkConfig source;
    fill(source);
    QVERIFY(QDir().mkpath(session.path("data/users/admin")));
    QCOMPARE(source.Save(session.path("data/users/admin/alarmlink.xml")), 0);
    QCOMPARE(session.login("admin", ""), 1);
    CDataCenter *context = CDataCenter::Instance();
    {
        QMutexLocker lock(&context->alarmLinkMutex());
        QCOMPARE(context->alarmLinkConfig().entryCount(), 2);
        QVERIFY(context->alarmLinkConfig().findEntry(10, 2, 1));
        context->alarmLinkConfig().removeEntry(10, 2, 1);
    }
    // The save wrapper writes the same file.
    QCOMPARE(context->saveAlarmLink(), 0);
    QVERIFY(wellFormed(session.path("data/users/admin/alarmlink.xml")));
    QCOMPARE(xpath(session.path("data/users/admin/alarmlink.xml"), "count(/AlarmLink/AlarmDevice)"), QString("1"));
}

QTEST_GUILESS_MAIN(TestAlarmLinkConfig)
#include "TestAlarmLinkConfig.moc"
