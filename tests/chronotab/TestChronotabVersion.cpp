// Chronotab's version information: its own entry of version.txt as the
// installed version, the numbers the update check sends, and the check itself
// through Chronotab's gateway, the core library and Nimbalink against our
// update server on loopback.
#include "CAppVersionInfo.h"
#include "CCloudSim.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "TestAppDir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Bastrel's entry comes first and differs in every field.
const QByteArray kVersionFile = "[info]\nappname=Bastrel\nversion=V9.8.7.6.5\nreleasedate=20150609\n"
                                "email=bastrel@example.test\nhomepage=https://bastrel.example/\nupdatable=false\n"
                                "[ChronotabInfo]\nappname=Chronotab\nversion=V2.1.20.7.15\nreleasedate=20240102\n"
                                "email=chronotab@example.test\nhomepage=https://chronotab.example/\n"
                                "whatsnew=Plans by the week\nupdatable=true\n";

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}
} // namespace

class TestChronotabVersion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void installedIsChronotabEntry();
    void versionTextToNumbers_data();
    void versionTextToNumbers();
    void checkGoesThroughTheGateway();

private:
    int requestsContaining(const QByteArray &text) const;

    TestAppDir m_app;
    std::unique_ptr<cloudsim::CCloudSim> m_server;
};

void TestChronotabVersion::initTestCase()
{
    m_server = std::make_unique<cloudsim::CCloudSim>();
    QVERIFY(m_server->start(0));
    writeFile(m_app.file("version.txt"), kVersionFile);
    CIniFile ini(m_app.file("config.ini"));
    ini.setValue("Update/Server", "127.0.0.1");
    ini.setValue("Update/Port", int(m_server->port()));
    QVERIFY(ini.sync());
    CAppVersionInfo::setOwnEntry(CAppVersionInfo::VersionEntry::Chronotab);
}

void TestChronotabVersion::cleanupTestCase()
{
    CAppVersionInfo::UnInstance();
    CGlobalLogic::UnInstance();
}

int TestChronotabVersion::requestsContaining(const QByteArray &text) const
{
    int count = 0;
    for (const cloudsim::CloudSimRequest &request : m_server->requests())
        count += QByteArray::fromStdString(request.body).contains(text) ? 1 : 0;
    return count;
}

void TestChronotabVersion::installedIsChronotabEntry()
{
    // The crash report reads the same record without starting the check.
    const AppVersionRecord read = CAppVersionInfo::readInstalledVersion();
    const AppVersionRecord &installed = CAppVersionInfo::Instance()->getVersionInfo();
    for (const AppVersionRecord *record : {&read, &installed}) {
        QCOMPARE(record->appName, QString("Chronotab"));
        QCOMPARE(record->version, QString("V2.1.20.7.15"));
        const quint32 expected[5] = {2, 1, 20, 7, 15};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(record->numbers[i], expected[i]);
        QCOMPARE(record->releaseDate.date(), QDate(2024, 1, 2));
        QCOMPARE(record->email, QString("chronotab@example.test"));
        QCOMPARE(record->homePage, QString("https://chronotab.example/"));
        QCOMPARE(record->whatsNew, QString("Plans by the week"));
        QVERIFY(record->updatable);
    }
}

void TestChronotabVersion::versionTextToNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<quint32>>("numbers");
    QTest::addColumn<QString>("sent");
    QTest::newRow("V in front") << "V2.1.20.7.15" << QList<quint32>{2, 1, 20, 7, 15} << "1.20.7.15";
    QTest::newRow("no V") << "2.1.20.7.15" << QList<quint32>{2, 1, 20, 7, 15} << "1.20.7.15";
    QTest::newRow("lower-case v") << "v2.1.20.7.15" << QList<quint32>{0, 1, 20, 7, 15} << "-1.20.7.15";
    QTest::newRow("four parts") << "2.1.20.7" << QList<quint32>{0, 0, 0, 0, 0} << "-1.20.0.0";
}

void TestChronotabVersion::versionTextToNumbers()
{
    QFETCH(QString, text);
    QFETCH(QList<quint32>, numbers);
    QFETCH(QString, sent);
    AppVersionRecord record;
    CAppVersionInfo::parseVersionNumbers(text, record.numbers);
    QCOMPARE(QList<quint32>(record.numbers, record.numbers + 5), numbers);
    QCOMPARE(CAppVersionInfo::checkVersionText(record), sent);
}

void TestChronotabVersion::checkGoesThroughTheGateway()
{
    CAppVersionInfo *versions = CAppVersionInfo::Instance();
    m_server->accounts().setUpdateOffer({"1.20.9.3", "https://updates.example/chronotab", "Quicker", {}});
    // No gateway, no library to ask.
    QVERIFY(!versions->checkUpdate());
    QCOMPARE(requestsContaining("1.20.7.15"), 0);
    CGlobalLogic::Instance();
    QVERIFY(versions->checkUpdate());
    QVERIFY(requestsContaining("1.20.7.15") > 0);
    const AppVersionRecord offered = versions->availableVersion();
    QCOMPARE(offered.version, QString("V2.20.9.3"));
    QCOMPARE(offered.updateAddress, QString("https://updates.example/chronotab"));
    CGlobalLogic::UnInstance();
    QVERIFY(!versions->checkUpdate());
}

QTEST_MAIN(TestChronotabVersion)
#include "TestChronotabVersion.moc"
